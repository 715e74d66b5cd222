#include "TCPSock.h"

#include "ConnectionContext.h"
#include "LocalPortCounter.h"
#include "MessageBox.h"
#include "UrgentData.h"
#include "WinSockError.h"

#include <QHostInfo>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr qint64 ReceivePiece = 4096;
// Writes up to this size go to the system at once when nothing is queued.
constexpr int ShortWrite = 512;
// Bytes Qt may read ahead of us; beyond them a held socket leaves the data
// with the system, which slows the sender down.
constexpr qint64 ReadBufferLimit = 64 * 1024;
// Distinct local ports in one round of the counter.
constexpr int LocalPortsPerRound = 423;

QHostAddress ResolveIPv4(const QByteArray& host)
{
    QHostAddress address;
    if (address.setAddress(QString::fromLatin1(host)))
        return address.protocol() == QAbstractSocket::IPv4Protocol ? address : QHostAddress();
    for (const QHostAddress& a : QHostInfo::fromName(QString::fromLatin1(host)).addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a;
    return {};
}

// A typed key leaves at once: without this the system holds a small write
// back until the host has acknowledged the previous one.
void SendAtOnce(QTcpSocket* socket)
{
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

} // namespace

CTCPSock::CTCPSock(bool showErrors) : m_showErrors(showErrors) {}

CTCPSock::CTCPSock(CTCPSock* parent, QTcpSocket* accepted)
    : m_callback(parent->m_callback), m_user(parent->m_user), m_parent(parent),
      m_showErrors(parent->m_showErrors)
{
    accepted->setParent(nullptr);
    Attach(accepted);
    SendAtOnce(accepted);
    m_connected = true;
}

CTCPSock::~CTCPSock()
{
    Close();
}

void CTCPSock::SetCallback(TransportCallbackFn callback, void* user)
{
    m_callback = callback;
    m_user = user;
    if (m_child)
        m_child->SetCallback(callback, user);
}

int CTCPSock::ConnectTo(const QByteArray& host, int port)
{
    m_host = host;
    m_port = port;
    m_rlogin = false;
    m_pending.reset();
    m_skipNuls.arm(0);
    return StartConnect(Kind::Plain);
}

int CTCPSock::RLConnectTo(const QByteArray& host, int port)
{
    m_host = host;
    m_port = port;
    m_pending = RloginGreeting(host);
    m_skipNuls.arm(1);
    m_rlogin = true;
    const ConnectionContext& context = theConnectionContext();
    if (port < 3000 && context.startLocalServer
        && ResolveIPv4(host) == QHostAddress(QHostAddress::LocalHost)) {
        context.startLocalServer(m_localServerStarts);
        ++m_localServerStarts;
    }
    return StartConnect(Kind::Rlogin);
}

int CTCPSock::StartConnect(Kind kind)
{
    const QByteArray where = kind == Kind::Rlogin ? "RLConnectTo()" : "ConnectTo()";
    for (int attempt = 1;; ++attempt) {
        DiscardSocket();
        auto* socket = new QTcpSocket;
        const int localPort = theLocalPortCounter().next();
        if (!socket->bind(QHostAddress(QHostAddress::AnyIPv4), localPort)) {
            const int code = WinSockCodeOf(socket->error(), socket->errorString());
            delete socket;
            if (code == WsaAddressInUse && attempt < LocalPortsPerRound)
                continue;
            if (code != WsaAccessDenied) {
                m_lastError = code;
                ReportError(code, " on Create() in " + where);
                return 0;
            }
            // Ports below 1024 are not this user's: the system chooses one.
            socket = new QTcpSocket;
        }
        Attach(socket);
        m_connecting = true;
        socket->connectToHost(QString::fromLatin1(m_host), quint16(m_port), QIODevice::ReadWrite,
                              QAbstractSocket::IPv4Protocol);
        return 1;
    }
}

void CTCPSock::Attach(QTcpSocket* socket)
{
    m_socket = socket;
    socket->setReadBufferSize(ReadBufferLimit);
    // Urgent data (the rlogin server's control bytes) is thrown away.
    KeepUrgentDataOutOfBand(socket->socketDescriptor());
    connect(socket, &QTcpSocket::stateChanged, this, [socket](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::ConnectingState)
            KeepUrgentDataOutOfBand(socket->socketDescriptor());
    });
    connect(socket, &QTcpSocket::connected, this, [this] {
        KeepUrgentDataOutOfBand(m_socket->socketDescriptor());
        SendAtOnce(m_socket);
        m_connecting = false;
        m_connected = true;
        OnConnect(0);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this] { AfterSend(&CTCPSock::OnSocketError); });
    connect(socket, &QTcpSocket::readyRead, this, [this] { OnReceive(0); });
    connect(socket, &QTcpSocket::bytesWritten, this, &CTCPSock::OnWritten);
    connect(socket, &QTcpSocket::disconnected, this, [this] { AfterSend(&CTCPSock::OnDisconnected); });
}

