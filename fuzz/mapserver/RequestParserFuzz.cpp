// Feeds outside bytes to the map server's request parser, accepting every
// upload, in pieces whose sizes come from the input.
#include "RequestParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t piece = data[0] % 16 + 1;
    RequestParser parser;
    RequestParser::Request request;
    for (std::size_t at = 1; at < size; at += piece) {
        const std::size_t n = at + piece <= size ? piece : size - at;
        parser.Feed(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(n)));
        while (parser.Next(request))
            if (request.kind == RequestParser::PutItem)
                parser.AcceptData(request.length);
        if (parser.Failed())
            break;
    }
    return 0;
}
