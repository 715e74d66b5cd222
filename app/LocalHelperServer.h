#pragma once

class ProcessRunner;

// The local server program that a connection to 127.0.0.1 below port 3000
// talks to; the site setting "LocalServerProgram" names it (default
// "ambrolet", found on the PATH). It is started hidden and not waited for
// before the connection is made.
class LocalHelperServer
{
public:
    explicit LocalHelperServer(ProcessRunner& runner) : m_runner(runner) {}

    // stationFunction 5 (remote time clock) starts it with "-t", after the
    // client's own update run when the folder "acu" is missing; startCount:
    // how often the connecting socket started it before. True when the
    // remote time clock's status window is due (from the second start on).
    bool Start(int stationFunction, int startCount);

private:
    ProcessRunner& m_runner;
};
