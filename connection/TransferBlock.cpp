#include "TransferBlock.h"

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

const ShiftRange& RangeOf(unsigned char raw)
{
    for (const ShiftRange& range : Ranges)
        if (raw <= range.last)
            return range;
    return Ranges[3];
}

void AppendHeader(QByteArray& out, int number)
{
    out += Soh;
    out += QByteArray::number(number);
    out += Bel;
}

} // namespace

QByteArray EncodeBlock(int number, const char* raw, int length)
{
    QByteArray out;
    out.reserve(MaxEncodedSize);
    AppendHeader(out, number);
    int shift = 0;
    int sum = 0;
    auto put = [&](unsigned char c) {
        out += char(c);
        sum += c;
    };
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        const ShiftRange& range = RangeOf(c);
        if (range.shift != shift) {
            put(static_cast<unsigned char>(range.code));
            shift = range.shift;
        }
        put(static_cast<unsigned char>((c + shift) & 0xFF));
    }
    out += Enq;
    out += QByteArray::number(sum);
    out += Ack;
    return out;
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

DecodedData DecodeData(const char* encoded, int length)
{
    DecodedData result;
    int shift = 0;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(encoded[i]);
        result.checksum += static_cast<signed char>(c);
        switch (c) {
        case 0x02: shift = 50; continue;
        case 0x03: shift = 0; continue;
        case 0x08: shift = -50; continue;
        case 0x09:
        case 0x1A: shift = -130; continue;
        default: break;
        }
        if (c < 0x29 || c > 0x7D || result.bytes.size() == RawSize)
            return result;
        result.bytes += char((c - shift) & 0xFF);
    }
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
