#pragma once

#include <QByteArray>

// What this station knows of its session: the session host's dotted
// address, the host the connection recorded as its login server (the map
// server when "Use login server" is set) and the window id the host or the
// command line gave.
struct StationState
{
    QByteArray hostAddress;
    QByteArray loginServer;
    QByteArray windowId;
};
