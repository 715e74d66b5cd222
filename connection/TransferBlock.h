#pragma once

#include <QByteArray>

// The bytes of the host file transfer: data blocks with their shift
// encoding and checksum, end blocks and requests. No I/O.
namespace TransferBlock {

inline constexpr char Soh = 0x01;
inline constexpr char Eot = 0x04;
inline constexpr char Enq = 0x05;
inline constexpr char Ack = 0x06;
inline constexpr char Bel = 0x07;
inline constexpr char Lf = 0x0A;
inline constexpr char Dc1 = 0x11;

// Raw bytes carried by one data block.
inline constexpr int RawSize = 128;
// An encoded block never exceeds this (header, two bytes per raw byte,
// checksum).
inline constexpr int MaxEncodedSize = 512;

// Negotiation and control numbers.
inline constexpr int InStream = 0xFFFFFF;
inline constexpr int SideChannel = 0x1000000;
inline constexpr int FixedPort = 0x1000001;
inline constexpr int FixedPortWithEot = 0x1000002;
inline constexpr int Abort = 0xFFFFFE;

// Block number followed by the shift-encoded raw bytes and their checksum:
// SOH n BEL data ENQ sum ACK. length is at most RawSize.
QByteArray EncodeBlock(int number, const char* raw, int length);
// The same block written to out, which has room for MaxEncodedSize bytes;
// the count written.
int EncodeBlockInto(char* out, int number, const char* raw, int length);
// SOH n BEL EOT.
QByteArray EndBlock(int number);
// LF SOH n BEL, with DC1 in front in paced mode.
QByteArray Request(int number, bool paced);

// Room a decoder's output needs beyond the bytes it decodes: the decoder
// stores whole words and keeps what it decoded.
inline constexpr int DecodeSlack = 16;

// The block data at encoded (the bytes after BEL) decoded, as far as they
// can stand in block data: up to limit bytes or the first other byte (the
// ENQ that ends a good block's data). out has room for limit + DecodeSlack
// bytes. length is the count of encoded bytes taken, produced the count of
// raw bytes written and checksum the sum of the taken bytes as signed
// bytes.
struct DataRun
{
    int length = 0;
    int produced = 0;
    int checksum = 0;
};
DataRun DecodeDataRun(char* out, const char* encoded, int limit);

// The data of a block (the bytes between BEL and ENQ) decoded. ok is false
// when a byte cannot stand in block data, or more than RawSize bytes result.
struct DecodedData
{
    QByteArray bytes;
    int checksum = 0;
    bool ok = false;
};
DecodedData DecodeData(const char* encoded, int length);

// An unsigned decimal number as the wire writes it: digits only, at least
// one, no more than nine; -1 otherwise.
int ParseNumber(const char* text, int length);

} // namespace TransferBlock
