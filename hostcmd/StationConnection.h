#pragma once

#include <QByteArray>

// What the workstation report reads of the session's connection.
class StationConnection
{
public:
    virtual ~StationConnection() = default;

    // The PC's IPv4 address for this session; "0.0.0.0" without a socket.
    virtual QByteArray localAddress() const = 0;
    // The session runs through the secure tunnel.
    virtual bool isSecure() const = 0;
};
