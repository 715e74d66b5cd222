/*
 * Checks the block format of the transfer in both directions. Fixed cases pin down the shift
 * codes, the checksum and the refusals, while ShiftEncoded works out the same data independently,
 * byte by byte. Random raw bytes go through that model, and its output is compared with
 * EncodeBlock and then given to the decoders, so an error shared by encoder and decoder does not
 * cancel out.
 */
#include <TransferBlock.h>

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

using namespace TransferBlock;

namespace {

// Takes numbers rather than a string literal, so that zero bytes are kept.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

struct EncodeCase
{
    const char* name;
    int number;
    QByteArray raw;
    QByteArray data; // the bytes between BEL and ENQ
};

TEST(TransferBlock, EncodesWithTheShiftTableAndSumsWhatItWrites)
{
    // Raw bytes are moved into 0x29 to 0x7D, and a code names the shift. Block 3 with raw 0x00
    // gives 0x02 0x32; the sum is 2 + 50, so "52" stands between ENQ and 0x06.
    const EncodeCase cases[] = {
        {"0x4B first needs no code", 0, Bytes({0x4B}), Bytes({0x4B})},
        {"0x00 is shifted up by 50", 3, Bytes({0x00}), Bytes({0x02, 0x32})},
        {"0xFF is shifted down by 130", 7, Bytes({0xFF}), Bytes({0x09, 0x7D})},
        {"0x75 to 0xAA down by 50", 1, Bytes({0x75, 0xAA}), Bytes({0x08, 0x43, 0x78})},
        {"range edges", 0, Bytes({0x4A, 0x74, 0xAB}), Bytes({0x02, 0x7C, 0x03, 0x74, 0x09, 0x29})},
        {"alternating ranges carry a code each", 2, Bytes({0x00, 0xFF, 0x00, 0xFF}),
         Bytes({0x02, 0x32, 0x09, 0x7D, 0x02, 0x32, 0x09, 0x7D})},
        {"a run in one range has one code", 0, Bytes({0x10, 0x11, 0x12}), Bytes({0x02, 0x42, 0x43, 0x44})},
        {"no data", 5, QByteArray(), QByteArray()},
    };
    for (const EncodeCase& c : cases) {
        // The sum covers the codes as well as the shifted bytes, but not the number or the framing
        // around the data.
        int sum = 0;
        for (char b : c.data)
            sum += static_cast<unsigned char>(b);
        const QByteArray expected = "\x01" + QByteArray::number(c.number) + "\x07" + c.data + "\x05"
            + QByteArray::number(sum) + "\x06";
        EXPECT_EQ(EncodeBlock(c.number, c.raw.constData(), int(c.raw.size())), expected) << c.name;
    }
}

TEST(TransferBlock, EveryByteSurvivesTheRoundTripAndStaysInTheDataRange)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    // Goes through the 256 values in pieces of at most RawSize; mid() shortens the last one if
    // need be.
    for (int from = 0; from < 256; from += RawSize) {
        const QByteArray raw = all.mid(from, RawSize);
        const QByteArray block = EncodeBlock(0, raw.constData(), int(raw.size()));
        const int bel = int(block.indexOf('\x07'));
        const int enq = int(block.lastIndexOf('\x05'));
        const QByteArray data = block.mid(bel + 1, enq - bel - 1);
        for (char b : data) {
            const auto c = static_cast<unsigned char>(b);
            EXPECT_TRUE((c >= 0x29 && c <= 0x7D) || c == 2 || c == 3 || c == 8 || c == 9) << int(c);
        }
        const DecodedData decoded = DecodeData(data.constData(), int(data.size()));
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.bytes, raw);
        // Compares the sum as decimal text; the length leaves out ENQ and what stands before it,
        // and the final 0x06. With a block of 9 bytes and ENQ at 5, the 2 digits at 6 and 7
        // remain.
        EXPECT_EQ(QByteArray::number(decoded.checksum), block.mid(enq + 1, block.size() - enq - 2));
    }
}

// The block data of raw by the shift rule, one byte at a time: the code of
// a byte's range goes before it when the range differs from the byte
// before's (a block starts in the range of shift 0).
QByteArray ShiftEncoded(const QByteArray& raw)
{
    // Each last is inclusive and they ascend to 0xFF, so the search below stops for any byte.
    const struct { int last; int shift; char code; } ranges[] = {
        {0x4A, 50, 0x02}, {0x74, 0, 0x03}, {0xAA, -50, 0x08}, {0xFF, -130, 0x09}};
    // Index of the range with shift 0, which is why a first byte of 0x4B gets no code.
    int current = 1;
    QByteArray out;
    for (char b : raw) {
        const int value = static_cast<unsigned char>(b);
        int r = 0;
        while (value > ranges[r].last)
            ++r;
        // For 0x00 0xFF the range goes from 1 to 0 and then to 3, giving 0x02 0x32 0x09 0x7D.
        if (r != current)
            out += ranges[r].code;
        out += char(value + ranges[r].shift);
        current = r;
    }
    return out;
}

// Raw bytes that switch ranges often, stay long in one, or both.
QByteArray Mixed(QRandomGenerator& random, int length)
{
    QByteArray raw(length, Qt::Uninitialized);
    // Drawn once for the whole array: 0 gives any bytes, 1 only 0x4B to 0x74, which need no code,
    // and 2 a mix of 0x10 and 0xF0 that needs a code at each change.
    const int runs = int(random.bounded(3));
    for (char& c : raw)
        c = runs == 0 ? char(random.bounded(256)) : runs == 1 ? char(0x4B + random.bounded(0x2A)) : char(random.bounded(2) ? 0x10 : 0xF0);
    return raw;
}

