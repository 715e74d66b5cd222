#pragma once

#include <QByteArray>

class HostConnection;
class SessionEnvironment;

// The bytes for the host on their way out. A send passes the gates in
// order: the output hold keeps it in the hold text (unless it is not to be
// captured), a running file transfer keeps it until the transfer ends
// (unless it is forced), an open watched document and a missing connection
// drop it; what passes waits in the queue until the connection takes it.
class HostOutput
{
public:
    // The hold text, the hold flag and the connected flag are the
    // document's fields, which the session layers read and set.
    HostOutput(QByteArray& heldText, int& holdOn, int& connected);

    // A new connection starts unconnected with an empty queue.
    void setConnection(HostConnection* connection);
    HostConnection* connection() const { return m_connection; }
    void setEnvironment(SessionEnvironment* environment) { m_environment = environment; }
    void setTransferRunning(bool running) { m_transferRunning = running; }
    // What was kept while a transfer ran; empty afterwards.
    QByteArray takeHeldDuringTransfer();

    // The number of bytes the connection took.
    int send(const char* buffer, int length, bool force, bool noCapture);
    // The connection may send (again): the queue goes first.
    void writable();
    int queuedSize() const { return int(m_queue.size()); }

    void hold() { m_holdOn = 1; }
    bool isHeld() const { return m_holdOn != 0; }
    // Ends the hold and returns what it kept.
    QByteArray release();
    // Ends the hold and forgets what it kept.
    void drop();

private:
    // Hands queued bytes to the connection until it takes no more; returns
    // how many it took.
    int flush();

    QByteArray& m_heldText;
    int& m_holdOn;
    int& m_connected;
    HostConnection* m_connection = nullptr;
    SessionEnvironment* m_environment = nullptr;
    bool m_transferRunning = false;
    QByteArray m_heldDuringTransfer;
    QByteArray m_queue;
};
