#pragma once

#include "NamedPipe.h"
#include "SecureCopyReplies.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class ProcessRunner;

// One run of the copy program: starts it with the credentials on its
// standard input, serves the status pipe, turns the program's messages into
// percentages, and ends with exactly one answer for the host: "DONE\n" only
// for a copy the program reported complete, "FAIL\n" for any other end,
// "CANCEL\n" after cancel().
class SecureCopyRun : public QObject
{
    Q_OBJECT

public:
    enum Direction { Receive = 1, Send = 2 };

    struct Request
    {
        QString localFile;
        QByteArray remoteFile;
        int direction = Receive;
        QByteArray login;    // clear
        QByteArray password; // clear
        QByteArray host;
        int port = 22;
    };

    explicit SecureCopyRun(ProcessRunner& runner, QObject* parent = nullptr);
    ~SecureCopyRun() override;

    static QStringList arguments(qint64 clientPid, const Request& request);

    // False when the program cannot be started or the direction is neither
    // 1 nor 2; then nothing is answered (the caller answers "FAIL\n").
    bool start(const QString& program, const Request& request);
    // Ends the copy program at once; the answer is "CANCEL\n".
    void cancel();
    bool running() const { return m_pid != 0; }

signals:
    void percentage(int percent);
    void finished(const QByteArray& answer);

private:
    void onMessage(const QByteArray& message);
    void onProgramEnded(qint64 pid);
    void answer(const QByteArray& text);

    ProcessRunner& m_runner;
    NamedPipeServer m_pipe;
    SecureCopyReplies m_replies;
    qint64 m_pid = 0;
    bool m_answered = false;
};
