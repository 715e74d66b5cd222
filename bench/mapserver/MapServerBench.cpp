// Item requests per second that mapserver answers for 16 concurrent clients
// on loopback (a 20 kB map), beside a raw loopback echo of the same request
// and reply bytes measured in the same run; the ratio is mapserver / echo.
// Then the same 16 clients while a hostile client pipelines requests and
// never reads (goal: within 10% of the rate without it), and 64 clients
// mixing reads and uploads (goal: every item whole at the end).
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
#include <cstring>
#include <future>
#include <random>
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
    // The pattern wraps at 256: byte 40 is 280 - 256 = 24. As 7 is odd, all 256 values occur
    // before it repeats.
    QByteArray map(kMapBytes, '\0');
    for (int i = 0; i < kMapBytes; ++i)
        map[i] = char(i * 7);
    return map;
}

QByteArray Reply()
{
    // A zero status byte, the length as four big-endian bytes, then the map: 1 + 4 + 20,480 =
    // 20,485 bytes. RequestRate counts to this size on both servers, so mapserver's reply to the
    // request must be just as long.
    char length[4];
    qToBigEndian(std::uint32_t(kMapBytes), length);
    return QByteArray(1, '\0') + QByteArray(length, 4) + MapBytes();
}

// mapserver's classes on a thread with its own event loop.
class ServerThread : public QThread
{
public:
    explicit ServerThread(QString db) : m_db(std::move(db)) {}
    // Blocks until run() has published the port. A promise gives out its future only once, so call
    // this once per thread object.
    quint16 port() { return m_port.get_future().get(); }

protected:
    void run() override
    {
        QString error;
        {
            // The inner scope closes this store before the server opens the same database.
            ItemStore store;
            store.Open(m_db, &error);
            store.Put(1, "bench/map", MapBytes());
        }
        // The last argument is held between 1 and 8: a machine with 4 threads gives 4, one with 32
        // gives 8.
        MapServer server(m_db, {}, qBound(1, QThread::idealThreadCount(), 8));
        server.Open(&error);
        // Port 0 lets the system choose a free one, so runs do not collide. The number is known
        // only after this call, hence it is published afterwards.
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
    // The default implementation would create the socket here, in the listener's thread. Keeping
    // the bare descriptor lets each worker create its own socket, as a QTcpSocket must be used in
    // the thread it belongs to.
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
                // The short timeout brings the loop back to check m_stop even when nobody
                // connects.
                listener.waitForNewConnection(20);
                while (!listener.accepted.isEmpty()) {
                const qintptr fd = listener.accepted.takeFirst();
                // Descriptor and reply are captured by value, because the worker outlives this
                // pass of the loop. Only the listener thread adds to m_workers while it runs.
                m_workers.emplace_back([this, fd, reply] {
                    QTcpSocket socket;
                    socket.setSocketDescriptor(fd);
                    QByteArray got;
                    while (!m_stop && socket.state() == QAbstractSocket::ConnectedState) {
                        if (!socket.waitForReadyRead(50))
                            continue;
                        got += socket.readAll();
                        // Requests are counted by length, not parsed. One is 14 bytes, so 35
                        // received bytes bring two replies and leave 7 for the next read.
                        while (got.size() >= kRequest.size()) {
                            got.remove(0, kRequest.size());
                            socket.write(reply);
                        }
                        // write() only queues, and this thread has no event loop to send the data,
                        // so it is pushed out here.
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
        // The order matters: the listener is joined first because it may still be adding workers.
        // After that the list no longer changes and can be walked.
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
    // Worker threads use this function's locals by reference, which holds because all of them are
    // joined before it returns. The clock also covers starting the threads and connecting.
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
            // Turns off the delay that TCP may put on small packets, which would distort the
            // timing of such short requests.
            socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
            for (int i = 0; i < kRequestsPerClient; ++i) {
                socket.write(kRequest);
                qsizetype got = 0;
                while (got < replySize) {
                    // Waits only when nothing is buffered: waitForReadyRead waits for new data and
                    // could run into its timeout with the rest of the reply already here.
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
    // One failed client makes the rate 0, which callers take as failure. Otherwise 16 * 400 =
    // 6,400 requests are divided by the time: 2 seconds give 3,200 per second.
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
    // The thread must have ended before its object is destroyed, and the database should be closed
    // before the temporary directory is removed.
    server.quit();
    server.wait();
    // This also keeps the ratio below from dividing by zero.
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
// The work happens in other threads, so wall time is what counts, not the main thread's CPU time.
// The counters show the last of the three passes.
BENCHMARK(BM_ItemRequests16Clients)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A client that asks for the map without pause and never reads a reply.
class HostileClient
{
public:
    explicit HostileClient(quint16 port)
    {
        m_thread = std::thread([this, port] {
            QTcpSocket socket;
            // With a limit Qt stops reading from the system once 4,096 bytes are held. Unread
            // replies then pile up in the system's buffers and finally on the server's side.
            socket.setReadBufferSize(4096);
            socket.connectToHost(kAddress, port);
            if (!socket.waitForConnected(5000))
                return;
            const QByteArray burst = kRequest.repeated(1000);
            while (!m_stop) {
                // write() queues without limit, so new bursts of 14,000 bytes are added only while
                // less than 1 MiB is waiting. Otherwise this client's own memory would keep
                // growing.
                if (socket.bytesToWrite() < 1024 * 1024)
                    socket.write(burst);
                // Sends queued data without an event loop, and returns after at most 20 ms so that
                // m_stop is noticed.
                socket.waitForBytesWritten(20);
            }
        });
    }
    ~HostileClient()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void BM_ItemRequests16ClientsBesideAHostileOne(benchmark::State& state)
{
    QTemporaryDir dir;
    ServerThread server(dir.filePath(QStringLiteral("bench.sqlite")));
    server.start();
    const quint16 port = server.port();
    double alone = 0, beside = 0;
    for (auto _ : state) {
        alone = RequestRate(port);
        // Lives until the end of the loop body: it is busy during the second measurement and is
        // joined before the next pass measures the clients alone.
        HostileClient hostile(port);
        beside = RequestRate(port);
    }
    server.quit();
    server.wait();
    if (alone == 0 || beside == 0) {
        state.SkipWithError("a client failed");
        return;
    }
    state.counters["alone_req_per_s"] = alone;
    state.counters["beside_hostile_req_per_s"] = beside;
    state.counters["ratio"] = beside / alone;
    std::printf("16 clients: %.0f requests/s alone, %.0f beside a hostile client, ratio %.2f\n", alone, beside,
                beside / alone);
}
BENCHMARK(BM_ItemRequests16ClientsBesideAHostileOne)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

constexpr int kMixedClients = 64;
constexpr int kMixedRounds = 100;
constexpr int kMixedItems = 32;

QByteArray ItemName(int item)
{
    return "mixed/item" + QByteArray::number(item);
}

// An upload's bytes: a header naming the writer, the length, and bytes that
// follow from the header, so that any damage shows.
QByteArray UploadBytes(int client, int round, int item)
{
    // Lengths run from 2,000 to 31,999. Client 3, round 5, item 7 gives 2000 + 393 + 85 + 7 =
    // 2,485, and the header "3:5:2485".
    const int length = 2000 + (client * 131 + round * 17 + item) % 30000;
    QByteArray data = QByteArray::number(client) + ':' + QByteArray::number(round) + ':' + QByteArray::number(length) + '\n';
    // The standard fixes this generator's sequence for a given seed, so IsWholeUpload can rebuild
    // the same bytes from the client and round in the header.
    std::minstd_rand noise(quint32(client * 100000 + round));
    while (data.size() < length)
        data += char('a' + noise() % 26);
    return data;
}

bool IsWholeUpload(const QByteArray& data)
{
    // The header names client and round but not the item, which affects only the length. So each
    // of the 32 items is tried, and data passes only if it equals one rebuilt upload byte for
    // byte. Empty data splits into a single part and fails.
    const QByteArrayList head = data.left(data.indexOf('\n')).split(':');
    if (head.size() != 3)
        return false;
    for (int item = 0; item < kMixedItems; ++item)
        if (UploadBytes(head[0].toInt(), head[1].toInt(), item) == data)
            return true;
    return false;
}

// Reads a reply of the server: status byte, then for an item its length and bytes.
bool ReadExactly(QTcpSocket& socket, qint64 count, QByteArray* out)
{
    // Takes no more than count bytes; what follows stays in the socket for the next call. A count
    // of 0 succeeds with an empty result, and 10 seconds without data fail.
    out->clear();
    while (out->size() < count) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(10000))
            return false;
        *out += socket.read(count - out->size());
    }
    return true;
}

void BM_MixedReadsAndUploads64Clients(benchmark::State& state)
{
    QTemporaryDir dir;
    {
        ItemStore seed;
        QString error;
        seed.Open(dir.filePath(QStringLiteral("bench.sqlite")), &error);
        // Each item exists before the clients start, so a read that comes before any upload still
        // finds one. The writer number 64 is outside the clients' range of 0 to 63.
        for (int item = 0; item < kMixedItems; ++item)
            seed.Put(1, ItemName(item), UploadBytes(kMixedClients, 0, item));
    }
    ServerThread server(dir.filePath(QStringLiteral("bench.sqlite")));
    server.start();
    const quint16 port = server.port();
    std::atomic<int> failures{0}, uploads{0}, reads{0};
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::vector<std::thread> clients;
        for (int c = 0; c < kMixedClients; ++c) {
            clients.emplace_back([&, c] {
                QTcpSocket socket;
                socket.connectToHost(kAddress, port);
                if (!socket.waitForConnected(5000)) {
                    ++failures;
                    return;
                }
                // Fixed seeds, different for each client, give each client the same sequence of
                // items and operations in every run.
                std::minstd_rand pick(quint32(c + 1));
                QByteArray reply;
                for (int round = 0; round < kMixedRounds; ++round) {
                    const int item = int(pick() % kMixedItems);
                    // About one operation in four is an upload.
                    if (pick() % 4 == 0) {
                        const QByteArray data = UploadBytes(c, round, item);
                        // An upload takes two steps: the name and size go first, and the data
                        // follows only once the server has answered with a zero status byte.
                        socket.write("Put2\n" + ItemName(item) + '\n' + QByteArray::number(data.size()) + '\n');
                        if (!ReadExactly(socket, 1, &reply) || reply[0] != 0) {
                            ++failures;
                            return;
                        }
                        // No answer is read after the data, so the counter tells uploads sent.
                        // Whether the items are whole is settled by later reads and the final
                        // check.
                        socket.write(data);
                        ++uploads;
                        continue;
                    }
                    socket.write("Get\n" + ItemName(item) + '\n');
                    // The order of the conditions follows the reply: status, length, bytes. Each
                    // step overwrites reply, but the length has already been turned into a number
                    // when the call for the bytes clears it.
                    if (!ReadExactly(socket, 1, &reply) || reply[0] != 0 || !ReadExactly(socket, 4, &reply) ||
                        !ReadExactly(socket, qFromBigEndian<std::uint32_t>(reply.constData()), &reply) ||
                        !IsWholeUpload(reply)) {
                        ++failures;
                        return;
                    }
                    ++reads;
                }
                // The last operation may have been an upload whose data is still queued, so it is
                // sent before closing. The state is checked because there is nothing to wait for
                // once the socket is unconnected.
                socket.waitForBytesWritten(5000);
                socket.disconnectFromHost();
                if (socket.state() != QAbstractSocket::UnconnectedState)
                    socket.waitForDisconnected(5000);
            });
        }
        for (auto& t : clients)
            t.join();
        seconds = clock.nsecsElapsed() / 1e9;
    }
    // The server is stopped before the database is opened again, so the check below reads its
    // final state.
    server.quit();
    server.wait();
    // Every uploaded item is there and whole.
    ItemStore store;
    QString error;
    store.Open(dir.filePath(QStringLiteral("bench.sqlite")), &error);
    int lost = 0;
    for (int item = 0; item < kMixedItems; ++item) {
        const std::optional<ItemStore::Item> stored = store.Get(1, ItemName(item));
        // Clients may overwrite each other's items in any order. Any complete upload passes; a
        // missing item or a mixture of two counts as lost.
        if (!stored || !IsWholeUpload(stored->data))
            ++lost;
    }
    if (failures || lost) {
        std::fprintf(stderr, "%d clients failed, %d items lost or damaged\n", int(failures), lost);
        state.SkipWithError("an item was lost or damaged");
        return;
    }
    state.counters["requests_per_s"] = (uploads.load() + reads.load()) / seconds;
    state.counters["uploads"] = uploads.load();
    std::printf("64 clients: %d reads and %d uploads in %.2f s, no item lost or damaged\n", int(reads),
                int(uploads), seconds);
}
// One iteration only: uploads and reads add up over passes while seconds holds just the last one,
// so more passes would inflate the rate.
BENCHMARK(BM_MixedReadsAndUploads64Clients)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Qt's sockets and event loops expect an application object, so it is created before any
    // benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
