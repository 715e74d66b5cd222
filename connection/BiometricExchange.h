#pragma once

#include <QByteArray>
#include <functional>

// One request to the local biometric validation server and its answer. The
// server listens on 127.0.0.1 at the port "BioSrvPort" (default 7021),
// takes one request per connection, answers with at most 260 bytes and
// closes. When nothing listens, the validation program is started and the
// connection tried ten more times, a second apart. Only a server run by
// root or by this user is believed: another user's listener on the port
// counts as no server.
class BiometricExchange
{
public:
    static constexpr int DefaultPort = 7021;
    static constexpr int MaxReply = 260;
    static constexpr int Retries = 10;
    static constexpr int RetryDelayMs = 1000;
    static constexpr const char* StartFailedText =
        "Unable to start the TORV Biometric Validation application.  Please re-install this application.";

    enum class Result { Reply, NoStart, NoConnect, NoData };
    struct Outcome
    {
        Result result = Result::NoConnect;
        QByteArray reply;
    };
    // Starting the validation program: none is installed (the attempts go
    // on), it started, or it is installed but could not be started.
    enum class Start { NotInstalled, Started, Failed };
    using StartProgram = std::function<Start()>;

    BiometricExchange(int port, StartProgram startProgram, int retryDelayMs = RetryDelayMs);

    // Runs the exchange; the event loop keeps running while it waits.
    Outcome Run(const QByteArray& request);

    // The match request for an employee: MATCH1 with the employee number as
    // FILENAME and EMPNO.
    static QByteArray MatchRequest(const QByteArray& employeeNumber, const QByteArray& firstName,
                                   const QByteArray& lastName, const QByteArray& requiredScore);
    // A match request's result: 0 matched ("99,"), 1 the program could not
    // start, 2 no server, 3 no reply, 4 no match.
    static int MatchResult(const Outcome& outcome);
    // The answer to the host's 0xBE.
    static QByteArray HostReply(const Outcome& outcome);

private:
    int m_port;
    StartProgram m_startProgram;
    int m_retryDelayMs;
};
