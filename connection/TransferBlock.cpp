#include "TransferBlock.h"

#include <algorithm>
#include <cstdint>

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
// The range a block starts in: shift 0.
constexpr unsigned StartRange = 1;

// Everything the encoder needs of one raw byte, in one look-up: its encoded
// byte (bits 0-7), the code of its range (bits 8-15) and the range (16-23).
struct EncodeTable
{
    std::uint32_t entry[256];
    constexpr EncodeTable() : entry()
    {
        for (unsigned b = 0, r = 0; b < 256; ++b) {
            while (b > Ranges[r].last)
                ++r;
            const unsigned encoded = unsigned(int(b) + Ranges[r].shift) & 0xFF;
            entry[b] = encoded | unsigned(static_cast<unsigned char>(Ranges[r].code)) << 8 | r << 16;
        }
    }
};
constexpr EncodeTable Encoding;

// The data bytes between from and to summed as unsigned bytes (the
// encoder's checksum) or as signed ones (the decoder's).
template <typename Byte>
int SumOf(const char* from, const char* to)
{
    int sum = 0;
    for (const char* p = from; p < to; ++p)
        sum += static_cast<Byte>(*p);
    return sum;
}

// n in decimal at p; the end of what was written.
char* WriteNumber(char* p, int n)
{
    unsigned value = unsigned(n);
    if (n < 0) {
        *p++ = '-';
        value = 0u - value;
    }
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        *p++ = digits[--count];
    return p;
}

void AppendHeader(QByteArray& out, int number)
{
    out += Soh;
    out += QByteArray::number(number);
    out += Bel;
}

} // namespace

int EncodeBlockInto(char* out, int number, const char* raw, int length)
{
    char* p = out;
    *p++ = Soh;
    p = WriteNumber(p, number);
    *p++ = Bel;
    char* const data = p;
    // Without branches on the data: the code byte is always stored and kept
    // only when the range changes.
    unsigned range = StartRange;
    length = std::clamp(length, 0, RawSize);
    for (int i = 0; i < length; ++i) {
        const std::uint32_t e = Encoding.entry[static_cast<unsigned char>(raw[i])];
        const unsigned next = e >> 16;
        *p = char(e >> 8);
        p += next != range;
        *p++ = char(e);
        range = next;
    }
    const int sum = SumOf<unsigned char>(data, p);
    *p++ = Enq;
    p = WriteNumber(p, sum);
    *p++ = Ack;
    return int(p - out);
}

QByteArray EncodeBlock(int number, const char* raw, int length)
{
    char out[MaxEncodedSize];
    return QByteArray(out, EncodeBlockInto(out, number, raw, length));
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

// Data bytes lie in FirstData..LastData; the shift codes all lie below.
constexpr unsigned char FirstData = 0x29;
constexpr unsigned char LastData = 0x7D;

// A second code for the last range's shift, which decoders accept.
constexpr unsigned char AlternateLastCode = 0x1A;

// The shift each code selects, modulo 256 (what it subtracts from the data
// bytes after it); 0 for every other byte.
struct ShiftTable
{
    unsigned char shift[256];
    constexpr ShiftTable() : shift()
    {
        for (const ShiftRange& r : Ranges)
            shift[static_cast<unsigned char>(r.code)] = static_cast<unsigned char>(unsigned(r.shift) & 0xFF);
        shift[AlternateLastCode] = shift[static_cast<unsigned char>(Ranges[3].code)];
    }
};
constexpr ShiftTable Shifts;

// 1 for a code, 0 otherwise; bitwise, so that it has no branches.
unsigned char IsCode(unsigned char c)
{
    const auto is = [c](char code) { return static_cast<unsigned char>(c == static_cast<unsigned char>(code)); };
    return is(Ranges[0].code) | is(Ranges[1].code) | is(Ranges[2].code) | is(Ranges[3].code)
        | is(char(AlternateLastCode));
}

// Whether every byte can stand in block data (a data byte or a code),
// checked without branches so that the compiler takes many bytes at a time.
bool AllCanStandInData(const char* from, int length)
{
    unsigned char refused = 0;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(from[i]);
        const unsigned char data = static_cast<unsigned char>(c - FirstData) <= LastData - FirstData;
        refused |= static_cast<unsigned char>((data | IsCode(c)) ^ 1);
    }
    return refused == 0;
}

} // namespace

int DecodeDataInto(char* out, const char* encoded, int length, int& checksum)
{
    checksum = 0;
    if (length < 0 || length > MaxEncodedSize)
        return -1;
    checksum = SumOf<signed char>(encoded, encoded + length);
    if (!AllCanStandInData(encoded, length))
        return -1;
    // Without branches on the data: every byte is stored, only data bytes
    // advance the output; a code (every byte below the data range here)
    // selects the shift of the bytes after it.
    int produced = 0;
    unsigned char shift = 0;
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(encoded[i]);
        out[produced] = char(c - shift);
        const bool isData = c >= FirstData;
        produced += isData;
        const unsigned char selected = Shifts.shift[c];
        shift = isData ? shift : selected;
    }
    return produced > RawSize ? -1 : produced;
}

DecodedData DecodeData(const char* encoded, int length)
{
    DecodedData result;
    char out[MaxEncodedSize];
    const int produced = DecodeDataInto(out, encoded, length, result.checksum);
    if (produced < 0)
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
