#pragma once

#include <QHash>
#include <QObject>
#include <memory>

#include "ItemStore.h"
#include "RequestHandler.h"
#include "RequestParser.h"

class QTcpSocket;

// One worker of the map server: the connections given to it, on its thread.
class ConnectionWorker : public QObject
{
    Q_OBJECT

public:
    ConnectionWorker(QString dbPath, RequestHandler::Options options);
    ~ConnectionWorker() override;

    // Opens the database; runs on the worker's thread.
    bool Open(QString* error);
    // Takes over an accepted connection; runs on the worker's thread.
    void Adopt(qintptr descriptor);

private:
    struct Client
    {
        RequestParser parser;
        RequestParser::Request upload; // the accepted header whose data come
    };

    void onReadyRead(QTcpSocket* socket);

    QString m_dbPath;
    RequestHandler::Options m_options;
    ItemStore m_store;
    std::unique_ptr<RequestHandler> m_handler;
    QHash<QTcpSocket*, Client> m_clients;
};
