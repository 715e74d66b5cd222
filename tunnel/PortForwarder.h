#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
struct ssh_session_struct;
struct ssh_channel_struct;
struct ssh_event_struct;

// Listens on a local port and carries every connection to it through the
// secure shell connection to host:port as the server sees them.
class PortForwarder : public QObject
{
    Q_OBJECT

public:
    PortForwarder(ssh_session_struct* session, QByteArray host, quint16 port,
                  QObject* parent = nullptr);
    ~PortForwarder() override;

    // Listens on the loopback address; false with errorText when the port is taken.
    bool listen(quint16 localPort);
    QString errorText() const { return m_error; }
    quint16 localPort() const;

signals:
    // The secure shell connection is gone; nothing more can be carried.
    void sessionClosed();

private:
    struct Link
    {
        QTcpSocket* socket = nullptr;
        ssh_channel_struct* channel = nullptr;
    };

    void acceptConnections();
    void pumpSession();
    void sendToChannel(QTcpSocket* socket);
    void closeLink(QTcpSocket* socket);

    ssh_session_struct* m_session;
    ssh_event_struct* m_event;
    QByteArray m_host;
    quint16 m_port;
    std::unique_ptr<QTcpServer> m_server;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::map<QTcpSocket*, Link> m_links;
    QString m_error;
};
