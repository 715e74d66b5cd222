#pragma once

// The session connection as the document sees it; the connection object of
// the connection layer implements it.
class HostConnection
{
public:
    virtual ~HostConnection() = default;

    // Hands bytes to the transport: the number taken (0 when it takes none
    // now), negative on an error.
    virtual int send(const char* data, int length) = 0;
    // Holds or releases the delivery of received data.
    virtual void setHold(bool hold) = 0;
    // Drops the line as a lost connection does.
    virtual void dropLine() = 0;
};
