#pragma once

#include <QByteArray>
#include <functional>

// What the connection code needs from the application above it: the
// workstation's role and the services that higher subsystems provide. The
// application fills it in at start-up; tests set what they exercise.
struct ConnectionContext
{
    // StationFunction: 2 PC backup, 3 time clock, 5 remote time clock.
    int stationFunction = 0;
    // This process is a scheduled time-clock run (started with "-tc").
    bool timeClockRun = false;
    // The application's "Use Login Dialog" option.
    bool useLoginDialog = true;

    // The rlogin-style connection's port and the port tried when it refuses.
    int rloginPort = 2003;
    int rloginFallbackPort = 513;
    // Where PC-backup and time-clock stations listen for the host.
    int stationListenPort = 2000;

    // Starts the local server program before a connection to 127.0.0.1 below
    // port 3000; startCount says how often this socket already started it.
    std::function<void(int startCount)> startLocalServer;
    // Records the session host in the shared map settings.
    std::function<void(const QByteArray& address)> setLoginServer;
    // The application's session host address (dotted).
    std::function<QByteArray()> sessionHostAddress;
    // Removes a deleted profile's name from the recent-site list.
    std::function<void(const QByteArray& name)> removeRecentSite;
    // Ends the program with an exit code (a remote time clock's line dropped).
    std::function<void(int exitCode)> quit;
    // The card reader program of time-clock stations: is its window up, and
    // start it with the command line (true when started).
    std::function<bool()> cardReaderRunning;
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;

    bool isRemoteTimeClock() const { return stationFunction == 5; }
};

ConnectionContext& theConnectionContext();
