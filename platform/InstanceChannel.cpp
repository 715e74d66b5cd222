/*
 * Passes messages between program instances over local sockets, as frames of a 12-byte
 * little-endian head and the data, each answered by one byte once handled. listen() makes the
 * socket and registers the channel; incoming bytes gather per socket in m_pending until a frame is
 * whole, then received() is emitted. send() emits directly on a channel of its own thread, and
 * otherwise connects, writes and waits for the answer. The registry is shared by the threads of
 * the process and guarded by registryMutex.
 */
#include "InstanceChannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

constexpr int kFrameHead = 12; // sender, code, length
constexpr char kHandled = 1;

QString serverName(std::uint32_t id)
{
    // Within the shared scope, as the shared blocks are.
    const QString scope = qEnvironmentVariable("BRINDLEPAX_SHARED_SCOPE");
    return QStringLiteral("brindlepax-%1-%2instance-%3")
        .arg(qulonglong(getuid()))
        .arg(scope.isEmpty() ? QString() : scope + '-')
        .arg(id);
}

// The channels of this process: a message to one of them on the sending
// thread is handled at once, as a window of the same thread would be.
QMutex registryMutex;
QHash<std::uint32_t, InstanceChannel*>& registry()
{
    static QHash<std::uint32_t, InstanceChannel*> channels;
    return channels;
}

InstanceChannel* localChannel(std::uint32_t id)
{
    QMutexLocker lock(&registryMutex);
    InstanceChannel* channel = registry().value(id);
    return channel && channel->thread() == QThread::currentThread() ? channel : nullptr;
}

// The process id sits above a sequence number from 1 to 255, so the low byte is never 0: the first
// id of process 1000 is 1000 * 256 + 1 = 256001. isAlive() undoes the shift.
std::uint32_t freshId()
{
    static std::atomic<std::uint32_t> sequence{0};
    const std::uint32_t seq = (sequence++ % 255) + 1;
    return (std::uint32_t(QCoreApplication::applicationPid()) << 8) | seq;
}

void putLe32(QByteArray& out, std::uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel()
{
    QMutexLocker lock(&registryMutex);
    registry().remove(m_id);
}

bool InstanceChannel::listen()
{
    if (m_server)
        return true;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    for (int attempt = 0; attempt < 255; ++attempt) {
        const std::uint32_t id = freshId();
        // A socket file left by a process that ended without cleaning up would make listen() fail.
        QLocalServer::removeServer(serverName(id));
        if (server->listen(serverName(id))) {
            m_id = id;
            m_server = server;
            {
                QMutexLocker lock(&registryMutex);
                registry().insert(id, this);
            }
            connect(server, &QLocalServer::newConnection, this, &InstanceChannel::onNewConnection);
            return true;
        }
    }
    delete server;
    return false;
}

void InstanceChannel::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        m_pending.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected may raise no further signal, so they are
        // read now.
        onReadyRead(socket);
    }
}

void InstanceChannel::onReadyRead(QLocalSocket* socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    it->append(socket->readAll());
    while (it->size() >= kFrameHead) {
        const char* p = it->constData();
        const std::uint32_t length = qFromLittleEndian<std::uint32_t>(p + 8);
        // The frame is incomplete, and its bytes stay in m_pending until more arrive. With 5 data
        // bytes a frame takes 17.
        if (qint64(it->size()) - kFrameHead < qint64(length))
            return;
        const std::uint32_t sender = qFromLittleEndian<std::uint32_t>(p);
        const int code = int(qFromLittleEndian<std::uint32_t>(p + 4));
        const QByteArray data = it->mid(kFrameHead, qsizetype(length));
        // Removed before the signal, so that a handler which gets back here through send() does
        // not meet the same frame again.
        it->remove(0, kFrameHead + qsizetype(length));
        emit received(sender, code, data);
        socket->write(&kHandled, 1);
        socket->flush();
        // The handlers may have changed m_pending or dropped this socket, so the old iterator
        // cannot be used.
        it = m_pending.find(socket);
        if (it == m_pending.end())
            return;
    }
}

void InstanceChannel::serveIncoming()
{
    if (!m_server)
        return;
    m_server->waitForNewConnection(0);
    if (m_server->hasPendingConnections())
        onNewConnection();
    // keys() is a copy, which lets handlers change m_pending during the loop; contains() skips
    // sockets that have gone since.
    for (QLocalSocket* socket : m_pending.keys())
        if (m_pending.contains(socket) && socket->waitForReadyRead(0))
            onReadyRead(socket);
}

bool InstanceChannel::send(std::uint32_t target, int code, const QByteArray& data, int timeoutMs)
{
    if (InstanceChannel* local = localChannel(target)) {
        emit local->received(m_id, code, data);
        return true;
    }
    QLocalSocket socket;
    socket.connectToServer(serverName(target));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray frame;
    putLe32(frame, m_id);
    putLe32(frame, std::uint32_t(code));
    putLe32(frame, std::uint32_t(data.size()));
    frame += data;
    socket.write(frame);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Connecting and writing each had timeoutMs of their own; the wait for the answer starts a
    // fresh count. After a timeout the receiver may still handle the message.
    QElapsedTimer clock;
    clock.start();
    while (socket.bytesAvailable() < 1) {
        if (clock.elapsed() > timeoutMs || socket.state() != QLocalSocket::ConnectedState)
            return false;
        // Short waits alternate with serving: when two instances send to each other, each must
        // handle the other's message before its own is answered.
        if (!socket.waitForReadyRead(5))
            serveIncoming();
    }
    char handled = 0;
    socket.read(&handled, 1);
    socket.disconnectFromServer();
    return handled == kHandled;
}

bool InstanceChannel::isAlive(std::uint32_t id)
{
    if (id == 0)
        return false;
    // The id carries the process id; the socket file exists while the
    // channel listens.
    const pid_t pid = pid_t(id >> 8);
    // Signal 0 only tests for the process, and EPERM means it exists under another user. The
    // socket file is checked too, since a process id can be reused.
    const bool running = kill(pid, 0) == 0 || errno == EPERM;
    return running && QFileInfo::exists(QDir(QDir::tempPath()).filePath(serverName(id)));
}
