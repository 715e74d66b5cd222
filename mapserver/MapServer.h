#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <vector>

#include "RequestHandler.h"
#include "ServingLimits.h"

class QThread;
class ConnectionWorker;

// The map server on the network: accepts connections and hands each to one
// of its workers, each a thread with its own event loop and its own
// connection to the database, so that a slow or silent client holds up
// nobody and several clients are served at once. An address that already
// has its limit of connections is refused.
class MapServer : public QTcpServer
{
    Q_OBJECT

public:
    MapServer(QString dbPath, RequestHandler::Options options, int workers, ServingLimits limits = {},
              QObject* parent = nullptr);
    ~MapServer() override;

    // Opens every worker's database; the error text when one fails.
    bool Open(QString* error);
    bool Listen(const QHostAddress& address, quint16 port) { return listen(address, port); }
    quint16 Port() const { return serverPort(); }
    QString ErrorString() const { return errorString(); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QString m_dbPath;
    AddressCount m_open;
    std::vector<QThread*> m_threads;
    std::vector<ConnectionWorker*> m_workers;
    size_t m_next = 0;
};
