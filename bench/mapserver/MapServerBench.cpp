// Item requests per second that mapserver answers for 16 concurrent clients
// on loopback (a 20 kB map), beside a raw loopback echo of the same request
// and reply bytes measured in the same run; the ratio is mapserver / echo.
#include "ItemStore.h"
#include "MapServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

constexpr int kClients = 16;
constexpr int kRequestsPerClient = 400;
constexpr int kMapBytes = 20 * 1024;
const QHostAddress kAddress(QStringLiteral("127.0.0.2"));
const QByteArray kRequest = "Get\nbench/map\n";

QByteArray MapBytes()
{
    QByteArray map(kMapBytes, '\0');
    for (int i = 0; i < kMapBytes; ++i)
        map[i] = char(i * 7);
    return map;
}

QByteArray Reply()
{
    char length[4];
    qToBigEndian(std::uint32_t(kMapBytes), length);
    return QByteArray(1, '\0') + QByteArray(length, 4) + MapBytes();
}

// mapserver's classes on a thread with its own event loop.
class ServerThread : public QThread
{
public:
    explicit ServerThread(QString db) : m_db(std::move(db)) {}
    quint16 port() { return m_port.get_future().get(); }

protected:
    void run() override
    {
        QString error;
        {
            ItemStore store;
            store.Open(m_db, &error);
            store.Put(1, "bench/map", MapBytes());
        }
        MapServer server(m_db, {}, qBound(1, QThread::idealThreadCount(), 8));
        server.Open(&error);
        server.Listen(kAddress, 0);
        m_port.set_value(server.Port());
        exec();
    }

private:
    QString m_db;
    std::promise<quint16> m_port;
};

// A listener that hands out the descriptors of accepted connections.
class DescriptorServer : public QTcpServer
{
public:
    QList<qintptr> accepted;

protected:
    void incomingConnection(qintptr descriptor) override { accepted.append(descriptor); }
};

// A raw echo: reads one request, writes the reply bytes, a thread per client.
class EchoServer
{
public:
    quint16 Start()
    {
        std::promise<quint16> bound;
        auto port = bound.get_future();
        m_thread = std::thread([this, &bound] {
            DescriptorServer listener;
            listener.listen(kAddress, 0);
            bound.set_value(listener.serverPort());
            const QByteArray reply = Reply();
            while (!m_stop) {
                listener.waitForNewConnection(20);
                while (!listener.accepted.isEmpty()) {
                const qintptr fd = listener.accepted.takeFirst();
                m_workers.emplace_back([this, fd, reply] {
                    QTcpSocket socket;
                    socket.setSocketDescriptor(fd);
                    QByteArray got;
                    while (!m_stop && socket.state() == QAbstractSocket::ConnectedState) {
                        if (!socket.waitForReadyRead(50))
                            continue;
                        got += socket.readAll();
                        while (got.size() >= kRequest.size()) {
                            got.remove(0, kRequest.size());
                            socket.write(reply);
                        }
                        socket.flush();
                    }
                });
                }
            }
        });
        return port.get();
    }
    ~EchoServer()
    {
        m_stop = true;
        m_thread.join();
        for (auto& w : m_workers)
            w.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::thread> m_workers;
};

// Requests per second from kClients clients, each waiting for every reply.
double RequestRate(quint16 port)
{
    const qsizetype replySize = Reply().size();
    std::atomic<int> failures{0};
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&] {
            QTcpSocket socket;
            socket.connectToHost(kAddress, port);
            if (!socket.waitForConnected(5000)) {
                ++failures;
                return;
            }
            socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
            for (int i = 0; i < kRequestsPerClient; ++i) {
                socket.write(kRequest);
                qsizetype got = 0;
                while (got < replySize) {
                    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(5000)) {
                        ++failures;
                        return;
                    }
                    got += socket.read(replySize - got).size();
                }
            }
        });
    }
    for (auto& t : clients)
        t.join();
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (failures)
        std::fprintf(stderr, "%d clients failed on port %u\n", int(failures), unsigned(port));
    return failures ? 0 : kClients * kRequestsPerClient / seconds;
}

void BM_ItemRequests16Clients(benchmark::State& state)
{
    QTemporaryDir dir;
    ServerThread server(dir.filePath(QStringLiteral("bench.sqlite")));
    server.start();
    const quint16 serverPort = server.port();
    EchoServer echo;
    const quint16 echoPort = echo.Start();
    double served = 0, echoed = 0;
    for (auto _ : state) {
        served = RequestRate(serverPort);
        echoed = RequestRate(echoPort);
    }
    server.quit();
    server.wait();
    if (served == 0 || echoed == 0) {
        state.SkipWithError("a client failed");
        return;
    }
    state.counters["mapserver_req_per_s"] = served;
    state.counters["echo_req_per_s"] = echoed;
    state.counters["ratio"] = served / echoed;
    std::printf("mapserver %.0f requests/s, raw echo %.0f requests/s, ratio %.2f\n", served, echoed,
                served / echoed);
}
BENCHMARK(BM_ItemRequests16Clients)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
