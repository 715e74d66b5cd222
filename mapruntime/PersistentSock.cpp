/*
 * Keeps request and reply exchanges on one TCP socket in step, even across a lost connection. Send
 * puts a request into m_outstanding before writing it, and ReadReply takes it off once the reader
 * has its whole reply, so the list is what a reconnect has to send again. Bytes read beyond one
 * reply wait in m_buffer for the next. Send, ReadReply and SendData share m_inCall, which turns
 * away a call made while another is running.
 */
#include "PersistentSock.h"

#include <QDeadlineTimer>

CPersistentSock::CPersistentSock(int guardMs) : m_guardMs(guardMs) {}

CPersistentSock::~CPersistentSock() = default;

bool CPersistentSock::Connect(const QByteArray& host, int port)
{
    m_host = host;
    m_port = port;
    m_outstanding.clear();
    return reconnect();
}

bool CPersistentSock::reconnect()
{
    // The old socket and its half-read bytes go together: after a resend the replies start from
    // their first byte, and leftovers would be read as part of them.
    OnClose();
    m_buffer.clear();
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(QString::fromLatin1(m_host), quint16(m_port));
    const bool ok = m_socket->waitForConnected(m_guardMs);
    m_addressInUse = !ok && m_socket->error() == QAbstractSocket::AddressInUseError;
    if (!ok) {
        m_socket.reset();
        return false;
    }
    // Turns off the delay for small packets, so short requests leave at once.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (m_onConnect)
        m_onConnect();
    return true;
}

bool CPersistentSock::IsConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void CPersistentSock::OnClose()
{
    if (m_socket)
        m_socket->abort();
    m_socket.reset();
}

bool CPersistentSock::writeAll(const QByteArray& bytes, int timeoutMs)
{
    if (!IsConnected())
        return false;
    if (m_socket->write(bytes) != bytes.size())
        return false;
    // One deadline covers the whole loop, so many small partial writes cannot stretch the wait
    // beyond timeoutMs.
    const QDeadlineTimer guard(timeoutMs);
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(int(guard.remainingTime())))
            return false;
    return true;
}

bool CPersistentSock::Send(const QByteArray& request)
{
    if (m_inCall)
        return false;
    m_inCall = true;
    m_outstanding.append(request);
    bool ok = writeAll(request, m_guardMs);
    // The list already ends with this request, so it goes out again after the older unanswered
    // ones, each once.
    if (!ok && reconnect()) {
        ok = true;
        for (const QByteArray& r : std::as_const(m_outstanding))
            ok = ok && writeAll(r, m_guardMs);
    }
    if (!ok) {
        m_outstanding.clear();
        OnClose();
    }
    m_inCall = false;
    return ok;
}

bool CPersistentSock::readInto(MapServerProtocol::ReplyReader& reader)
{
    const QDeadlineTimer guard(m_guardMs);
    for (;;) {
        // Feeding comes before any wait, because the previous read may already have brought this
        // reply whole.
        if (reader.Feed(m_buffer))
            return true;
        if (!m_socket)
            return false;
        if (m_socket->bytesAvailable() == 0) {
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                return false; // the peer closed: no data will come
            if (!m_socket->waitForReadyRead(int(guard.remainingTime())))
                return false;
        }
        const QByteArray got = m_socket->readAll();
        if (got.isEmpty() && m_socket->state() != QAbstractSocket::ConnectedState)
            return false;
        m_buffer += got;
    }
}

bool CPersistentSock::ReadReply(MapServerProtocol::ReplyReader& reader)
{
    if (m_inCall || m_outstanding.isEmpty())
        return false;
    m_inCall = true;
    bool ok = readInto(reader);
    if (!ok) {
        const QByteArrayList again = m_outstanding;
        ok = reconnect();
        // The connect callback runs inside reconnect and may change the list, so the copy is put
        // back.
        m_outstanding = again;
        for (const QByteArray& r : again)
            ok = ok && writeAll(r, m_guardMs);
        if (ok) {
            // The reader may hold half of the lost reply and has to start from its status byte
            // again.
            reader.Reset();
            ok = readInto(reader);
        }
    }
    if (ok) {
        m_outstanding.removeFirst();
    } else {
        m_outstanding.clear();
        OnClose();
    }
    m_inCall = false;
    return ok;
}

bool CPersistentSock::SendData(const QByteArray& data)
{
    if (m_inCall)
        return false;
    m_inCall = true;
    const bool ok = writeAll(data, m_guardMs);
    if (!ok)
        OnClose();
    m_inCall = false;
    return ok;
}

void CPersistentSock::DropOutstanding()
{
    if (!m_outstanding.isEmpty())
        OnClose();
    m_outstanding.clear();
}
