#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <memory>

#include "ItemStore.h"
#include "RequestHandler.h"
#include "RequestParser.h"
#include "ServingLimits.h"

class QTcpSocket;
class QTimer;

// One worker of the map server: the connections given to it, on its thread.
// Each connection with work is served a turn of a few requests at a time,
// in rotation with the others, and is not read while too many of its
// replies wait to be sent.
class ConnectionWorker : public QObject
{
    Q_OBJECT

public:
    ConnectionWorker(QString dbPath, RequestHandler::Options options, ServingLimits limits,
                     AddressCount& open);
    ~ConnectionWorker() override;

    // Opens the database; runs on the worker's thread.
    bool Open(QString* error);
    // Takes over an accepted connection from the peer, already counted in
    // the address count; runs on the worker's thread.
    void Adopt(qintptr descriptor, const QHostAddress& peer);

private:
    struct Client
    {
        QHostAddress peer;
        QTimer* idle = nullptr;
        RequestParser parser;
        RequestParser::Request upload; // the accepted header whose data come
    };

    void schedule(QTcpSocket* socket);
    void runTurns();
    // Serves some of the connection's requests; true when it has more.
    bool serveTurn(QTcpSocket* socket, Client& client);
    void drop(QTcpSocket* socket);

    QString m_dbPath;
    RequestHandler::Options m_options;
    ServingLimits m_limits;
    AddressCount& m_open;
    ItemStore m_store;
    std::unique_ptr<RequestHandler> m_handler;
    QHash<QTcpSocket*, Client> m_clients;
    QList<QTcpSocket*> m_ready; // connections waiting for a turn, in order
    bool m_turnsPosted = false;
};
