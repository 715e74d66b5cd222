// 50 MB host->PC and PC->host over loopback through the session document
// and the transfer window, in-stream and over the side channel, against a
// raw loopback copy of the same bytes in the same run. Prints the times and
// the ratios (raw time / transfer time: 1.0 is as fast as the raw copy).
#include <HalvaneDoc.h>
#include <HostCommandHandler.h>
#include <HostConnection.h>
#include <RxFileDlg.h>
#include <TransferBlock.h>
#include <TransferHook.h>
#include <TransferSession.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>

using namespace TransferBlock;

namespace {

constexpr int FileBytes = 50 * 1024 * 1024;
const QHostAddress Loopback(QStringLiteral("127.0.0.2"));

// The session connection of the document over one socket of the UI thread.
class SocketConnection : public HostConnection
{
public:
    SocketConnection(QTcpSocket& socket, CHalvaneDoc& doc) : m_socket(socket)
    {
        // Host data reaches the document in the pieces the session's socket
        // delivers.
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] {
            while (socket.bytesAvailable() > 0)
                doc.ProcessHostData(socket.read(4096));
        });
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, [&] {
            if (socket.bytesToWrite() == 0)
                doc.OnConnectionWritable();
        });
    }
    int send(const char* data, int length) override
    {
        if (m_socket.bytesToWrite() > 1024 * 1024)
            return 0;
        return int(m_socket.write(data, length));
    }
    void setHold(bool) override {}
    void dropLine() override {}

private:
    QTcpSocket& m_socket;
};

// What the session window gives the transfers, for one document.
class BenchSession : public HostCommandHandler, public TransferStarter, public TransferSession
{
public:
    int handleHostCommand(CHalvaneDoc& doc, unsigned char) override { return doc.OnHostCmdFileTransfer(); }
    void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}
    void startTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving) override
    {
        auto* transfer = new CRxFileDlg(doc, *this, nullptr);
        transfer->OpenFile(name, receiving, false, false);
        doc.transfers().setTransferHook(transfer);
        transfer->Start(false);
    }
    QByteArray hostAddress() const override { return "127.0.0.2"; }
    bool isTunnelled() const override { return false; }
    QByteArray statusText() const override { return {}; }
    void setStatusText(const QByteArray&) override {}
    void transferEnded() override { ended = true; }
    bool ended = false;
};

// The host's side, on its own thread with blocking sockets.
struct HostLine
{
    QTcpSocket socket;
    QByteArray in;

