#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TRANSFER_VECTOR_CODING 1
#endif

// The shift encoding of transfer block data, shared by the encoder and the
// decoder: every raw byte falls in one of four ranges; a code selects the
// range's shift for the bytes after it.
namespace TransferBlock::Shift {

struct Range
{
    unsigned char last;
    int shift;
    char code;
};

// Each raw byte's range, its shift and the code that selects it.
inline constexpr Range Ranges[] = {
    {0x4A, 50, 0x02},
    {0x74, 0, 0x03},
    {0xAA, -50, 0x08},
    {0xFF, -130, 0x09},
};
// The range a block starts in: shift 0.
inline constexpr unsigned StartRange = 1;

// Data bytes lie in FirstData..LastData; the shift codes all lie below.
inline constexpr unsigned char FirstData = 0x29;
inline constexpr unsigned char LastData = 0x7D;

// A second code for the last range's shift, which decoders accept.
inline constexpr unsigned char AlternateLastCode = 0x1A;

#ifdef TRANSFER_VECTOR_CODING
// Whether the processor has the byte shuffles and bit counts that the
// sixteen-byte encoder and decoder use.
inline bool HasByteShuffles()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
}
#endif

} // namespace TransferBlock::Shift
