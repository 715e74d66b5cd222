#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QTcpSocket>
#include <functional>
#include <memory>

#include "MapServerProtocol.h"

// The blocking map-server connection. Every call waits at most the guard
// time (10 seconds). A call that fails (time-out, error, or the peer closing:
// a read of 0 bytes) reconnects once and sends every request whose reply has
// not been read again, in order, then tries once more; replies are therefore
// never mixed. A reply that still cannot be read closes the connection.
class CPersistentSock
{
public:
    static constexpr int kGuardMs = 10000;

    explicit CPersistentSock(int guardMs = kGuardMs);
    ~CPersistentSock();

    // Remembers host and port and connects; onConnect runs on every
    // successful connect, reconnects included.
    bool Connect(const QByteArray& host, int port);
    void SetOnConnect(std::function<void()> onConnect) { m_onConnect = std::move(onConnect); }
    bool IsConnected() const;
    // The last connect failed because the local address was in use.
    bool AddressInUse() const { return m_addressInUse; }

    // Sends a request whose reply a later ReadReply reads (several may be
    // sent before their replies are read). False when a call is already
    // running or the request could not be sent even after a reconnect.
    bool Send(const QByteArray& request);
    // Reads the reply of the oldest request sent.
    bool ReadReply(MapServerProtocol::ReplyReader& reader);
    // Upload data after an accepted upload header; it has no reply.
    bool SendData(const QByteArray& data);
    // Forgets requests whose replies nobody will read (closing when any
    // reply may still be on its way).
    void DropOutstanding();
    int OutstandingCount() const { return int(m_outstanding.size()); }
    void OnClose();

private:
    bool reconnect();
    bool writeAll(const QByteArray& bytes, int timeoutMs);
    bool readInto(MapServerProtocol::ReplyReader& reader);

    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_host;
    int m_port = 0;
    int m_guardMs;
    QByteArrayList m_outstanding;
    QByteArray m_buffer;
    std::function<void()> m_onConnect;
    bool m_inCall = false;
    bool m_addressInUse = false;
};
