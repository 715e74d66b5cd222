/*
 * Replaces a file in one step and tells whether a file is in use. Install() first asks IsBusy(),
 * then copies the source into a temporary file beside the target, hashing it on the way, sets its
 * mode and times, flushes it, checks the digest and renames it. Every failure before the rename
 * leaves the target untouched, and the temporary file is unlinked on each error path after its
 * creation. RemoveLeftovers() finds the ones an interrupted run left, by the same name mark.
 */
#include "FileInstall.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kLeftoverMark[] = ".install-";

// Closes a descriptor when it goes out of scope.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// True when the process's mappings hold the file (a loaded library).
bool MapsFile(const QString& pid, const QByteArray& canonical)
{
    QFile maps(QStringLiteral("/proc/") + pid + QStringLiteral("/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = maps.readAll();
    // In the maps file the path stands after a space and ends the line. Both ends are part of the
    // search, so "/a/lib.so" matches neither "/a/lib.so.1" nor "/opt/a/lib.so".
    const QByteArray needle = ' ' + canonical + '\n';
    return text.contains(needle);
}

// A running program executes the file or has it loaded.
bool IsInUse(const QString& path)
{
    // The links and maps under /proc show resolved paths, so a target reached through a symbolic
    // link must be resolved too. A missing file gives an empty path and is not in use.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const QByteArray canonicalName = QFile::encodeName(canonical);
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : processes) {
        // Only the folders with a number for a name are processes; "sys" or "net" are passed over.
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric)
            continue;
        // Other users' processes cannot be read: those are not ours to wait for.
        const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/") + pid + QStringLiteral("/exe"));
        if (exe == canonical || MapsFile(pid, canonicalName))
            return true;
    }
    return false;
}

bool IsLocked(const QString& path)
{
    Descriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        return false;
    // The probe does not wait. Getting the lock proves that nobody else holds one, and it is given
    // back at once.
    if (::flock(file.fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(file.fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

bool WriteAll(int fd, const char* data, ssize_t size)
{
    // A write may take fewer bytes than asked: if 4096 of 65536 are taken, the next round starts
    // 4096 bytes further on with 61440 left.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies in into out, hashing what was copied; false with errno set.
bool CopyHashed(int in, int out, QCryptographicHash& hash)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // The hash sees the very bytes that are written, so the digest speaks for the copy and not
        // for a second reading of the source.
        hash.addData(QByteArrayView(buffer, got));
        if (!WriteAll(out, buffer, got))
            return false;
    }
}

FileInstall::Result Failure(int error)
{
    return {FileInstall::Outcome::Failed, error};
}

} // namespace

bool FileInstall::IsBusy(const QString& path)
{
    return IsLocked(path) || IsInUse(path);
}

FileInstall::Result FileInstall::Install(const QString& source, const QString& target, const Options& options)
{
    if (IsBusy(target))
        return {Outcome::Busy, 0};
    Descriptor in{::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC)};
    struct stat sourceStat{};
    if (in.fd < 0 || ::fstat(in.fd, &sourceStat) != 0)
        return Failure(errno);
    struct stat targetStat{};
    const QByteArray targetName = QFile::encodeName(target);
    // The mask drops the file type and keeps the permission bits: 0100755 becomes 0755.
    const mode_t mode = (::stat(targetName.constData(), &targetStat) == 0 ? targetStat.st_mode : sourceStat.st_mode) & 07777;

    const QFileInfo info(target);
    // A rename works only within one file system, hence the target's own folder. For
    // "/opt/app/tool" the name begins with "/opt/app/.tool.install-", and mkostemp fills in the
    // last six characters.
    QByteArray temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                                             + QLatin1String(kLeftoverMark) + QStringLiteral("XXXXXX"));
    Descriptor out{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (out.fd < 0)
        return Failure(errno);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // mkostemp creates the file readable and writable by its owner alone, so the mode has to be
    // set explicitly.
    bool ok = CopyHashed(in.fd, out.fd, hash) && ::fchmod(out.fd, mode) == 0;
    if (ok && options.keepModificationTime) {
        // The times are set after the last write, which would otherwise change the modification
        // time again.
        const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
        ok = ::futimens(out.fd, times) == 0;
    }
    // The data must be on the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    ok = ok && ::fsync(out.fd) == 0;
    // The error is saved here because unlink may overwrite errno.
    const int error = errno;
    if (!ok) {
        ::unlink(temporary.constData());
        return Failure(error);
    }
    // The digest is compared as 32 raw bytes, not as hexadecimal text.
    if (!options.sha256.isEmpty() && hash.result() != options.sha256) {
        ::unlink(temporary.constData());
        return {Outcome::DigestMismatch, 0};
    }
    if (::rename(temporary.constData(), targetName.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.constData());
        if (renameError == ETXTBSY || renameError == EBUSY)
            return {Outcome::Busy, 0};
        return Failure(renameError);
    }
    return {Outcome::Installed, 0};
}

void FileInstall::RemoveLeftovers(const QString& folder)
{
    QDir dir(folder);
    // The six question marks match the characters mkostemp filled in, and the hidden filter is
    // needed for names that begin with a dot.
    const QStringList names = dir.entryList({QStringLiteral(".*") + QLatin1String(kLeftoverMark) + QStringLiteral("??????")},
                                            QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        dir.remove(name);
}

QString FileInstall::ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
