#include "ConnectionWorker.h"

#include <QTcpSocket>

ConnectionWorker::ConnectionWorker(QString dbPath, RequestHandler::Options options)
    : m_dbPath(std::move(dbPath)), m_options(std::move(options))
{
}

ConnectionWorker::~ConnectionWorker() = default;

bool ConnectionWorker::Open(QString* error)
{
    if (!m_store.Open(m_dbPath, error))
        return false;
    m_handler = std::make_unique<RequestHandler>(m_store, m_options);
    return true;
}

void ConnectionWorker::Adopt(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!m_handler || !socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_clients.insert(socket, {});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_clients.remove(socket);
        socket->deleteLater();
    });
    onReadyRead(socket);
}

void ConnectionWorker::onReadyRead(QTcpSocket* socket)
{
    auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    Client& client = *it;
    client.parser.Feed(socket->readAll());
    RequestParser::Request request;
    QByteArray out;
    while (client.parser.Next(request)) {
        if (request.kind == RequestParser::UploadData) {
            // The protocol has no reply to the data.
            if (!m_handler->StoreUpload(client.upload, request.data))
                qWarning("mapserver: could not store %s", client.upload.name.constData());
            continue;
        }
        bool accept = false;
        out += m_handler->Answer(request, socket->peerAddress(), &accept);
        if (accept) {
            client.upload = request;
            client.parser.AcceptData(request.length);
        }
    }
    if (!out.isEmpty())
        socket->write(out);
    if (client.parser.Failed()) {
        socket->write("\x01" "Bad request\n");
        socket->disconnectFromHost();
    }
}
