#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>

#include "ItemStore.h"
#include "RequestParser.h"

// How the map server answers each request of the map-server protocol from
// the item store. Uploads are accepted only from the editor addresses;
// reads from anyone.
class RequestHandler
{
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

    RequestHandler(ItemStore& store, Options options);

    // The reply bytes for one request from a peer; accept is set for an
    // upload header the server takes (its data follow).
    QByteArray Answer(const RequestParser::Request& request, const QHostAddress& peer, bool* accept);
    // Stores the data of an accepted upload.
    bool StoreUpload(const RequestParser::Request& header, const QByteArray& data);

    bool IsEditor(const QHostAddress& peer) const;
    static bool ParseSubnet(const QString& text, QPair<QHostAddress, int>* out);

private:
    QByteArray answerList(const RequestParser::Request& request);
    bool knows(const RequestParser::Request& request) const;

    ItemStore& m_store;
    Options m_options;
};
