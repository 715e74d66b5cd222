#pragma once

#include <HostConnection.h>

#include <functional>

class CLoginConn;

// The session's connection object as the document's connection: bytes for
// the host go to its transport, the hold reaches its socket, and a dropped
// line (the host's 0xFF) is reported to the session after the current pass.
class LoginConnHostConnection : public HostConnection
{
public:
    LoginConnHostConnection(CLoginConn& connection, std::function<void()> onLineDropped);

    int send(const char* data, int length) override;
    void setHold(bool hold) override;
    void dropLine() override;

    CLoginConn& loginConn() const { return m_connection; }

private:
    CLoginConn& m_connection;
    std::function<void()> m_onLineDropped;
};
