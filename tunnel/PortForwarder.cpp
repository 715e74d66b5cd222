/*
 * Relays bytes between loopback TCP connections and channels of one libssh session, driven by Qt's
 * event loop. acceptConnections pairs a socket with a channel in m_links, sendToChannel moves
 * socket data out, pumpSession moves channel data back, and closeLink ends a pair from either
 * side. The session is borrowed: it must be connected before construction and must outlive this
 * object.
 */
#include "PortForwarder.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <libssh/libssh.h>

PortForwarder::PortForwarder(ssh_session session, QByteArray host, quint16 port, QObject* parent)
    : QObject(parent), m_session(session), m_event(ssh_event_new()), m_host(std::move(host)),
      m_port(port)
{
    ssh_event_add_session(m_event, m_session);
    m_notifier = std::make_unique<QSocketNotifier>(qintptr(ssh_get_fd(m_session)),
                                                   QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PortForwarder::pumpSession);
}

PortForwarder::~PortForwarder()
{
    // Channels belong to the session and are freed while it and the event still exist.
    while (!m_links.empty())
        closeLink(m_links.begin()->first);
    ssh_event_remove_session(m_event, m_session);
    ssh_event_free(m_event);
}

bool PortForwarder::listen(quint16 localPort)
{
    m_server = std::make_unique<QTcpServer>();
    if (!m_server->listen(QHostAddress::LocalHost, localPort)) {
        m_error = QStringLiteral("Local port %1 cannot be used: %2")
                      .arg(localPort)
                      .arg(m_server->errorString());
        return false;
    }
    connect(m_server.get(), &QTcpServer::newConnection, this, &PortForwarder::acceptConnections);
    return true;
}

quint16 PortForwarder::localPort() const
{
    // After listen(0) this is the port the system picked; it is 0 until listening succeeds.
    return m_server ? m_server->serverPort() : 0;
}

void PortForwarder::acceptConnections()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        ssh_channel channel = ssh_channel_new(m_session);
        if (!channel
            || ssh_channel_open_forward(channel, m_host.constData(), m_port,
                                        socket->peerAddress().toString().toUtf8().constData(),
                                        socket->peerPort())
                   != SSH_OK) {
            qWarning("forwarding to %s:%u refused: %s", m_host.constData(), m_port,
                     ssh_get_error(m_session));
            if (channel)
                ssh_channel_free(channel);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_links[socket] = Link{socket, channel};
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { sendToChannel(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { closeLink(socket); });
        // Bytes that arrived before readyRead was connected may raise no further signal, so they
        // are fetched here.
        sendToChannel(socket);
    }
    // The libssh calls above may have taken packets for other channels off the descriptor. The
    // notifier stays silent about those, so they are delivered here.
    pumpSession();
}

void PortForwarder::sendToChannel(QTcpSocket* socket)
{
    const auto it = m_links.find(socket);
    if (it == m_links.end())
        return;
    const QByteArray data = socket->readAll();
    if (!data.isEmpty() && ssh_channel_write(it->second.channel, data.constData(), uint32_t(data.size()))
                               != int(data.size()))
        closeLink(socket);
    pumpSession();
}

void PortForwarder::pumpSession()
{
    ssh_event_dopoll(m_event, 0);
    char buffer[16384];
    for (auto it = m_links.begin(); it != m_links.end();) {
        // The iterator moves on before the link is used, because closeLink erases the link's map
        // entry.
        Link& link = (it++)->second;
        int n;
        while ((n = ssh_channel_read_nonblocking(link.channel, buffer, sizeof buffer, 0)) > 0)
            link.socket->write(buffer, n);
        // A plain 0 from the read means no data for now, so the link stays unless its channel has
        // ended.
        if (n == SSH_ERROR || ssh_channel_is_eof(link.channel) || ssh_channel_is_closed(link.channel)) {
            link.socket->flush();
            closeLink(link.socket);
        }
    }
    if (!ssh_is_connected(m_session)) {
        // A descriptor at end of file stays readable, so an enabled notifier would fire without
        // pause.
        m_notifier->setEnabled(false);
        emit sessionClosed();
    }
}

void PortForwarder::closeLink(QTcpSocket* socket)
{
    const auto it = m_links.find(socket);
    if (it == m_links.end())
        return;
    ssh_channel channel = it->second.channel;
    // Erased first, so that a second call for this socket finds nothing and the channel is freed
    // once.
    m_links.erase(it);
    if (ssh_channel_is_open(channel)) {
        ssh_channel_send_eof(channel);
        ssh_channel_close(channel);
    }
    ssh_channel_free(channel);
    // Cut before disconnectFromHost, which can emit disconnected at once and lead back here.
    socket->disconnect(this);
    socket->disconnectFromHost();
    socket->deleteLater();
}
