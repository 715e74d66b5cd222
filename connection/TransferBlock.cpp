#include "TransferBlock.h"

#include "TransferShiftRanges.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace TransferBlock {

namespace {

using namespace Shift;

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

// Where the encoding of a block's data stands.
struct EncodeState
{
    const unsigned char* in;
    char* out;
    unsigned range;
    int sum;
};

// Byte by byte, without branches on the data: the code byte is always
// stored and kept only when the range changes.
void EncodeBytes(EncodeState& s, const unsigned char* end)
{
    for (; s.in < end; ++s.in) {
        const std::uint32_t e = Encoding.entry[*s.in];
        const unsigned next = e >> 16;
        const bool changed = next != s.range;
        *s.out = char(e >> 8);
        s.sum += changed ? static_cast<unsigned char>(e >> 8) : 0;
        s.out += changed;
        *s.out++ = char(e);
        s.sum += static_cast<unsigned char>(e);
        s.range = next;
    }
}

#ifdef TRANSFER_VECTOR_CODING

// For each 8-bit mask of bytes whose range changes, the shuffle that puts
// the range's code (lanes 8-15) before each such byte (lanes 0-7).
struct ExpandTable
{
    unsigned char index[256][16];
    constexpr ExpandTable() : index()
    {
        for (unsigned mask = 0; mask < 256; ++mask) {
            unsigned n = 0;
            for (unsigned bit = 0; bit < 8; ++bit) {
                if (mask & (1u << bit))
                    index[mask][n++] = static_cast<unsigned char>(8 + bit);
                index[mask][n++] = static_cast<unsigned char>(bit);
            }
            while (n < 16)
                index[mask][n++] = 0x80;
        }
    }
};
constexpr ExpandTable Expand;

// Each range's code and shift by range.
struct RangeBytes
{
    unsigned char code[16];
    unsigned char shift[16];
    constexpr RangeBytes() : code(), shift()
    {
        for (unsigned r = 0; r < std::size(Ranges); ++r) {
            code[r] = static_cast<unsigned char>(Ranges[r].code);
            shift[r] = static_cast<unsigned char>(unsigned(Ranges[r].shift) & 0xFF);
        }
    }
};
constexpr RangeBytes RangeOf;

// Sixteen bytes at a time: each byte's range is the count of range ends
// below it; where the range changes from the byte before, its code goes
// first (eight bytes expand into up to sixteen).
__attribute__((target("ssse3,popcnt"))) void EncodeWords(EncodeState& s, const unsigned char* end)
{
    static_assert(std::size(Ranges) == 4);
    const __m128i signBias = _mm_set1_epi8(char(0x80));
    const __m128i end0 = _mm_set1_epi8(char(Ranges[0].last ^ 0x80));
    const __m128i end1 = _mm_set1_epi8(char(Ranges[1].last ^ 0x80));
    const __m128i end2 = _mm_set1_epi8(char(Ranges[2].last ^ 0x80));
    const __m128i codes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(RangeOf.code));
    const __m128i shifts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(RangeOf.shift));
    __m128i previous = _mm_set1_epi8(char(s.range));
    __m128i sum = _mm_setzero_si128();
    const unsigned char* in = s.in;
    char* out = s.out;
    while (end - in >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i biased = _mm_xor_si128(v, signBias);
        const __m128i above = _mm_add_epi8(_mm_add_epi8(_mm_cmpgt_epi8(biased, end0), _mm_cmpgt_epi8(biased, end1)),
                                           _mm_cmpgt_epi8(biased, end2));
        const __m128i range = _mm_sub_epi8(_mm_setzero_si128(), above);
        const __m128i before = _mm_alignr_epi8(range, previous, 15);
        const unsigned changed = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(range, before))) & 0xFFFF;
        const __m128i encoded = _mm_add_epi8(v, _mm_shuffle_epi8(shifts, range));
        const __m128i code = _mm_shuffle_epi8(codes, range);
        const __m128i halves[2] = {_mm_unpacklo_epi64(encoded, code), _mm_unpackhi_epi64(encoded, code)};
        for (int half = 0; half < 2; ++half) {
            const unsigned mask = (changed >> (8 * half)) & 0xFF;
            const __m128i index = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Expand.index[mask]));
            const __m128i bytes = _mm_shuffle_epi8(halves[half], index);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
            sum = _mm_add_epi64(sum, _mm_sad_epu8(bytes, _mm_setzero_si128()));
            out += 8 + __builtin_popcount(mask);
        }
        previous = range;
        in += 16;
    }
    s.sum += int(_mm_cvtsi128_si64(sum) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sum, sum)));
    s.range = unsigned(_mm_extract_epi16(previous, 7)) >> 8;
    s.in = in;
    s.out = out;
}

#endif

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
    const auto* in = reinterpret_cast<const unsigned char*>(raw);
    EncodeState state{in, p, StartRange, 0};
#ifdef TRANSFER_VECTOR_CODING
    static const bool words = HasByteShuffles();
    if (words)
        EncodeWords(state, in + std::clamp(length, 0, RawSize));
#endif
    EncodeBytes(state, in + std::clamp(length, 0, RawSize));
    p = state.out;
    *p++ = Enq;
    p = WriteNumber(p, state.sum);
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
