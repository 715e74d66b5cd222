#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct ssh_session_struct;

// Copies one file over a logged-in secure shell connection (SFTP), either
// way. Progress goes to the callback as a percentage from 0 to 99, whenever
// it grows; the copy counts as done only when the written file has the size of
// the source. A local file is written under a temporary name in its folder
// and renamed over the destination only when complete.
class SecureFileCopy
{
public:
    using Progress = std::function<void(int percent)>;

    explicit SecureFileCopy(ssh_session_struct* session);

    bool download(const QByteArray& remotePath, const QString& localPath, const Progress& progress);
    bool upload(const QString& localPath, const QByteArray& remotePath, const Progress& progress);

    QString errorText() const { return m_error; }

private:
    bool fail(const QString& why);
    QString sftpError() const;

    ssh_session_struct* m_session;
    QString m_error;
};

// Reports the whole percentage of done/total, from 0 up to 99, when it grows.
class PercentSteps
{
public:
    PercentSteps(qint64 total, SecureFileCopy::Progress progress);
    void advance(qint64 done);

private:
    qint64 m_total;
    int m_last = -1;
    SecureFileCopy::Progress m_progress;
};
