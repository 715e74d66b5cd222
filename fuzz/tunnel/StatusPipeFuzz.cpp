// Any local program of the user may write to the status pipe: whatever bytes
// arrive, in whatever pieces, the reader yields bounded messages without NUL
// bytes and never holds more than one message's worth.
#include <NamedPipe.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray pending;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t piece = 1 + data[at] % 64;
        const std::size_t end = at + 1 + piece < size ? at + 1 + piece : size;
        pending.append(reinterpret_cast<const char*>(data + at + 1), qsizetype(end - at - 1 > 0 ? end - at - 1 : 0));
        at = end;
        for (const QByteArray& message : NamedPipe::takeMessages(pending))
            if (message.size() > NamedPipe::MaxMessage || message.contains('\0'))
                std::abort();
        if (pending.size() > NamedPipe::MaxMessage || pending.contains('\0'))
            std::abort();
    }
    const QByteArray framed = NamedPipe::frame(pending);
    QByteArray again = framed;
    const QByteArrayList back = NamedPipe::takeMessages(again);
    if (back.size() != 1 || back.first() != pending.left(NamedPipe::MaxMessage) || !again.isEmpty())
        std::abort();
    return 0;
}