// Adds bytes as signed, unlike the sums in the encode tests. Encoded data stays at or below 0x7D,
// so both ways give the same result there.
int SignedSum(const QByteArray& bytes)
{
    int sum = 0;
    for (char b : bytes)
        sum += static_cast<signed char>(b);
    return sum;
}

TEST(TransferBlock, BlocksOfEveryLengthEncodeByTheShiftRuleAndDecodeBack)
{
    // A fixed seed repeats the same bytes in each run, so a failure can be reproduced.
    QRandomGenerator random(7);
    // Both ends count: length 0 must give a block with no data and a sum of 0, and RawSize is the
    // longest tried.
    for (int length = 0; length <= RawSize; ++length) {
        for (int round = 0; round < 20; ++round) {
            const QByteArray raw = Mixed(random, length);
            const QByteArray data = ShiftEncoded(raw);
            int sum = 0;
            for (char b : data)
                sum += static_cast<unsigned char>(b);
            const QByteArray expected = "\x01" "9\x07" + data + "\x05" + QByteArray::number(sum) + "\x06";
            ASSERT_EQ(EncodeBlock(9, raw.constData(), length), expected) << "length " << length;
            const DecodedData decoded = DecodeData(data.constData(), int(data.size()));
            ASSERT_TRUE(decoded.ok) << "length " << length;
            ASSERT_EQ(decoded.bytes, raw) << "length " << length;
            ASSERT_EQ(decoded.checksum, SignedSum(data)) << "length " << length;
        }
    }
}

TEST(TransferBlock, ADecodedRunEndsAtTheFirstByteThatCannotStandInData)
{
    QRandomGenerator random(11);
    const QByteArray raw = Mixed(random, 200);
    const QByteArray data = ShiftEncoded(raw);
    // The length is given because the list holds a zero byte, which would otherwise end it. 0x7E
    // is the first value above the data range.
    const QByteArray stoppers = QByteArray("\x05\x01\x06\x07\x00\x7E\xFF", 7);
    // Includes data.size(), where the stopper follows the complete data.
    for (int at = 0; at <= data.size(); ++at) {
        for (char stopper : stoppers) {
            const QByteArray text = data.left(at) + stopper + data.mid(at);
            char out[MaxEncodedSize + DecodeSlack];
            const DataRun run = DecodeDataRun(out, text.constData(), int(text.size()));
            const QByteArray taken = data.left(at);
            // The length counts codes too, while produced counts only raw bytes. A run cut after a
            // leading 0x02 has length 1, checksum 2 and no output.
            ASSERT_EQ(run.length, at) << "at " << at;
            ASSERT_EQ(run.checksum, SignedSum(taken)) << "at " << at;
            // Codes stand before their bytes: the data bytes taken are the raw
            // bytes so far.
            const auto dataBytes = std::count_if(taken.begin(), taken.end(), [](char b) { return b >= 0x29; });
            ASSERT_EQ(QByteArray(out, run.produced), raw.left(dataBytes)) << "at " << at;
        }
        // A limit inside the data ends the run there.
        char out[MaxEncodedSize + DecodeSlack];
        EXPECT_EQ(DecodeDataRun(out, data.constData(), at).length, at);
    }
}

struct DecodeCase
{
    const char* name;
    QByteArray data;
    bool ok;
    QByteArray bytes;
};

TEST(TransferBlock, DecodesTheShiftCodesAndRefusesWhatCannotStandInData)
{
    // Decoding undoes the shift: after 0x1A, 0x7D becomes 125 + 130 = 0xFF, and after 0x08, 0x43
    // becomes 0x75. 'K' is 0x4B and needs no code, so the last two cases differ only in their
    // count.
    const DecodeCase cases[] = {
        {"0x1A selects the shift of 0x09", Bytes({0x1A, 0x7D}), true, Bytes({0xFF})},
        {"state starts at 0", Bytes({0x4B, 0x50}), true, Bytes({0x4B, 0x50})},
        {"codes switch back and forth", Bytes({0x02, 0x32, 0x03, 0x4B, 0x08, 0x43}), true, Bytes({0x00, 0x4B, 0x75})},
        {"a control byte other than the codes", Bytes({0x4B, 0x01}), false, {}},
        {"a byte above the data range", Bytes({0x7E}), false, {}},
        {"a byte with the high bit", Bytes({0x02, 0xB2}), false, {}},
        {"more than 128 data bytes", QByteArray(129, 'K'), false, {}},
        {"exactly 128 data bytes", QByteArray(128, 'K'), true, QByteArray(128, 'K')},
    };
    for (const DecodeCase& c : cases) {
        const DecodedData d = DecodeData(c.data.constData(), int(c.data.size()));
        // For refused data only ok is checked; the bytes are left open.
        EXPECT_EQ(d.ok, c.ok) << c.name;
        if (c.ok)
            EXPECT_EQ(d.bytes, c.bytes) << c.name;
    }
}

TEST(TransferBlock, EndBlocksRequestsAndNumbers)
{
    EXPECT_EQ(EndBlock(1), QByteArray("\x01" "1\x07\x04"));
    EXPECT_EQ(Request(16777217, false), QByteArray("\n\x01" "16777217\x07"));
    // The second argument puts DC1 (0x11) in front of the request.
    EXPECT_EQ(Request(0, true), QByteArray("\x11\n\x01" "0\x07"));
    // A result of -1 means "not a number": empty text, a sign or a letter anywhere. Ten digits are
    // refused too, although 1234567890 would fit in a 32-bit int.
    const struct { const char* text; int value; } numbers[] = {
        {"0", 0}, {"16777214", Abort}, {"", -1}, {"12a", -1}, {"-1", -1}, {"1234567890", -1},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(ParseNumber(n.text, int(strlen(n.text))), n.value) << n.text;
}

} // namespace
