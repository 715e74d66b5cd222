#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// The host's log service for session-lock records, on a free port that the
// client is pointed at for as long as the object lives: what arrives on it.
class LockLogService
{
public:
    LockLogService()
    {
        m_server.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { received += socket->readAll(); });
        });
        qputenv("BRINDLEPAX_LOCKLOGPORT", QByteArray::number(m_server.serverPort()));
    }
    ~LockLogService() { qunsetenv("BRINDLEPAX_LOCKLOGPORT"); }
    LockLogService(const LockLogService&) = delete;
    LockLogService& operator=(const LockLogService&) = delete;

    QByteArray received;

private:
    QTcpServer m_server;
};
