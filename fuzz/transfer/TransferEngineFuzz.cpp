// Host text is outside input: the transfer engine must take any bytes, in
// any pieces, in either direction, keep the lead byte in front and never
// write more than the input carried.
#include <TransferBlock.h>
#include <TransferEngine.h>
#include <TransferFiles.h>
#include <TransferIo.h>

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

class QuietIo : public TransferIo
{
public:
    int sendToHost(const QByteArray& bytes) override { return int(bytes.size()); }
    bool hostOutputWaiting() const override { return false; }
    bool sessionTunnelled() const override { return false; }
    bool isSessionHost(const QByteArray& address) const override { return address == "127.0.0.2"; }
    bool openSideChannel(const QByteArray&, int) override { return true; }
    int writeSideChannel(const QByteArray& bytes) override { return int(bytes.size()); }
    void showProgress(int percent) override
    {
        if (percent < 0 || percent > 100)
            std::abort();
    }
    void showWarning(const QByteArray&) override {}
    void transferEnded(bool, const QByteArray&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const bool receiving = data[0] & 1;
    const bool paced = data[0] & 2;
    const int piece = 1 + data[1] % 64;
    const QByteArray input(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    QuietIo io;
    TransferEngine engine(io);
    QBuffer* memory = new QBuffer;
    if (!receiving)
        memory->setData(input.left(300));
    memory->open(QIODevice::ReadWrite);
    auto file = TransferFiles::OpenMemory(memory, receiving);
    engine.Start(receiving, paced, file.get());
    const char lead = receiving ? '\xFD' : '\xFE';
    QByteArray pending(1, lead);
    for (qsizetype at = 0; at < input.size() && !engine.finished(); at += piece) {
        pending += input.mid(at, piece);
        for (;;) {
            const qsizetype before = pending.size();
            engine.ProcessHostText(pending);
            if (pending.isEmpty() || pending[0] != lead)
                std::abort();
            if (pending.size() == before || engine.finished())
                break;
        }
        if (data[1] & 0x80)
            engine.OnResendTimer();
        if (engine.sideMode()) {
            engine.OnSideChannelWritable();
            engine.OnSideChannelData(input.mid(at, piece));
        }
    }
    // Every byte written came from a byte of the input, once in host text
    // and once more as side-channel data.
    if (receiving && memory->size() > 2 * input.size())
        std::abort();
    if (receiving)
        delete memory;
    return 0;
}