void CTCPSock::AfterSend(void (CTCPSock::*handler)())
{
    if (!m_sending) {
        (this->*handler)();
        return;
    }
    // The socket failed while Send() wrote to it: it takes nothing more, and
    // the owner hears of the failure once its Send() has returned.
    m_failedInSend = true;
    QMetaObject::invokeMethod(
        this,
        [this, handler, socket = QPointer<QTcpSocket>(m_socket)] {
            if (socket && socket == m_socket)
                (this->*handler)();
        },
        Qt::QueuedConnection);
}

void CTCPSock::OnDisconnected()
{
    if (!m_connected)
        return;
    m_connected = false;
    OnClose(0);
}

void CTCPSock::DiscardSocket()
{
    m_receiveRest.stop();
    // The Qt objects may be inside one of their own signals: delete them later.
    if (m_socket) {
        m_socket->disconnect(this);
        // What the owner sent last still leaves (the system finishes it after
        // the close); only Qt's own buffer would be lost by abort().
        if (m_socket->state() == QAbstractSocket::ConnectedState)
            m_socket->flush();
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    if (m_server) {
        m_server->disconnect(this);
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    m_connecting = false;
    m_connected = false;
    m_listening = false;
    m_wouldBlock = false;
    m_failedInSend = false;
}

void CTCPSock::OnSocketError()
{
    const int code = WinSockCodeOf(m_socket->error(), m_socket->errorString());
    if (m_connecting) {
        m_connecting = false;
        OnConnect(code);
        return;
    }
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return; // closed or reset: the disconnect notification follows
    OnReceiveFailed(code);
}

void CTCPSock::OnReceiveFailed(int code)
{
    // The failure ends the connection, and the owner must hear of it: it
    // would otherwise think itself connected.
    ReportError(code, " on Receive() in OnReceive()");
    if (m_parent) {
        m_parent->ChildClosed();
        return;
    }
    m_child.reset();
    DiscardSocket();
    Raise(TransportClosed);
}

void CTCPSock::OnConnect(int error)
{
    const ConnectionContext& context = theConnectionContext();
    if (error == WsaConnectionRefused && m_rlogin && m_port == context.rloginPort) {
        DiscardSocket();
        if (RLConnectTo(m_host, context.rloginFallbackPort))
            return;
        error = m_lastError;
    }
    if (error == WsaAddressInUse) {
        DiscardSocket();
        if (m_rlogin ? RLConnectTo(m_host, m_port) : ConnectTo(m_host, m_port))
            return;
        error = m_lastError;
    }
    if (error != 0) {
        ReportError(error, " in OnConnect()");
        DiscardSocket();
        Raise(TransportClosed, TransportErrorData(error));
        return;
    }
    if (m_rlogin)
        RecordLoginServer();
    OnSend(0);
}

void CTCPSock::RecordLoginServer()
{
    const ConnectionContext& context = theConnectionContext();
    if (!context.setLoginServer)
        return;
    if (m_socket->peerPort() < 3000)
        context.setLoginServer(m_socket->peerAddress().toString().toLatin1());
    else
        context.setLoginServer(context.sessionHostAddress ? context.sessionHostAddress() : QByteArray());
}

void CTCPSock::OnSend(int error)
{
    if (error != 0)
        ReportError(error, " passed to OnSend()");
    if (m_pending) {
        const qint64 written = m_socket ? m_socket->write(*m_pending) : -1;
        if (written > 0)
            m_pending->remove(0, written);
        if (!m_pending->isEmpty())
            return;
    }
    m_pending.reset();
    Raise(TransportWritable);
}

void CTCPSock::OnWritten()
{
    if (m_wouldBlock && m_socket->bytesToWrite() == 0) {
        m_wouldBlock = false;
        OnSend(0);
    }
}

int CTCPSock::Send(const char* bytes, int length, int flags)
{
    if (m_listening)
        return m_child ? m_child->Send(bytes, length, flags) : -1;
    if (!m_socket || !m_connected) {
        ReportError(WsaNotConnected, " on Send() in Send()");
        OnClose(0);
        return -1;
    }
    if (m_failedInSend)
        return -1;
    if (m_socket->bytesToWrite() >= SendBufferLimit) {
        m_wouldBlock = true;
        return 0;
    }
    const qint64 written = m_socket->write(bytes, length);
    if (written < 0) {
        const int code = WinSockCodeOf(m_socket->error(), m_socket->errorString());
        if (code != WsaConnectionReset)
            ReportError(code, " on Send() in Send()");
        OnClose(0);
        return -1;
    }
    // A short write that found nothing queued (a typed key, a short reply)
    // leaves at once, ahead of the host data the loop still has to hand on;
    // longer writes wait for the socket's own turn.
    if (length <= ShortWrite && !m_wouldBlock && m_socket->bytesToWrite() == written) {
        m_sending = true;
        m_socket->flush();
        m_sending = false;
    }
    return int(written);
}

void CTCPSock::OnReceive(int error)
{
    if (error != 0)
        ReportError(error, " passed to OnReceive()");
    // One piece per pass of the event loop: a backlog of host data must not
    // keep typed keys and timers waiting until all of it is shown. The rest
    // follows on a zero timer, which the loop delivers after waiting keys.
    if (!m_socket || m_hold || m_socket->bytesAvailable() <= 0)
        return;
    QByteArray data = m_socket->read(ReceivePiece);
    if (m_skipNuls.active())
        data = m_skipNuls.filter(data);
    if (!data.isEmpty() && !DeliverReceived(data))
        return;
    if (m_socket && !m_hold && m_socket->bytesAvailable() > 0)
        m_receiveRest.start();
}

void CTCPSock::OnClose(int)
{
    if (m_parent) {
        m_parent->ChildClosed(); // deletes this socket
        return;
    }
    while (m_socket && m_socket->bytesAvailable() > 0)
        if (!DeliverReceived(m_socket->read(ReceivePiece)))
            return;
    m_child.reset();
    DiscardSocket();
    Raise(TransportClosed);
}

void CTCPSock::ChildClosed()
{
    if (!Raise(TransportPeerClosed))
        return;
    m_child.reset();
    Raise(TransportListening);
}

int CTCPSock::Listen(int port, const QHostAddress& address)
{
    Close();
    m_server = new QTcpServer;
    m_server->setListenBacklogSize(5);
    if (!m_server->listen(address, quint16(port))) {
        switch (m_server->serverError()) {
        case QAbstractSocket::AddressInUseError:
        case QAbstractSocket::SocketAccessError:
        case QAbstractSocket::SocketAddressNotAvailableError:
        case QAbstractSocket::SocketResourceError:
        case QAbstractSocket::UnsupportedSocketOperationError:
            ShowText("Error creating socket.\n");
            break;
        default:
            ShowText("Error Listening to socket.\n");
        }
        DiscardSocket();
        return 0;
    }
    connect(m_server, &QTcpServer::newConnection, this, &CTCPSock::OnAccept);
    connect(m_server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError error) {
        ReportError(WinSockCodeOf(error, m_server->errorString()), " on Accept() in OnAccept()");
    });
    m_listening = true;
    Raise(TransportListening);
    return 1;
}

int CTCPSock::listeningPort() const
{
    return m_server ? m_server->serverPort() : 0;
}

void CTCPSock::OnAccept()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* peer = m_server->nextPendingConnection();
        m_child.reset(); // one peer at a time
        m_child.reset(new CTCPSock(this, peer));
        if (!Raise(TransportAccepted))
            return;
        if (m_child)
            m_child->OnSend(0);
    }
}

void CTCPSock::SetHold(bool hold)
{
    if (m_listening) {
        if (m_child)
            m_child->SetHold(hold);
        return;
    }
    m_hold = hold;
    OnReceive(0);
}

QByteArray CTCPSock::GetLocalAddress() const
{
    if (m_socket)
        return m_socket->localAddress().toString().toLatin1();
    if (m_server)
        return m_server->serverAddress().toString().toLatin1();
    return "0.0.0.0";
}

void CTCPSock::Close()
{
    m_child.reset();
    DiscardSocket();
    m_pending.reset();
}

void CTCPSock::ReportError(int code, const QByteArray& context)
{
    ShowText(WinSockErrorMessage(code, context));
}

void CTCPSock::ShowText(const QByteArray& text)
{
    if (m_showErrors)
        MessageBox::show(QString::fromLatin1(text), MessageBox::Ok, MessageBox::Warning);
}

bool CTCPSock::Raise(unsigned event, void* data)
{
    if (!m_callback)
        return true;
    QPointer<CTCPSock> self(this);
    m_callback(event, data, m_user);
    return !self.isNull();
}

bool CTCPSock::DeliverReceived(const QByteArray& bytes)
{
    QByteArray received = bytes;
    return Raise(TransportReceived, &received);
}
