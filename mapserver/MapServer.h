#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>

#include "ItemStore.h"
#include "RequestParser.h"

class QTcpServer;
class QTcpSocket;

// The map server: answers every request of the map-server protocol from the
// item store, on one event loop (a slow or silent client holds up nobody).
// Uploads are accepted only from the editor addresses; reads from anyone.
class MapServer : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // The protocol version it reports: 7, 6, or 2 for an old server that
        // knows neither "Version" nor the window-id forms.
        int protocolVersion = 7;
        // Addresses (or subnets "a.b.c.d/n") that may upload; loopback when
        // empty.
        QList<QPair<QHostAddress, int>> editors;
    };

    MapServer(ItemStore& store, Options options, QObject* parent = nullptr);
    ~MapServer() override;

    bool Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const;
    QString ErrorString() const;

    // The reply bytes for one request from a peer; accept is set for an
    // upload header the server takes (its data follow).
    QByteArray Answer(const RequestParser::Request& request, const QHostAddress& peer, bool* accept);

    bool IsEditor(const QHostAddress& peer) const;
    static bool ParseSubnet(const QString& text, QPair<QHostAddress, int>* out);

private:
    struct Client
    {
        RequestParser parser;
        RequestParser::Request upload; // the accepted header whose data come
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    QByteArray answerList(const RequestParser::Request& request);
    bool knows(const RequestParser::Request& request) const;

    ItemStore& m_store;
    Options m_options;
    QTcpServer* m_server;
    QHash<QTcpSocket*, Client> m_clients;
};
