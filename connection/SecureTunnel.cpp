/*
 * Launches the tunnel program and turns its pipe messages into an outcome. start ends an earlier
 * tunnel, opens the pipe, runs the program and waits in a nested loop for a verdict from judge,
 * the program's end or the deadline. Only a verdict of Up leaves the program running, with its pid
 * kept in m_pid for stop.
 */
#include "SecureTunnel.h"

#include "HelperInput.h"
#include "NamedPipe.h"
#include "ProcessRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>


SecureTunnel::SecureTunnel(ProcessRunner& runner, QObject* parent) : QObject(parent), m_runner(runner) {}

// Does not call stop(), so destroying this object does not by itself end a tunnel that is up.
SecureTunnel::~SecureTunnel() = default;

int SecureTunnel::choosePort(const std::function<bool(int)>& taken)
{
    // With 3000 and 3001 taken, the result is 3002.
    int port = FirstPort;
    while (taken(port))
        ++port;
    return port;
}

QStringList SecureTunnel::arguments(qint64 clientPid, const Request& request)
{
    QStringList args{QStringLiteral("-2"), QStringLiteral("-l2"), QStringLiteral("-"),
                     QStringLiteral("-pw2"), QStringLiteral("-"), QStringLiteral("-pipe"),
                     QString::number(clientPid)};
    if (request.securePort != 0)
        args << QStringLiteral("-P") << QString::number(request.securePort);
    // Local port 3000 and host port 2003 give "3000:localhost:2003", where localhost is looked up
    // at the far end and so means the host itself.
    args << QStringLiteral("-N") << QStringLiteral("-L")
         << QStringLiteral("%1:localhost:%2").arg(request.localPort).arg(request.hostPort)
         << QString::fromLatin1(request.host);
    return args;
}

std::optional<SecureTunnel::Outcome> SecureTunnel::judge(const QByteArray& message)
{
    if (message.contains("FAILED: "))
        return Outcome{Result::Failed, QString::fromLatin1(message.mid(8)), 0};
    if (message.contains("SUCCESS: "))
        return Outcome{Result::Up, {}, 0};
    return std::nullopt;
}

SecureTunnel::Outcome SecureTunnel::start(const QString& program, const Request& request, int waitMs)
{
    // m_pid holds one program only, so an earlier one has to end before its pid is overwritten.
    stop();
    if (!QFileInfo(program).isExecutable())
        return {Result::NotStarted, QStringLiteral("Secure connection module does not exist."), 0};
    QString error;
    const QByteArray input = EncodeHelperInput(request.login, request.password, &error);
    // Empty input means that the credentials could not be encoded, and error then carries the
    // reason for the user.
    if (input.isEmpty())
        return {Result::NotStarted, error, 0};

    NamedPipeServer pipe;
    // Listening comes before the launch so that an early report is not lost.
    if (!pipe.listen(QCoreApplication::applicationPid()))
        return {Result::Failed, QStringLiteral("unable to create pipe"), 0};
    const ProcessRunner::StartResult started =
        m_runner.start(QStringList{program} + arguments(QCoreApplication::applicationPid(), request), input);
    if (!started.started())
        return {Result::NotStarted, QStringLiteral("Secure connection module failed to start."), 0};
    m_pid = started.pid;

    std::optional<Outcome> outcome;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A message without a verdict leaves the loop running. The loop is the context of these
    // connections, so they end with it and the captured locals are not used after start returns.
    connect(&pipe, &NamedPipeServer::messageReceived, &loop, [&](const QByteArray& message) {
        if ((outcome = judge(message)))
            loop.quit();
    });
    connect(&m_runner, &ProcessRunner::finished, &loop, [&](qint64 pid) {
        if (pid == started.pid)
            QTimer::singleShot(100, &loop, &QEventLoop::quit); // its last messages first
    });
    deadline.start(waitMs);
    loop.exec();
    pipe.close();

    if (outcome && outcome->result == Result::Up) {
        outcome->pid = m_pid;
        outcome->localPort = request.localPort;
        return *outcome;
    }
    stop();
    if (outcome)
        return *outcome;
    return {Result::Failed,
            m_runner.isRunning(started.pid)
                ? QStringLiteral("The secure connection did not report within %1 seconds.").arg(waitMs / 1000)
                : QStringLiteral("The secure connection program ended without a report."),
            0};
}

void SecureTunnel::stop()
{
    if (m_pid != 0)
        m_runner.terminate(m_pid);
    // With the pid cleared, a repeated stop does nothing.
    m_pid = 0;
}
