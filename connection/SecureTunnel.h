#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class NamedPipeServer;
class ProcessRunner;

// Starts the tunnel program for a secure session and waits, in an event
// loop of its own (the window stays alive), until it reports over the status
// pipe, ends, or the wait is over. The credentials reach the program on its
// standard input, encrypted and encoded; its command line carries "-" there.
class SecureTunnel : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstPort = 3000;
    static constexpr int StatusWaitMs = 60000;

    struct Request
    {
        QByteArray login;    // clear; trailing CRs are removed
        QByteArray password; // clear; trailing CRs are removed
        QByteArray host;
        int securePort = 0;  // the host's secure shell port; 0 for the program's default
        int localPort = FirstPort;
        int hostPort = 2003; // the host's terminal port, seen from the host
    };

    enum class Result { Up, Failed, NotStarted };
    struct Outcome
    {
        Result result = Result::NotStarted;
        QString reason; // for Failed and NotStarted, shown to the user as it stands
        qint64 pid = 0; // the tunnel program, for Up
        int localPort = 0; // the tunnel's local end, for Up
    };

    explicit SecureTunnel(ProcessRunner& runner, QObject* parent = nullptr);
    ~SecureTunnel() override;

    // The first port from FirstPort on that taken() does not claim.
    static int choosePort(const std::function<bool(int)>& taken);
    static QStringList arguments(qint64 clientPid, const Request& request);
    // A status message of the pipe: Up for "SUCCESS: ", Failed with the text
    // from its ninth character for "FAILED: ", nothing for other messages.
    static std::optional<Outcome> judge(const QByteArray& message);

    // program: the tunnel program's file.
    Outcome start(const QString& program, const Request& request, int waitMs = StatusWaitMs);
    // Ends the running tunnel program, if any.
    void stop();

private:
    ProcessRunner& m_runner;
    qint64 m_pid = 0;
};
