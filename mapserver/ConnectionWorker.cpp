#include "ConnectionWorker.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// Bytes taken from a connection at a time, and so the most the socket
// holds unread.
constexpr qint64 kReadChunk = 64 * 1024;
// A turn ends after this many requests or this many reads.
constexpr int kTurnRequests = 16;
constexpr int kTurnReads = 16;

} // namespace

ConnectionWorker::ConnectionWorker(QString dbPath, RequestHandler::Options options, ServingLimits limits,
                                   AddressCount& open)
    : m_dbPath(std::move(dbPath)), m_options(std::move(options)), m_limits(limits), m_open(open)
{
}

ConnectionWorker::~ConnectionWorker()
{
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        m_open.Remove(it->peer);
}

bool ConnectionWorker::Open(QString* error)
{
    if (!m_store.Open(m_dbPath, error))
        return false;
    m_handler = std::make_unique<RequestHandler>(m_store, m_options);
    return true;
}

void ConnectionWorker::Adopt(qintptr descriptor, const QHostAddress& peer)
{
    auto* socket = new QTcpSocket(this);
    if (!m_handler || !socket->setSocketDescriptor(descriptor)) {
        m_open.Remove(peer);
        delete socket;
        return;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Unread bytes stay in the peer's send window, not in our memory.
    socket->setReadBufferSize(kReadChunk);
    Client client;
    client.peer = peer;
    client.idle = new QTimer(socket);
    client.idle->setSingleShot(true);
    client.idle->setInterval(m_limits.idleSeconds * 1000);
    client.idle->start();
    connect(client.idle, &QTimer::timeout, socket, [this, socket, peer] {
        qWarning("mapserver: closing the idle connection of %s", qPrintable(peer.toString()));
        socket->abort();
        drop(socket);
    });
    m_clients.insert(socket, client);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { schedule(socket); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { schedule(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
    schedule(socket);
}

void ConnectionWorker::drop(QTcpSocket* socket)
{
    const auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    m_open.Remove(it->peer);
    m_clients.erase(it);
    m_ready.removeAll(socket);
    socket->deleteLater();
}

void ConnectionWorker::schedule(QTcpSocket* socket)
{
    const auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    it->idle->start();
    if (!m_ready.contains(socket))
        m_ready.append(socket);
    if (!m_turnsPosted) {
        m_turnsPosted = true;
        QMetaObject::invokeMethod(this, &ConnectionWorker::runTurns, Qt::QueuedConnection);
    }
}

void ConnectionWorker::runTurns()
{
    m_turnsPosted = false;
    // One turn for each connection waiting now; the event loop runs before
    // the next round, so new requests and other sockets get their turns.
    QList<QTcpSocket*> round;
    round.swap(m_ready);
    for (QTcpSocket* socket : round) {
        const auto it = m_clients.find(socket);
        if (it != m_clients.end() && serveTurn(socket, *it))
            schedule(socket);
    }
}

bool ConnectionWorker::serveTurn(QTcpSocket* socket, Client& client)
{
    RequestParser::Request request;
    int served = 0, reads = 0;
    while (socket->bytesToWrite() <= m_limits.maxQueuedBytes) {
        if (!client.parser.Next(request)) {
            if (client.parser.Failed()) {
                socket->write("\x01" "Bad request\n");
                socket->disconnectFromHost();
                return false;
            }
            if (socket->bytesAvailable() == 0)
                return false;
            if (reads++ == kTurnReads)
                return true;
            client.parser.Feed(socket->read(kReadChunk));
            continue;
        }
        if (request.kind == RequestParser::UploadData) {
            // The protocol has no reply to the data.
            if (!m_handler->StoreUpload(client.upload, request.data))
                qWarning("mapserver: could not store %s", client.upload.name.constData());
        } else {
            bool accept = false;
            socket->write(m_handler->Answer(request, client.peer, &accept));
            if (accept) {
                client.upload = request;
                client.parser.AcceptData(request.length);
            }
        }
        if (++served == kTurnRequests)
            return true;
    }
    // Reading goes on when the peer has taken its replies (bytesWritten).
    return false;
}
