// Feeds outside bytes to the client's reply readers of every kind, in
// pieces whose sizes come from the input, and reads listings.
#include "MapServerProtocol.h"

#include <cstddef>
#include <cstdint>

using namespace MapServerProtocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto kind = ReplyReader::Kind(data[0] % 6);
    const std::size_t piece = data[1] % 32 + 1;
    ReplyReader reader(kind);
    QByteArray buffer;
    for (std::size_t at = 2; at < size; at += piece) {
        const std::size_t n = at + piece <= size ? piece : size - at;
        buffer += QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(n));
        if (reader.Feed(buffer)) {
            ParseListing(reader.GetText());
            reader.Reset();
        }
    }
    return 0;
}
