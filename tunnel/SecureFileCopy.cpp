/*
 * Copies a file in blocks over an SFTP session that is opened for the one call and closed on every
 * return path. Both directions check the byte count at the end, and PercentSteps turns the running
 * count into progress calls. Each failure goes through fail, which stores the text and returns
 * false, so a caller reads errorText after a false result.
 */
#include "SecureFileCopy.h"

#include <QFile>
#include <QSaveFile>
#include <fcntl.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>
#include <memory>

namespace {

// Largest block asked for at once: a 100000-byte upload goes out as three blocks of 32768 and one
// of 1696.
constexpr qint64 chunk = 32768;

// One deleter serves three handle types by overload. In the functions below the SFTP session is
// declared before its files and attributes, so it is destroyed after them; a file must be closed
// while its session still exists.
struct SftpDeleter
{
    void operator()(sftp_session s) const { sftp_free(s); }
    void operator()(sftp_file f) const { sftp_close(f); }
    void operator()(sftp_attributes a) const { sftp_attributes_free(a); }
};

using SftpSession = std::unique_ptr<sftp_session_struct, SftpDeleter>;
using SftpFile = std::unique_ptr<sftp_file_struct, SftpDeleter>;
using SftpAttributes = std::unique_ptr<sftp_attributes_struct, SftpDeleter>;

SftpSession openSftp(ssh_session session)
{
    SftpSession sftp(sftp_new(session));
    // A session that fails to initialise is freed here, and callers see null. The reason can still
    // be read, since sftpError asks the SSH session and not this one.
    if (sftp && sftp_init(sftp.get()) != SSH_OK)
        sftp.reset();
    return sftp;
}

} // namespace

PercentSteps::PercentSteps(qint64 total, SecureFileCopy::Progress progress)
    : m_total(total), m_progress(std::move(progress))
{
}

void PercentSteps::advance(qint64 done)
{
    // Rounded down and held at 99, since the final size check is still to come: of 100000 bytes,
    // 32768 give 32, 98304 give 98 and 100000 give 99. A total of 0 gives 99 at once and avoids
    // the division.
    const int percent = m_total <= 0 ? 99 : int(qMin<qint64>(99, done * 100 / m_total));
    // m_last starts at -1, so 0 is reported too; later blocks within the same percent stay silent.
    if (percent <= m_last)
        return;
    m_last = percent;
    if (m_progress)
        m_progress(percent);
}

SecureFileCopy::SecureFileCopy(ssh_session session) : m_session(session) {}

bool SecureFileCopy::fail(const QString& why)
{
    m_error = why;
    return false;
}

QString SecureFileCopy::sftpError() const
{
    return QString::fromUtf8(ssh_get_error(m_session));
}

bool SecureFileCopy::download(const QByteArray& remotePath, const QString& localPath,
                              const Progress& progress)
{
    SftpSession sftp = openSftp(m_session);
    if (!sftp)
        return fail(QStringLiteral("The file service of the host is not available: %1").arg(sftpError()));
    SftpFile source(sftp_open(sftp.get(), remotePath.constData(), O_RDONLY, 0));
    SftpAttributes attributes(source ? sftp_fstat(source.get()) : nullptr);
    if (!source || !attributes)
        return fail(QStringLiteral("%1 cannot be read on the host: %2")
                        .arg(QString::fromUtf8(remotePath), sftpError()));
    const qint64 size = qint64(attributes->size);
    // Until commit, any return drops the temporary file and leaves an existing file at localPath
    // as it was.
    QSaveFile target(localPath);
    if (!target.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(localPath, target.errorString()));
    PercentSteps steps(size, progress);
    steps.advance(0);
    QByteArray buffer(chunk, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        // A read may return fewer bytes than asked for, so n is used from here on; 0 marks the end
        // of the file.
        const ssize_t n = sftp_read(source.get(), buffer.data(), size_t(buffer.size()));
        if (n < 0)
            return fail(QStringLiteral("Reading %1 on the host failed: %2")
                            .arg(QString::fromUtf8(remotePath), sftpError()));
        if (n == 0)
            break;
        if (target.write(buffer.constData(), n) != n)
            return fail(QStringLiteral("%1 cannot be written: %2").arg(localPath, target.errorString()));
        done += n;
        steps.advance(done);
    }
    // The size was taken before the first read, so a file that shrank or grew meanwhile fails
    // here, before it can replace the local one.
    if (done != size)
        return fail(QStringLiteral("%1 arrived with %2 of its %3 bytes")
                        .arg(QString::fromUtf8(remotePath))
                        .arg(done)
                        .arg(size));
    if (!target.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(localPath, target.errorString()));
    return true;
}

bool SecureFileCopy::upload(const QString& localPath, const QByteArray& remotePath,
                            const Progress& progress)
{
    // Opened before the remote file, because O_TRUNC empties that one: an unreadable source must
    // not cost the host its copy.
    QFile source(localPath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(localPath, source.errorString()));
    SftpSession sftp = openSftp(m_session);
    if (!sftp)
        return fail(QStringLiteral("The file service of the host is not available: %1").arg(sftpError()));
    SftpFile target(sftp_open(sftp.get(), remotePath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    if (!target)
        return fail(QStringLiteral("%1 cannot be written on the host: %2")
                        .arg(QString::fromUtf8(remotePath), sftpError()));
    const qint64 size = source.size();
    PercentSteps steps(size, progress);
    steps.advance(0);
    qint64 done = 0;
    while (!source.atEnd()) {
        const QByteArray data = source.read(chunk);
        // Not at the end and yet no data means a read error; without this return the loop would
        // not move forward.
        if (data.isEmpty())
            return fail(QStringLiteral("%1 cannot be read: %2").arg(localPath, source.errorString()));
        if (sftp_write(target.get(), data.constData(), size_t(data.size())) != data.size())
            return fail(QStringLiteral("Writing %1 on the host failed: %2")
                            .arg(QString::fromUtf8(remotePath), sftpError()));
        done += data.size();
        steps.advance(done);
    }
    // The handle is closed before the size is asked for, so that the check looks at the finished
    // file.
    target.reset();
    SftpAttributes written(sftp_stat(sftp.get(), remotePath.constData()));
    if (!written || qint64(written->size) != size)
        return fail(QStringLiteral("%1 on the host does not have the %2 bytes that were sent")
                        .arg(QString::fromUtf8(remotePath))
                        .arg(size));
    return true;
}
