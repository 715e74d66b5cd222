/*
 * Takes the copy program from its launch to a single answer. Pipe messages pass through m_replies
 * and become percentages or an early failure, while success is judged only after the process has
 * ended. The endings meet in answer, where m_answered lets the first one through and drops the
 * rest.
 */
#include "SecureCopyRun.h"

#include "HelperInput.h"
#include "ProcessRunner.h"

#include <QCoreApplication>
#include <QTimer>

SecureCopyRun::SecureCopyRun(ProcessRunner& runner, QObject* parent) : QObject(parent), m_runner(runner)
{
    connect(&m_pipe, &NamedPipeServer::messageReceived, this, &SecureCopyRun::onMessage);
    connect(&m_runner, &ProcessRunner::finished, this, &SecureCopyRun::onProgramEnded);
}

SecureCopyRun::~SecureCopyRun()
{
    if (m_pid != 0)
        m_runner.terminate(m_pid);
}

QStringList SecureCopyRun::arguments(qint64 clientPid, const Request& request)
{
    const QString remote = QString::fromLatin1(request.host) + QLatin1Char(':')
                           + QString::fromLatin1(request.remoteFile);
    const bool receiving = request.direction == Receive;
    // Each "-" holds the place of a credential that travels on standard input. The last two
    // arguments are source and destination, so Receive puts the remote file first and Send the
    // local one.
    return {QStringLiteral("-1"), QStringLiteral("-l2"), QStringLiteral("-"), QStringLiteral("-pw2"),
            QStringLiteral("-"), QStringLiteral("-P"), QString::number(request.port),
            QStringLiteral("-batch"), QStringLiteral("-pipe"), QString::number(clientPid),
            receiving ? remote : request.localFile, receiving ? request.localFile : remote};
}

bool SecureCopyRun::start(const QString& program, const Request& request)
{
    if (request.direction != Receive && request.direction != Send)
        return false;
    const QByteArray input = EncodeHelperInput(request.login, request.password, nullptr);
    // The pipe has to listen before the program starts, or its first messages would find nothing
    // to connect to.
    if (input.isEmpty() || !m_pipe.listen(QCoreApplication::applicationPid()))
        return false;
    const auto started =
        m_runner.start(QStringList{program} + arguments(QCoreApplication::applicationPid(), request), input);
    if (!started.started()) {
        m_pipe.close();
        return false;
    }
    m_pid = started.pid;
    m_answered = false;
    // A fresh judge, so that a "100" from an earlier run cannot count for this one.
    m_replies = SecureCopyReplies();
    return true;
}

void SecureCopyRun::cancel()
{
    if (m_answered)
        return;
    if (m_pid != 0)
        m_runner.terminate(m_pid);
    // The end of the terminated program cannot replace this answer, because onProgramEnded waits
    // at least 50 ms before it judges.
    answer("CANCEL\n");
}

void SecureCopyRun::onMessage(const QByteArray& message)
{
    if (m_answered)
        return;
    const SecureCopyReplies::Judgement j = m_replies.judge(message);
    switch (j.meaning) {
    case SecureCopyReplies::Meaning::Percent:
        emit percentage(j.percent);
        break;
    case SecureCopyReplies::Meaning::Failed:
        if (m_pid != 0)
            m_runner.terminate(m_pid);
        answer("FAIL\n");
        break;
    // A reported end is not answered yet; m_replies has noted whether it was a completion, and
    // onProgramEnded decides.
    case SecureCopyReplies::Meaning::Over:
    case SecureCopyReplies::Meaning::Ignored:
        break;
    }
}

void SecureCopyRun::onProgramEnded(qint64 pid)
{
    // The runner also reports processes that are not this copy.
    if (pid != m_pid)
        return;
    m_pid = 0;
    // The program's last messages may still be on their way: the answer
    // waits until its end of the pipe is closed too (a second at most).
    QTimer::singleShot(50, this, [this] {
        // Completion is read when this runs, not when it is created, so a "100" that arrives
        // during the wait still counts.
        const auto judgeEnd = [this] { answer(m_replies.completed() ? "DONE\n" : "FAIL\n"); };
        if (m_pipe.clientCount() == 0) {
            judgeEnd();
            return;
        }
        connect(&m_pipe, &NamedPipeServer::clientDisconnected, this, judgeEnd, Qt::SingleShotConnection);
        QTimer::singleShot(1000, this, judgeEnd);
    });
}

void SecureCopyRun::answer(const QByteArray& text)
{
    if (m_answered)
        return;
    // Set before the pipe closes, since a disconnection caused by that could lead back here.
    m_answered = true;
    m_pipe.close();
    emit finished(text);
}
