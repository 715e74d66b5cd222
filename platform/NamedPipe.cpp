/*
 * Carries NUL-terminated texts to a server over a local socket whose path both ends derive from
 * the same process id. The client frames each message and blocks until it is written. The server
 * gathers bytes per connection, splits them with takeMessages and emits one signal per message,
 * which needs a running event loop.
 */
#include "NamedPipe.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

QString NamedPipe::name(qint64 pid)
{
    // The user's runtime folder is the user's alone (mode 0700); empty when
    // there is none of the user's own.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/brindlepax%1").arg(pid);
}

bool NamedPipe::isOwnSocket(const QString& path)
{
    struct stat info {};
    // lstat does not follow a link, so a link to a socket fails the S_ISSOCK test.
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::geteuid();
}

QByteArrayList NamedPipe::takeMessages(QByteArray& pending)
{
    QByteArrayList messages;
    qsizetype start = 0;
    // From "ab", NUL, "cd", NUL, "e" this returns ab and cd and leaves e in pending; two NULs in a
    // row give an empty message.
    for (qsizetype end; (end = pending.indexOf('\0', start)) >= 0; start = end + 1)
        messages.append(pending.mid(start, qMin<qsizetype>(end - start, MaxMessage)));
    pending.remove(0, start);
    // Exactly 2048 bytes without a NUL still wait, as the NUL may come next; 2049 are cut.
    if (pending.size() > MaxMessage) {
        // No end in sight: the message so far is delivered cut, the rest of it dropped.
        messages.append(pending.left(MaxMessage));
        pending.clear();
    }
    return messages;
}

QByteArray NamedPipe::frame(const QByteArray& message)
{
    // Stopping at an embedded NUL keeps one call to one message. The result is at most 2049 bytes,
    // NUL included.
    QByteArray bytes = message.left(MaxMessage);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    bytes.append('\0');
    return bytes;
}

NamedPipeServer::NamedPipeServer(QObject* parent) : QObject(parent) {}

NamedPipeServer::~NamedPipeServer() = default;

bool NamedPipeServer::listen(qint64 pid)
{
    close();
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString pipe = NamedPipe::name(pid);
    if (pipe.isEmpty()) {
        m_error = QStringLiteral("There is no private runtime folder for the status pipe");
        m_server.reset();
        return false;
    }
    // A socket file left behind by a crashed process would make listen fail.
    QLocalServer::removeServer(pipe);
    if (!m_server->listen(pipe)) {
        m_error = m_server->errorString();
        m_server.reset();
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &NamedPipeServer::acceptClients);
    return true;
}

void NamedPipeServer::close()
{
    if (!m_server)
        return;
    m_server->close();
    m_server.reset();
}

bool NamedPipeServer::isListening() const
{
    return m_server && m_server->isListening();
}

void NamedPipeServer::acceptClients()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The socket starts as a child of the QLocalServer; with this parent it outlives close(),
        // which deletes the server.
        socket->setParent(this);
        ++m_clients;
        // One buffer per connection, shared by both lambdas, so that partial messages of different
        // helpers never mix.
        auto pending = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, pending] {
            pending->append(socket->readAll());
            for (const QByteArray& message : NamedPipe::takeMessages(*pending))
                emit messageReceived(message);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, pending] {
            pending->append(socket->readAll());
            for (const QByteArray& message : NamedPipe::takeMessages(*pending))
                emit messageReceived(message);
            // A last text without its NUL is still reported.
            if (!pending->isEmpty())
                emit messageReceived(pending->left(NamedPipe::MaxMessage));
            pending->clear();
            // Deletion is deferred because the socket is still emitting the signal that runs this
            // code.
            socket->deleteLater();
            --m_clients;
            emit clientDisconnected();
        });
    }
}

NamedPipeClient::NamedPipeClient() : m_socket(std::make_unique<QLocalSocket>()) {}

NamedPipeClient::~NamedPipeClient()
{
    // Gives bytes already written up to a second to leave before the socket is destroyed.
    if (m_socket->state() == QLocalSocket::ConnectedState) {
        m_socket->flush();
        m_socket->disconnectFromServer();
        if (m_socket->state() != QLocalSocket::UnconnectedState)
            m_socket->waitForDisconnected(1000);
    }
}

bool NamedPipeClient::connectTo(qint64 pid, int timeoutMs)
{
    // Only a socket of this user's own is the client's pipe.
    const QString pipe = NamedPipe::name(pid);
    if (!NamedPipe::isOwnSocket(pipe))
        return false;
    m_socket->connectToServer(pipe);
    return m_socket->waitForConnected(timeoutMs);
}

bool NamedPipeClient::send(const QByteArray& message)
{
    if (!isConnected())
        return false;
    const QByteArray bytes = NamedPipe::frame(message);
    if (m_socket->write(bytes) != bytes.size())
        return false;
    // The five seconds apply to each wait, not to the whole message.
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(5000))
            return false;
    return true;
}

bool NamedPipeClient::isConnected() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}
