#pragma once

// Peers for the map-server tests: the real mapserver program, a relay that
// records what the client sends to it, and a scripted server that answers
// from a script and records what it got. The relay and the scripted server
// run on threads of their own, since the client blocks while it waits.

#include <QByteArray>
#include <QByteArrayList>
#include <QHostAddress>
#include <QMutex>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <future>
#include <functional>
#include <thread>
#include <vector>

inline const QHostAddress kPeerAddress(QStringLiteral("127.0.0.2"));

// mapserver on 127.0.0.2 and a free port, with its database in a folder of
// its own, seeded from files.
class RunningMapServer
{
public:
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;

    QString Program() const { return QStringLiteral(BP_BINARY_DIR "/bin/mapserver"); }
    QString Db() const { return dir.filePath(QStringLiteral("items.sqlite")); }

    // Writes a seed file below the seed folder (maps/..., images/...).
    void Seed(const QString& relative, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("seed/") + relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // Runs "mapserver --db DB import seed"; its output.
    QByteArray Import()
    {
        QProcess p;
        p.start(Program(), {QStringLiteral("--db"), Db(), QStringLiteral("import"),
                            dir.filePath(QStringLiteral("seed"))});
        p.waitForFinished(10000);
        return p.readAllStandardOutput() + p.readAllStandardError();
    }
    bool Start(const QStringList& extra = {})
    {
        process.start(Program(), QStringList{QStringLiteral("--db"), Db(), QStringLiteral("--listen"),
                                             QStringLiteral("127.0.0.2:0")} + extra);
        if (!process.waitForStarted(5000))
            return false;
        while (!process.canReadLine())
            if (!process.waitForReadyRead(5000))
                return false;
        const QByteArray line = process.readLine().trimmed();
        port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        return port != 0;
    }
    ~RunningMapServer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

// A listener that hands out the descriptors of accepted connections.
class DescriptorServer : public QTcpServer
{
public:
    QList<qintptr> accepted;

protected:
    void incomingConnection(qintptr descriptor) override { accepted.append(descriptor); }
};

// A thread that accepts connections on 127.0.0.2 and runs serve() for each
// on a thread of its own.
class PeerThread
{
public:
    ~PeerThread() { Stop(); }

    // Listens on a free port and returns it once the thread accepts.
    quint16 Start(std::function<void(QTcpSocket&, const std::atomic<bool>&)> serve)
    {
        std::promise<quint16> bound;
        std::future<quint16> port = bound.get_future();
        m_thread = std::thread([this, serve, &bound] {
            DescriptorServer listener;
            listener.listen(kPeerAddress, 0);
            bound.set_value(listener.serverPort());
            while (!m_stop) {
                listener.waitForNewConnection(20);
                while (!listener.accepted.isEmpty()) {
                    const qintptr descriptor = listener.accepted.takeFirst();
                    m_workers.emplace_back([this, serve, descriptor] {
                        QTcpSocket socket;
                        socket.setSocketDescriptor(descriptor);
                        serve(socket, m_stop);
                        socket.abort();
                    });
                }
            }
            for (std::thread& worker : m_workers)
                worker.join();
        });
        return port.get();
    }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
    std::vector<std::thread> m_workers;
    std::atomic<bool> m_stop{false};
};

// Forwards every connection to the real server and records, per connection,
// the bytes the client sent.
class RecordingRelay
{
public:
    ~RecordingRelay() { m_peer.Stop(); }
    quint16 Start(quint16 upstreamPort)
    {
        return m_peer.Start([this, upstreamPort](QTcpSocket& client, const std::atomic<bool>& stop) {
            QTcpSocket upstream;
            upstream.connectToHost(kPeerAddress, upstreamPort);
            if (!upstream.waitForConnected(5000))
                return;
            int index;
            {
                QMutexLocker lock(&m_mutex);
                index = int(m_sent.size());
                m_sent.append(QByteArray());
            }
            while (!stop && client.state() == QAbstractSocket::ConnectedState &&
                   upstream.state() == QAbstractSocket::ConnectedState) {
                client.waitForReadyRead(2);
                const QByteArray fromClient = client.readAll();
                if (!fromClient.isEmpty()) {
                    {
                        QMutexLocker lock(&m_mutex);
                        m_sent[index] += fromClient;
                    }
                    upstream.write(fromClient);
                    upstream.waitForBytesWritten(1000);
                }
                upstream.waitForReadyRead(2);
                const QByteArray fromServer = upstream.readAll();
                if (!fromServer.isEmpty()) {
                    client.write(fromServer);
                    client.waitForBytesWritten(1000);
                }
            }
        });
    }
    // Everything the client sent, all connections together, and then forgets it.
    QByteArray TakeSent()
    {
        QMutexLocker lock(&m_mutex);
        const QByteArray all = m_sent.join();
        for (QByteArray& s : m_sent)
            s.clear();
        return all;
    }
    int Connections()
    {
        QMutexLocker lock(&m_mutex);
        return int(m_sent.size());
    }

private:
    PeerThread m_peer;
    QMutex m_mutex;
    QByteArrayList m_sent;
};

// One step of a scripted connection.
struct ScriptStep
{
    enum Kind { Expect, Send, Close, Silent } kind;
    QByteArray bytes;  // Send: what to send
    int count = 0;     // Expect: bytes to read; Silent: milliseconds
};
inline ScriptStep Expect(int count) { return {ScriptStep::Expect, {}, count}; }
inline ScriptStep ExpectOf(const QByteArray& bytes) { return Expect(int(bytes.size())); }
inline ScriptStep Reply(QByteArray bytes) { return {ScriptStep::Send, std::move(bytes), 0}; }
inline ScriptStep Drop() { return {ScriptStep::Close, {}, 0}; }
inline ScriptStep Silence(int ms) { return {ScriptStep::Silent, {}, ms}; }

// Answers connection n with script n; records what each connection got. A
// connection beyond the scripts is closed at once.
class ScriptedServer
{
public:
    explicit ScriptedServer(QList<QList<ScriptStep>> scripts) : m_scripts(std::move(scripts)) {}
    ~ScriptedServer() { m_peer.Stop(); }

    quint16 Start()
    {
        return m_peer.Start([this](QTcpSocket& socket, const std::atomic<bool>& stop) {
            int index;
            {
                QMutexLocker lock(&m_mutex);
                index = int(m_got.size());
                m_got.append(QByteArray());
            }
            if (index >= m_scripts.size())
                return;
            for (const ScriptStep& step : m_scripts[index]) {
                switch (step.kind) {
                case ScriptStep::Expect: {
                    QByteArray got;
                    while (!stop && got.size() < step.count &&
                           socket.state() == QAbstractSocket::ConnectedState) {
                        if (socket.bytesAvailable() == 0)
                            socket.waitForReadyRead(10);
                        got += socket.read(step.count - got.size());
                    }
                    QMutexLocker lock(&m_mutex);
                    m_got[index] += got;
                    break;
                }
                case ScriptStep::Send:
                    socket.write(step.bytes);
                    socket.waitForBytesWritten(1000);
                    break;
                case ScriptStep::Close:
                    socket.disconnectFromHost();
                    if (socket.state() != QAbstractSocket::UnconnectedState)
                        socket.waitForDisconnected(1000);
                    return;
                case ScriptStep::Silent:
                    for (int waited = 0; !stop && waited < step.count &&
                                         socket.state() == QAbstractSocket::ConnectedState;
                         waited += 10) {
                        socket.waitForReadyRead(10);
                        const QByteArray more = socket.readAll();
                        QMutexLocker lock(&m_mutex);
                        m_got[index] += more;
                    }
                    break;
                }
            }
            // Keep the connection until the client closes it.
            while (!stop && socket.state() == QAbstractSocket::ConnectedState) {
                socket.waitForReadyRead(10);
                const QByteArray more = socket.readAll();
                QMutexLocker lock(&m_mutex);
                m_got[index] += more;
            }
        });
    }
    QByteArrayList Got()
    {
        QMutexLocker lock(&m_mutex);
        return m_got;
    }

private:
    PeerThread m_peer;
    QList<QList<ScriptStep>> m_scripts;
    QMutex m_mutex;
    QByteArrayList m_got;
};