    void write(const QByteArray& bytes)
    {
        socket.write(bytes);
        while (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(30000);
    }
    // Reads until the PC's bytes hold what; drops them through it. What was
    // searched is dropped as it goes (but for a tail that may begin what),
    // so that a long stream is not kept whole, which the raw copy's host
    // does not do either.
    void expect(const QByteArray& what)
    {
        qsizetype at;
        while ((at = in.indexOf(what)) < 0) {
            in.remove(0, std::max<qsizetype>(0, in.size() - what.size() + 1));
            socket.waitForReadyRead(30000);
            in += socket.readAll();
        }
        in.remove(0, at + what.size());
    }
};

QByteArray InStreamWire(const QByteArray& data)
{
    QByteArray out;
    out.reserve(data.size() * 2);
    int n = 0;
    for (int at = 0; at < data.size(); at += RawSize, ++n)
        out += EncodeBlock(n, data.constData() + at, std::min<int>(RawSize, int(data.size()) - at));
    return out + EndBlock(n);
}

QByteArray Number(int n)
{
    return QByteArray::number(n);
}

// Runs one transfer through a document; the host thread plays host(line).
double TimeOneTransfer(const std::function<void(HostLine&)>& host)
{
    QTcpServer server;
    server.listen(Loopback, 0);
    const quint16 port = server.serverPort();
    std::thread hostThread([&] {
        HostLine line;
        line.socket.connectToHost(Loopback, port);
        line.socket.waitForConnected(10000);
        host(line);
        line.socket.waitForDisconnected(2000);
    });
    server.waitForNewConnection(10000);
    QTcpSocket* socket = server.nextPendingConnection();
    CHalvaneDoc doc;
    BenchSession session;
    doc.setHostCommandHandler(&session);
    doc.transfers().setTransferStarter(&session);
    SocketConnection connection(*socket, doc);
    doc.setConnection(&connection);
    doc.OnConnectionWritable();
    QElapsedTimer clock;
    clock.start();
    while (!session.ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    const double seconds = clock.nsecsElapsed() / 1e9;
    socket->close();
    hostThread.join();
    delete socket;
    return seconds;
}

// The best of two runs of the transfer.
double TimeTransfer(const std::function<void(HostLine&)>& host)
{
    return std::min(TimeOneTransfer(host), TimeOneTransfer(host));
}

// The raw copy: the same bytes through one loopback socket into a file
// (toPc) or from the file into the socket. committed: the file is written
// as a received file is (synced to disk, then renamed into place).
double TimeRawCopy(const QByteArray& data, bool toPc, const QString& path, bool committed = false)
{
    QTcpServer server;
    server.listen(Loopback, 0);
    const quint16 port = server.serverPort();
    std::thread hostThread([&] {
        QTcpSocket socket;
        socket.connectToHost(Loopback, port);
        socket.waitForConnected(10000);
        if (toPc) {
            socket.write(data);
            while (socket.bytesToWrite() > 0)
                socket.waitForBytesWritten(30000);
            socket.disconnectFromHost();
        } else {
            qint64 got = 0;
            while (got < data.size() && socket.waitForReadyRead(30000))
                got += socket.readAll().size();
        }
        if (socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(2000);
    });
    server.waitForNewConnection(10000);
    QTcpSocket* socket = server.nextPendingConnection();
    QFile file(path);
    QSaveFile savedFile(path);
    QElapsedTimer clock;
    clock.start();
    if (toPc) {
        QFileDevice& target = committed ? static_cast<QFileDevice&>(savedFile) : file;
        target.open(QIODevice::WriteOnly);
        qint64 got = 0;
        while (got < data.size()) {
            socket->waitForReadyRead(30000);
            const QByteArray piece = socket->readAll();
            target.write(piece);
            got += piece.size();
        }
        if (committed)
            savedFile.commit();
    } else {
        file.open(QIODevice::ReadOnly);
        while (!file.atEnd()) {
            socket->write(file.read(65536));
            if (socket->bytesToWrite() > 1024 * 1024)
                socket->waitForBytesWritten(30000);
        }
        while (socket->bytesToWrite() > 0)
            socket->waitForBytesWritten(30000);
        socket->disconnectFromHost();
    }
    file.close();
    const double seconds = clock.nsecsElapsed() / 1e9;
    hostThread.join();
    delete socket;
    return seconds;
}

// The host's side channel: listens, names itself on the session, then runs
// side(socket) on the accepted connection.
void HostSideChannel(HostLine& line, const QByteArray& before, const std::function<void(QTcpSocket&)>& side)
{
    QTcpServer listener;
    listener.listen(Loopback, 0);
    line.write(before + "\x01" "127.0.0.2." + Number(listener.serverPort()) + "\x07");
    listener.waitForNewConnection(10000);
    QTcpSocket* socket = listener.nextPendingConnection();
    side(*socket);
    delete socket;
}

// The bytes every run moves, also written to "outgoing.bin" in the current
// folder for the runs from the PC.
QByteArray WriteOutgoingFile()
{
    QByteArray data(FileBytes, Qt::Uninitialized);
    QRandomGenerator random(1);
    for (char& c : data)
        c = char(random.bounded(256));
    QFile source(QStringLiteral("outgoing.bin"));
    source.open(QIODevice::WriteOnly);
    source.write(data);
    return data;
}

struct RawTimes
{
    double toPc = 1e9;
    double fromPc = 1e9;
    double committedToPc = 1e9;
};

// The raw copy varies most from run to run: its best of three counts.
RawTimes TimeRawCopies(const QByteArray& data, const QTemporaryDir& dir)
{
    RawTimes raw;
    for (int run = 0; run < 3; ++run) {
        raw.toPc = std::min(raw.toPc, TimeRawCopy(data, true, dir.filePath(QStringLiteral("raw.bin"))));
        raw.committedToPc =
            std::min(raw.committedToPc, TimeRawCopy(data, true, dir.filePath(QStringLiteral("committed.bin")), true));
        raw.fromPc = std::min(raw.fromPc, TimeRawCopy(data, false, dir.filePath(QStringLiteral("outgoing.bin"))));
    }
    return raw;
}

// A run that writes a file on the PC: its time, and whether the file came whole.
struct ReceivedRun
{
    double seconds;
    bool whole;
};

ReceivedRun TimeInStreamToPc(const QByteArray& wire)
{
    const QByteArray size = Number(FileBytes);
    const double seconds = TimeTransfer([&](HostLine& line) {
        line.write("\xFD" "received.bin\xFD");
        line.expect("\n\x01" + Number(FixedPort) + "\x07");
        line.write("\n\x01" + Number(FixedPort) + "\x07N");
        line.expect("\n\x01" + Number(SideChannel) + "\x07");
        line.write("\n\x01" + Number(SideChannel) + "\x07N\x01" + size + "\x01");
        line.expect("\n\x01" + Number(InStream) + "\x07");
        // The wire was built before the clock started; joining it to the
        // reply here would copy 100 MB inside the timed transfer.
        line.write("\n\x01" + Number(InStream) + "\x07N\x01" + size);
        line.write(wire);
        line.expect("\x04");
    });
    return {seconds, QFile(QStringLiteral("received.bin")).size() == FileBytes};
}

double TimeInStreamFromPc()
{
    return TimeTransfer([&](HostLine& line) {
        line.write("\xFE" "outgoing.bin\xFE\x01" + Number(InStream) + "\x07");
        line.expect("\n\x01" + Number(InStream) + "\x07N");
        line.expect(EndBlock(int((FileBytes + RawSize - 1) / RawSize)));
        line.write("\x04");
    });
}

ReceivedRun TimeSideChannelToPc(const QByteArray& data)
{
    const QByteArray size = Number(FileBytes);
    const double seconds = TimeTransfer([&](HostLine& line) {
        line.write("\xFD" "side.bin\xFD");
        line.expect("\n\x01" + Number(FixedPort) + "\x07");
        line.write("\n\x01" + Number(FixedPort) + "\x07N");
        line.expect("\n\x01" + Number(SideChannel) + "\x07");
        HostSideChannel(line, "\n\x01" + Number(SideChannel) + "\x07" "E\x01" + size, [&](QTcpSocket& side) {
            line.expect("\x04");
            side.write(data);
            while (side.bytesToWrite() > 0)
                side.waitForBytesWritten(30000);
            side.disconnectFromHost();
        });
    });
    return {seconds, QFile(QStringLiteral("side.bin")).size() == FileBytes};
}

double TimeSideChannelFromPc()
{
    return TimeTransfer([&](HostLine& line) {
        line.write("\xFE" "outgoing.bin\xFE\x01" + Number(SideChannel) + "\x07");
        line.expect("\n\x01" + Number(SideChannel) + "\x07" "E");
        HostSideChannel(line, {}, [&](QTcpSocket& side) {
            qint64 got = 0;
            while (side.waitForReadyRead(30000))
                got += side.readAll().size();
            if (got != FileBytes)
                std::printf("side channel from the PC: %lld bytes\n", static_cast<long long>(got));
        });
    });
}

const char* Completeness(const ReceivedRun& run)
{
    return run.whole ? "" : "  (file incomplete)";
}

void PrintReport(const RawTimes& raw, const ReceivedRun& inStreamToPc, double inStreamFromPc,
                 const ReceivedRun& sideToPc, double sideFromPc)
{
    std::printf("50 MB over loopback (best runs, seconds; ratio = raw copy time / transfer time)\n");
    std::printf("raw copy    host->PC %.3f  PC->host %.3f\n", raw.toPc, raw.fromPc);
    // A received file is synced before it takes its name: host->PC is also
    // compared with a raw copy whose file is committed the same way.
    std::printf("raw copy, file committed  host->PC %.3f\n", raw.committedToPc);
    std::printf("in-stream   host->PC %.3f  ratio %.2f  (committed copy %.2f)%s\n", inStreamToPc.seconds,
                raw.toPc / inStreamToPc.seconds, raw.committedToPc / inStreamToPc.seconds,
                Completeness(inStreamToPc));
    std::printf("in-stream   PC->host %.3f  ratio %.2f\n", inStreamFromPc, raw.fromPc / inStreamFromPc);
    std::printf("side chan.  host->PC %.3f  ratio %.2f  (committed copy %.2f)%s\n", sideToPc.seconds,
                raw.toPc / sideToPc.seconds, raw.committedToPc / sideToPc.seconds, Completeness(sideToPc));
    std::printf("side chan.  PC->host %.3f  ratio %.2f\n", sideFromPc, raw.fromPc / sideFromPc);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QByteArray data = WriteOutgoingFile();
    const QByteArray wire = InStreamWire(data);

    const RawTimes raw = TimeRawCopies(data, dir);
    const ReceivedRun inStreamToPc = TimeInStreamToPc(wire);
    const double inStreamFromPc = TimeInStreamFromPc();
    const ReceivedRun sideToPc = TimeSideChannelToPc(data);
    const double sideFromPc = TimeSideChannelFromPc();
    PrintReport(raw, inStreamToPc, inStreamFromPc, sideToPc, sideFromPc);
    return 0;
}
