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
    m_memoryName = userName(name);
    m_lockName = userName(lockName);
    // A block whose last user was leaving while this one opened it is
    // opened afresh; a few tries are plenty.
    bool opened = false;
    for (int attempt = 0; attempt < 10 && !opened; ++attempt)
        opened = openLocked();
    if (!opened) {
        close();
        return false;
    }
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

bool SharedBlock::openLocked()
{
    close();
    m_lockFd = openShared(m_lockName);
    // Every attached process holds a shared lock on the users object; an
    // exclusive one succeeds only when nobody else is attached.
    m_usersFd = openShared(m_lockName + ".users");
    m_memoryFd = openShared(m_memoryName);
    if (m_lockFd < 0 || m_usersFd < 0 || m_memoryFd < 0)
        return false;
    lock();
    const QByteArray path = "/" + m_lockName;
    const int named = shm_open(path.constData(), O_RDWR | O_CLOEXEC, 0);
    struct stat held {}, current {};
    const bool same = named >= 0 && fstat(m_lockFd, &held) == 0 && fstat(named, &current) == 0
        && held.st_dev == current.st_dev && held.st_ino == current.st_ino;
    if (named >= 0)
        ::close(named);
    if (!same)
        unlock();
    return same;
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
    if (m_data) {
        // The last process attached removes the names; one that opens them
        // meanwhile notices and makes them anew.
        lock();
        flock(m_usersFd, LOCK_UN);
        if (flock(m_usersFd, LOCK_EX | LOCK_NB) == 0)
            for (const QByteArray& name : {m_memoryName, m_lockName + ".users", m_lockName})
                shm_unlink(("/" + name).constData());
        unlock();
        munmap(m_data, size_t(m_size));
    }
    m_data = nullptr;
    m_size = 0;
    m_created = false;
    for (int* fd : {&m_memoryFd, &m_usersFd, &m_lockFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}
