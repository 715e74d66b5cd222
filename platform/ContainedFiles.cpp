/*
 * Reads and writes files by walking from an opened folder to the file's parent one part at a time,
 * then naming the file relative to that parent's descriptor. Because each step starts from a
 * descriptor already held, swapping a path part for a link afterwards does not redirect the work.
 * Write and Read check the name with IsContainedName before openParent walks it. CreateOwnerOnly
 * and PassesNoLink work on plain paths instead.
 */
#include "ContainedFiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor closed when it goes out of scope.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Swapping hands the descriptor held so far to other, whose destructor closes it.
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads errno, so it must run before another system call can overwrite the reason of the failure.
QString systemError(const QString& path)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

// The folder of the last part, opened part by part without following links;
// makes missing folders when folderMode is given.
bool openParent(const QString& folder, const QByteArrayList& parts, std::optional<mode_t> folderMode, Fd* out,
                QString* error)
{
    // The folder itself may be a link, as the caller chose it; O_NOFOLLOW applies to the parts
    // below.
    Fd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        *error = systemError(folder);
        return false;
    }
    QString path = folder;
    // Stops before the last part, which the caller opens itself: for "a/b/c.txt" it enters a and
    // then b. A name of one part leaves the folder itself in *out.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += '/' + QFile::decodeName(parts[i]);
        // EEXIST is no failure, because openat below still refuses an existing entry that is a
        // link or not a folder.
        if (folderMode && ::mkdirat(dir.get(), parts[i].constData(), *folderMode) != 0 && errno != EEXIST) {
            *error = systemError(path);
            return false;
        }
        Fd next(::openat(dir.get(), parts[i].constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            *error = systemError(path);
            return false;
        }
        dir = std::move(next);
    }
    *out = std::move(dir);
    return true;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than it was given: when 60 of 100 are taken, the next round
        // offers the remaining 40. A signal that interrupts it before any byte is written just
        // repeats the call.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

bool ContainedFiles::PassesNoLink(const QString& folder, const QByteArray& relative)
{
    QByteArray path = QFile::encodeName(folder);
    for (const QByteArray& part : relative.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        path += '/' + part;
        struct stat info {};
        // lstat looks at the link itself, where stat would follow it. The walk ends at the first
        // missing part, since nothing can exist below it; any other error counts as false.
        if (::lstat(path.constData(), &info) != 0)
            return errno == ENOENT; // what is not there yet is no link
        if (S_ISLNK(info.st_mode))
            return false;
    }
    return true;
}

bool ContainedFiles::IsContainedName(const QByteArray& relative)
{
    // System calls end a name at a NUL byte, so the file opened would not be the one that was
    // checked.
    if (relative.isEmpty() || relative.contains('\0'))
        return false;
    // A leading slash makes the first part empty, so absolute names are refused along with "a//b"
    // and "a/".
    for (const QByteArray& part : relative.split('/'))
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    return true;
}

bool ContainedFiles::CreateOwnerOnly(const QString& path, QString* error)
{
    // O_EXCL makes the test for an existing file and its creation one step, and the mode 0600
    // applies from the start.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST)
        return true;
    *error = systemError(path);
    return false;
}

bool ContainedFiles::Write(const QString& folder, const QByteArray& relative, const QByteArray& bytes,
                           QString* error, mode_t fileMode, std::optional<mode_t> folderMode)
{
    // This joined path serves the error texts; the files are reached through descriptors.
    const QString path = folder + '/' + QFile::decodeName(relative);
    if (!IsContainedName(relative)) {
        *error = QStringLiteral("%1: not a name inside the folder").arg(path);
        return false;
    }
    const QByteArrayList parts = relative.split('/');
    Fd dir;
    if (!openParent(folder, parts, folderMode, &dir, error))
        return false;
    const QByteArray name = parts.last();
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system. Cutting the name to 64 bytes leaves room for the additions: 1 + 64 + 1 + at most 13
    // digits + 4 makes 83 bytes.
    const QByteArray temporary =
        '.' + name.left(64) + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".new";
    Fd file(::openat(dir.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     fileMode));
    if (file.get() < 0) {
        *error = systemError(path);
        return false;
    }
    const bool written = writeAll(file.get(), bytes);
    // The rename comes after all bytes are written, so a reader finds either the old file or the
    // complete new one. On failure the error text is made before unlinkat, which could change
    // errno.
    if (!written || ::renameat(dir.get(), temporary.constData(), dir.get(), name.constData()) != 0) {
        *error = systemError(path);
        ::unlinkat(dir.get(), temporary.constData(), 0);
        return false;
    }
    return true;
}

std::optional<QByteArray> ContainedFiles::Read(const QString& folder, const QByteArray& relative, QString* error)
{
    const QString path = folder + '/' + QFile::decodeName(relative);
    if (!IsContainedName(relative)) {
        *error = QStringLiteral("%1: not a name inside the folder").arg(path);
        return std::nullopt;
    }
    const QByteArrayList parts = relative.split('/');
    Fd dir;
    if (!openParent(folder, parts, std::nullopt, &dir, error))
        return std::nullopt;
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before the check for
    // a regular file could refuse it.
    Fd file(::openat(dir.get(), parts.last().constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        *error = systemError(path);
        return std::nullopt;
    }
    // The check uses the open descriptor, so the file examined is the one that is read.
    if (!S_ISREG(info.st_mode)) {
        *error = QStringLiteral("%1: not a regular file").arg(path);
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = systemError(path);
            return std::nullopt;
        }
        // End of file. An empty file gives an empty array, which differs from the nullopt of a
        // failure.
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
    }
}
