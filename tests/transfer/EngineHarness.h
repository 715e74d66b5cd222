#pragma once

#include <TransferBlock.h>
#include <TransferEngine.h>
#include <TransferFiles.h>
#include <TransferIo.h>

#include <QBuffer>
#include <QByteArrayList>
#include <memory>

// A session and side channel around the transfer engine that record what
// the engine sends; host text is fed as the session document feeds it (the
// lead byte first, offered again while a call takes something).
class EngineHarness : public TransferIo
{
public:
    EngineHarness() : engine(*this) {}

    // A send of data (or a receive into a memory file when receiving).
    void Start(bool receiving, const QByteArray& data = {}, bool paced = false)
    {
        memory = new QBuffer;
        memory->setData(data);
        memory->open(QIODevice::ReadWrite);
        file = TransferFiles::OpenMemory(memory, receiving);
        if (receiving)
            received.reset(memory);
        engine.Start(receiving, paced, file.get());
        pending = QByteArray(1, receiving ? '\xFD' : '\xFE');
    }
    void StartWithoutFile(bool receiving)
    {
        file.reset();
        engine.Start(receiving, false, nullptr);
        pending = QByteArray(1, receiving ? '\xFD' : '\xFE');
    }

    // Host text in; what the engine sent to the host meanwhile.
    QByteArray Feed(const QByteArray& text)
    {
        pending += text;
        for (;;) {
            const qsizetype before = pending.size();
            engine.ProcessHostText(pending);
            if (pending.size() == before || engine.finished())
                break;
        }
        return Take();
    }
    QByteArray Take() { return std::exchange(sent, {}); }
    QByteArray ReceivedData() const { return received ? received->data() : QByteArray(); }

    // TransferIo
    int sendToHost(const QByteArray& bytes) override
    {
        if (connectionFull)
            return 0;
        sent += bytes;
        return int(bytes.size());
    }
    bool hostOutputWaiting() const override { return outputWaiting; }
    bool sessionTunnelled() const override { return tunnelled; }
    bool isSessionHost(const QByteArray& address) const override { return address == sessionHost; }
    bool openSideChannel(const QByteArray& address, int port) override
    {
        sideOpened.append(address + ':' + QByteArray::number(port));
        return sideConnects;
    }
    int writeSideChannel(const QByteArray& bytes) override
    {
        const int taken = std::min<int>(int(bytes.size()), sideRoom);
        side += bytes.left(taken);
        sideRoom -= taken;
        return taken;
    }
    void showProgress(int percent) override { progress.append(percent); }
    void showWarning(const QByteArray& text) override { warnings.append(text); }
    void transferEnded(bool isComplete, const QByteArray& reason) override
    {
        ended = true;
        complete = isComplete;
        endReason = reason;
        if (file)
            file->finish(isComplete, nullptr);
    }

    TransferEngine engine;
    std::unique_ptr<TransferFile> file;
    QBuffer* memory = nullptr;
    std::unique_ptr<QBuffer> received;
    QByteArray pending;
    QByteArray sent;
    QByteArray side;
    int sideRoom = 1 << 30;
    bool connectionFull = false;
    bool outputWaiting = false;
    bool tunnelled = false;
    bool sideConnects = true;
    QByteArray sessionHost = "127.0.0.2";
    QByteArrayList sideOpened;
    QList<int> progress;
    QByteArrayList warnings;
    bool ended = false;
    bool complete = false;
    QByteArray endReason;
};

// Wire texts, written out so that tests read like the line.
inline QByteArray Req(int n)
{
    return "\n\x01" + QByteArray::number(n) + "\x07";
}
inline QByteArray Reply(int n, char letter)
{
    return "\x01" + QByteArray::number(n) + "\x07" + letter;
}
inline QByteArray Size(qint64 n)
{
    return "\x01" + QByteArray::number(n);
}
