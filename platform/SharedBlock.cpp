#include "SharedBlock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openShared(const QByteArray& name)
{
    const QByteArray path = "/" + name;
    return shm_open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

int flockRetrying(int fd, int operation)
{
    int rc;
    do {
        rc = flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

} // namespace

SharedBlock::SharedBlock() = default;

SharedBlock::~SharedBlock()
{
    close();
}

QByteArray SharedBlock::userName(const QByteArray& name)
{
    // A scope keeps groups of instances of one user apart (each test program
    // sets its own); instances of the same scope share.
    const QByteArray scope = qgetenv("BRINDLEPAX_SHARED_SCOPE");
    return name + (scope.isEmpty() ? QByteArray() : '.' + scope) + '.' + QByteArray::number(qulonglong(getuid()));
}

bool SharedBlock::open(const QByteArray& name, const QByteArray& lockName, int size,
                       const Initialiser& initialise)
{
    close();
    if (size <= 0)
        return false;
    m_lockFd = openShared(userName(lockName));
    // Every attached process holds a shared lock on the users object; an
    // exclusive one succeeds only when nobody else is attached.
    m_usersFd = openShared(userName(lockName) + ".users");
    m_memoryFd = openShared(userName(name));
    if (m_lockFd < 0 || m_usersFd < 0 || m_memoryFd < 0) {
        close();
        return false;
    }
    lock();
    bool ok = true;
    m_created = flock(m_usersFd, LOCK_EX | LOCK_NB) == 0;
    if (m_created) {
        // A block left by processes that have all ended starts afresh.
        ok = ftruncate(m_memoryFd, 0) == 0 && ftruncate(m_memoryFd, size) == 0;
    } else {
        struct stat st {};
        ok = fstat(m_memoryFd, &st) == 0 && st.st_size >= size;
    }
    if (ok) {
        void* mapped = mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, m_memoryFd, 0);
        ok = mapped != MAP_FAILED;
        if (ok) {
            m_data = static_cast<char*>(mapped);
            m_size = size;
            if (m_created && initialise)
                initialise(m_data, m_size);
        }
    }
    if (ok)
        ok = flockRetrying(m_usersFd, LOCK_SH) == 0;
    unlock();
    if (!ok)
        close();
    return ok;
}

void SharedBlock::lock()
{
    flockRetrying(m_lockFd, LOCK_EX);
}

bool SharedBlock::tryLock()
{
    return flock(m_lockFd, LOCK_EX | LOCK_NB) == 0;
}

void SharedBlock::unlock()
{
    flock(m_lockFd, LOCK_UN);
}

void SharedBlock::close()
{
    if (m_data)
        munmap(m_data, size_t(m_size));
    m_data = nullptr;
    m_size = 0;
    m_created = false;
    for (int* fd : {&m_memoryFd, &m_usersFd, &m_lockFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}
