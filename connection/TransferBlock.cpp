#include "TransferBlock.h"

#include <algorithm>
#include <cstdio>

namespace TransferBlock {

namespace {

struct ShiftRange
{
    unsigned char last;
    int shift;
    char code;
};

// Each raw byte's range, its shift and the code that selects it.
constexpr ShiftRange Ranges[] = {
    {0x4A, 50, 0x02},
    {0x74, 0, 0x03},
    {0xAA, -50, 0x08},
    {0xFF, -130, 0x09},
};

// The range of every raw byte, looked up once per byte.
struct RangeTable
{
    unsigned char index[256];
    RangeTable()
    {
        for (int b = 0, r = 0; b < 256; ++b) {
            while (b > Ranges[r].last)
                ++r;
            index[b] = static_cast<unsigned char>(r);
        }
    }
};

void AppendHeader(QByteArray& out, int number)
{
    out += Soh;
    out += QByteArray::number(number);
    out += Bel;
}

} // namespace

QByteArray EncodeBlock(int number, const char* raw, int length)
{
    // Written into a fixed buffer: a block never exceeds MaxEncodedSize.
    char out[MaxEncodedSize];
    char* p = out;
    *p++ = Soh;
    p += std::snprintf(p, 12, "%d", number);
    *p++ = Bel;
    // Without branches on the data: the code byte is always stored and
    // kept only when the range changes.
    static const RangeTable table;
    int shift = 0;
    int sum = 0;
    length = std::clamp(length, 0, RawSize);
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        const ShiftRange& range = Ranges[table.index[c]];
        const int change = range.shift != shift;
        *p = range.code;
        p += change;
        sum += change * static_cast<unsigned char>(range.code);
        shift = range.shift;
        const auto encoded = static_cast<unsigned char>((c + shift) & 0xFF);
        *p++ = char(encoded);
        sum += encoded;
    }
    *p++ = Enq;
    p += std::snprintf(p, 12, "%d", sum);
    *p++ = Ack;
    return QByteArray(out, p - out);
}

QByteArray EndBlock(int number)
{
    QByteArray out;
    AppendHeader(out, number);
    out += Eot;
    return out;
}

QByteArray Request(int number, bool paced)
{
    QByteArray out;
    if (paced)
        out += Dc1;
    out += Lf;
    AppendHeader(out, number);
    return out;
}

namespace {

// What each byte of block data is: data (0), a shift code (1 to 4: the
// shift's index + 1) or a byte that cannot stand there (5).
struct DecodeTable
{
    unsigned char kind[256];
    DecodeTable()
    {
        for (int b = 0; b < 256; ++b)
            kind[b] = b >= 0x29 && b <= 0x7D ? 0 : 5;
        kind[0x02] = 1;
        kind[0x03] = 2;
        kind[0x08] = 3;
        kind[0x09] = 4;
        kind[0x1A] = 4;
    }
};

constexpr int ShiftOfKind[6] = {0, 50, 0, -50, -130, 0};

} // namespace

DecodedData DecodeData(const char* encoded, int length)
{
    static const DecodeTable table;
    DecodedData result;
    if (length < 0 || length > MaxEncodedSize)
        return result;
    // Without branches on the data: every byte is stored, only data bytes
    // advance the output.
    char out[MaxEncodedSize];
    int produced = 0;
    int shift = 0;
    bool bad = false;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(encoded[i]);
        result.checksum += static_cast<signed char>(c);
        const unsigned char kind = table.kind[c];
        bad |= kind == 5;
        out[produced] = char((c - shift) & 0xFF);
        produced += kind == 0;
        shift = kind == 0 ? shift : ShiftOfKind[kind];
    }
    if (bad || produced > RawSize)
        return result;
    result.bytes = QByteArray(out, produced);
    result.ok = true;
    return result;
}

int ParseNumber(const char* text, int length)
{
    if (length <= 0 || length > 9)
        return -1;
    int n = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

} // namespace TransferBlock
