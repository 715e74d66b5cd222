#include "TransferBlock.h"

#include "TransferShiftRanges.h"

#include <algorithm>
#include <iterator>


namespace TransferBlock {

namespace {

using namespace Shift;

// The shift each code selects, modulo 256 (what it subtracts from the data
// bytes after it); 0 for every other byte.
struct ShiftTable
{
    unsigned char shift[256];
    constexpr ShiftTable() : shift()
    {
        for (const Range& r : Ranges)
            shift[static_cast<unsigned char>(r.code)] = static_cast<unsigned char>(unsigned(r.shift) & 0xFF);
        shift[AlternateLastCode] = shift[static_cast<unsigned char>(Ranges[3].code)];
    }
};
constexpr ShiftTable Shifts;

constexpr bool IsCode(unsigned char c)
{
    for (const Range& r : Ranges)
        if (c == static_cast<unsigned char>(r.code))
            return true;
    return c == AlternateLastCode;
}

// Where a run of block data stands while it is decoded.
struct RunState
{
    const char* at;
    char* out;
    int sum;
    unsigned char shift;
};

// What each byte can be in block data.
enum ByteKind : unsigned char { Refused, Data, Code };
struct KindTable
{
    ByteKind kind[256];
    constexpr KindTable() : kind()
    {
        for (unsigned c = 0; c < 256; ++c)
            kind[c] = c >= FirstData && c <= LastData ? Data : IsCode(static_cast<unsigned char>(c)) ? Code : Refused;
    }
};
constexpr KindTable Kinds;

// Byte by byte until end or a byte that cannot stand in block data.
void DecodeBytes(RunState& s, const char* end)
{
    for (; s.at < end; ++s.at) {
        const auto c = static_cast<unsigned char>(*s.at);
        const ByteKind kind = Kinds.kind[c];
        if (kind == Refused)
            return;
        const bool isData = kind == Data;
        *s.out = char(c - s.shift);
        s.out += isData;
        s.shift = isData ? s.shift : Shifts.shift[c];
        s.sum += static_cast<signed char>(c);
    }
}

#ifdef TRANSFER_VECTOR_CODING

// For each 8-bit mask, the positions of its set bits in order: the shuffle
// that packs the kept bytes of eight to the front.
struct PackTable
{
    unsigned char index[256][8];
    constexpr PackTable() : index()
    {
        for (unsigned mask = 0; mask < 256; ++mask) {
            unsigned n = 0;
            for (unsigned bit = 0; bit < 8; ++bit)
                if (mask & (1u << bit))
                    index[mask][n++] = static_cast<unsigned char>(bit);
            while (n < 8)
                index[mask][n++] = 0x80;
        }
    }
};
constexpr PackTable Pack;

// The shift of each code by its low four bits (the codes' low four bits
// differ from one another).
struct NibbleShiftTable
{
    unsigned char shift[16];
    constexpr NibbleShiftTable() : shift()
    {
        for (unsigned c = 1; c < FirstData; ++c)
            if (IsCode(static_cast<unsigned char>(c)))
                shift[c & 0x0F] = Shifts.shift[c];
    }
};
constexpr NibbleShiftTable NibbleShifts;

// Every code, in one list.
struct CodeList
{
    char code[std::size(Ranges) + 1];
    constexpr CodeList() : code()
    {
        int n = 0;
        for (unsigned c = 1; c < FirstData; ++c)
            if (IsCode(static_cast<unsigned char>(c)))
                code[n++] = char(c);
    }
};
constexpr CodeList Codes;

constexpr bool CodesDifferInTheirLowBits()
{
    unsigned seen = 0;
    for (unsigned c = 1; c < FirstData; ++c) {
        if (!IsCode(static_cast<unsigned char>(c)))
            continue;
        if (seen & (1u << (c & 0x0F)))
            return false;
        seen |= 1u << (c & 0x0F);
    }
    return true;
}
static_assert(CodesDifferInTheirLowBits());

// Sixteen bytes at a time while all sixteen can stand in block data; the
// rest is left to DecodeBytes. Each data byte takes the shift of the last
// code before it (in this word: four doubling steps; else the shift carried
// from the word before); the codes are then packed out.
__attribute__((target("ssse3,popcnt"))) void DecodeWords(RunState& s, const char* end)
{
    const __m128i firstData = _mm_set1_epi8(char(FirstData));
    const __m128i dataSpan = _mm_set1_epi8(char(LastData - FirstData));
    const __m128i lowBits = _mm_set1_epi8(0x0F);
    const __m128i signBias = _mm_set1_epi8(char(0x80));
    const __m128i last = _mm_set1_epi8(15);
    const __m128i upperHalf = _mm_set1_epi8(8);
    const __m128i nibbleShift = _mm_loadu_si128(reinterpret_cast<const __m128i*>(NibbleShifts.shift));

    const char* at = s.at;
    char* out = s.out;
    __m128i carry = _mm_set1_epi8(char(s.shift));
    __m128i sum = _mm_setzero_si128();
    while (end - at >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i rel = _mm_sub_epi8(v, firstData);
        const __m128i isData = _mm_cmpeq_epi8(_mm_min_epu8(rel, dataSpan), rel);
        __m128i isCode = _mm_setzero_si128();
        for (const char code : Codes.code)
            isCode = _mm_or_si128(isCode, _mm_cmpeq_epi8(v, _mm_set1_epi8(code)));
        if (_mm_movemask_epi8(_mm_or_si128(isData, isCode)) != 0xFFFF)
            break;

        __m128i shift = _mm_and_si128(_mm_shuffle_epi8(nibbleShift, _mm_and_si128(v, lowBits)), isCode);
        __m128i set = isCode;
        shift = _mm_or_si128(shift, _mm_andnot_si128(set, _mm_slli_si128(shift, 1)));
        set = _mm_or_si128(set, _mm_slli_si128(set, 1));
        shift = _mm_or_si128(shift, _mm_andnot_si128(set, _mm_slli_si128(shift, 2)));
        set = _mm_or_si128(set, _mm_slli_si128(set, 2));
        shift = _mm_or_si128(shift, _mm_andnot_si128(set, _mm_slli_si128(shift, 4)));
        set = _mm_or_si128(set, _mm_slli_si128(set, 4));
        shift = _mm_or_si128(shift, _mm_andnot_si128(set, _mm_slli_si128(shift, 8)));
        set = _mm_or_si128(set, _mm_slli_si128(set, 8));
        shift = _mm_or_si128(shift, _mm_andnot_si128(set, carry));
        carry = _mm_shuffle_epi8(shift, last);

        const __m128i decoded = _mm_sub_epi8(v, shift);
        const unsigned keep = unsigned(_mm_movemask_epi8(isData));
        const unsigned low = keep & 0xFF;
        const unsigned high = keep >> 8;
        const __m128i lowIndex = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(Pack.index[low]));
        const __m128i highIndex =
            _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(Pack.index[high])), upperHalf);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(decoded, lowIndex));
        out += __builtin_popcount(low);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(decoded, highIndex));
        out += __builtin_popcount(high);
        // Each byte as unsigned after flipping its sign bit: its signed value + 128.
        sum = _mm_add_epi64(sum, _mm_sad_epu8(_mm_xor_si128(v, signBias), _mm_setzero_si128()));
        at += 16;
    }
    const long long biased = _mm_cvtsi128_si64(sum) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sum, sum));
    s.sum += int(biased - 128 * (at - s.at));
    s.shift = static_cast<unsigned char>(_mm_cvtsi128_si32(carry));
    s.at = at;
    s.out = out;
}

#endif

} // namespace

DataRun DecodeDataRun(char* out, const char* encoded, int limit)
{
    RunState s{encoded, out, 0, 0};
    const char* const end = encoded + std::max(limit, 0);
#ifdef TRANSFER_VECTOR_CODING
    static const bool words = HasByteShuffles();
    if (words)
        DecodeWords(s, end);
#endif
    DecodeBytes(s, end);
    return {int(s.at - encoded), int(s.out - out), s.sum};
}

DecodedData DecodeData(const char* encoded, int length)
{
    DecodedData result;
    if (length < 0 || length > MaxEncodedSize)
        return result;
    char out[MaxEncodedSize + DecodeSlack];
    const DataRun run = DecodeDataRun(out, encoded, length);
    result.checksum = run.checksum;
    if (run.length != length || run.produced > RawSize)
        return result;
    result.bytes = QByteArray(out, run.produced);
    result.ok = true;
    return result;
}

} // namespace TransferBlock
