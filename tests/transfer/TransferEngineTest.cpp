/*
 * Plays the host's side of a transfer against the engine and compares the answers with block
 * streams rebuilt by the small helpers at the top. A test starts the harness as sender or
 * receiver, feeds it host text and checks the bytes that come back; direct calls on the engine
 * stand for timer ticks, a cancel, room for more output and side channel events. Requests are
 * written as SOH, decimal digits and BEL. The engine keeps its place between calls, so the order
 * of the feeds matters and an expected block number depends on what came before.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>

using namespace TransferBlock;

namespace {

// The i / 256 term shifts the pattern by one after 256 bytes: byte 0 is 0 and byte 256 is 1792 +
// 1, cut to 1. Without it blocks 0 and 2 would hold the same bytes, and a block stored or sent in
// the wrong place could go unnoticed.
QByteArray Pattern(int size)
{
    QByteArray out;
    for (int i = 0; i < size; ++i)
        out += char((i * 7 + i / 256) & 0xFF);
    return out;
}

QByteArray Block(int n, const QByteArray& data, int from)
{
    // mid() stops at the end of data, so the last block comes out short: with 300 bytes, block 2
    // from offset 256 holds 44. The number and the offset are not checked against each other; the
    // caller keeps from at n * RawSize.
    const QByteArray raw = data.mid(from, RawSize);
    return EncodeBlock(n, raw.constData(), int(raw.size()));
}

// Every data block of data from block first on, then the end block.
QByteArray Stream(const QByteArray& data, int first = 0)
{
    // For 300 bytes and first = 1 the loop visits offsets 128 and 256 and the result is blocks 1
    // and 2 and end block 3. Empty data skips the loop and leaves end block 0 alone.
    QByteArray out;
    int n = first;
    for (int at = first * RawSize; at < data.size(); at += RawSize)
        out += Block(n++, data, at);
    return out + EndBlock(n);
}

// Sending ----------------------------------------------------------------

struct SendCase
{
    const char* name;
    int size;
};

TEST(TransferEngineSend, InStreamStreamsEveryBlockThenTheEndBlockAndEndsOnTheHostsEot)
{
    // The sizes sit around the block boundary of 128: 128 bytes give block 0 and end block 1, 129
    // give a second block of one byte and end block 2, and 1000 give blocks 0 to 7 and end block
    // 8.
    const SendCase cases[] = {{"empty file", 0}, {"one short block", 5}, {"exactly one block", 128},
                              {"one byte over", 129}, {"many blocks", 1000}};
    for (const SendCase& c : cases) {
        EngineHarness h;
        const QByteArray data = Pattern(c.size);
        h.Start(false, data);
        // left(0) adds no bytes, so the fed text is the request alone. The literal is split after
        // \x01 because a hex escape takes in every hex digit that follows it.
        EXPECT_EQ(h.Feed(Size(0).left(0) + "\x01" "16777215\x07"), Req(InStream) + 'N' + Stream(data)) << c.name;
        // Having sent the end block is not enough: the engine stays open until the host confirms
        // with EOT.
        EXPECT_FALSE(h.ended) << c.name;
        h.Feed("\x04");
        EXPECT_TRUE(h.ended && h.complete) << c.name;
        EXPECT_EQ(h.pending, QByteArray("\xFE")) << c.name;
        // last() must not be called on an empty list, so this stops the test first.
        ASSERT_FALSE(h.progress.isEmpty());
        EXPECT_EQ(h.progress.last(), 100) << c.name;
    }
}

TEST(TransferEngineSend, ARequestForAnEarlierBlockResendsFromThereAndLfPausesWithAnEcho)
{
    EngineHarness h;
    // 600 bytes make blocks 0 to 4, the last with 88 bytes, and end block 5. The request for block
    // 2 below therefore brings back blocks 2, 3 and 4 and the end block.
    const QByteArray data = Pattern(600);
    h.Start(false, data);
    h.Feed("\x01" "16777215\x07");
    // The host pauses (LF is echoed, nothing more goes out), then asks for
    // block 2 again: go-back-n from there.
    EXPECT_EQ(h.Feed("\n"), QByteArray("\n"));
    EXPECT_EQ(h.Feed("\x01" "2\x07"), Stream(data, 2));
    // A pause and a request in one piece.
    EXPECT_EQ(h.Feed("\n\x01" "4\x07"), "\n" + Stream(data, 4));
    // An ACK is echoed; stray bytes before a request are dropped.
    EXPECT_EQ(h.Feed("\x06"), QByteArray("\x06"));
    EXPECT_EQ(h.Feed("zz\x07" "\x01" "3\x07"), Stream(data, 3));
    h.Feed("\x04");
    EXPECT_TRUE(h.complete);
}

TEST(TransferEngineSend, AFullConnectionStopsTheStreamUntilItMaySendAgain)
{
    // Streaming goes out a batch of blocks at a time; while the connection
    // holds bytes, each pass sends one batch.
    constexpr int Batch = TransferEngine::SendBatchBlocks;
    EngineHarness h;
    // Three batches of blocks, the last block with 28 of its 128 bytes, so the end block falls
    // behind the third batch.
    const QByteArray data = Pattern(3 * Batch * RawSize - 100);
    h.Start(false, data);
    h.outputWaiting = true;
    const QByteArray stream = Stream(data);
    // Gives the offset in the expected stream at which block n begins, found by its header.
    // Searching avoids assuming a fixed length for encoded blocks.
    const auto blocksBefore = [&](int n) { return int(stream.indexOf("\x01" + QByteArray::number(n) + "\x07")); };
    EXPECT_EQ(h.Feed("\x01" "16777215\x07"), Req(InStream) + 'N' + stream.left(blocksBefore(Batch)));
    // PumpSend returns the number of bytes it put out, here the length of the second batch.
    EXPECT_EQ(h.engine.PumpSend(), blocksBefore(2 * Batch) - blocksBefore(Batch));
    h.outputWaiting = false;
    h.engine.PumpSend();
    // The second batch was counted above but not taken, so it comes first here, followed by the
    // third batch and the end block that the last pump sent in one go.
    EXPECT_EQ(h.Take(), stream.mid(blocksBefore(Batch)));
}

TEST(TransferEngineSend, PacedModeWaitsForTheHostAndSendsOneBlockPerRequest)
{
    EngineHarness h;
    const QByteArray data = Pattern(300);
    h.Start(false, data, true);
    // Pumping before the host has asked for anything must send nothing, or blocks would go out
    // ahead of the negotiation.
    EXPECT_EQ(h.engine.PumpSend(), 0);
    EXPECT_TRUE(h.Take().isEmpty());
    // Any number above 0xFFFFFF is answered 'N' in paced mode.
    EXPECT_EQ(h.Feed("\x01" "16777217\x07"), "\x11" + Req(FixedPort) + 'N' + Block(0, data, 0));
    EXPECT_EQ(h.Feed("\x01" "1\x07"), Block(1, data, 128));
    // No new request is fed here: after the request for block 1, a pump call sends the next single
    // block. The 300 bytes end with block 2 of 44 bytes, then end block 3.
    h.engine.PumpSend();
    EXPECT_EQ(h.Take(), Block(2, data, 256));
    h.engine.PumpSend();
    EXPECT_EQ(h.Take(), EndBlock(3));
}

TEST(TransferEngineSend, SideChannelModesAreAcceptedWithTheirLetters)
{
    const struct { int number; char letter; } cases[] = {
        {SideChannel, 'E'}, {FixedPort, 'F'}, {FixedPortWithEot, 'F'}};
    for (const auto& c : cases) {
        EngineHarness h;
        h.Start(false, Pattern(10));
        EXPECT_EQ(h.Feed("\x01" + QByteArray::number(c.number) + "\x07"), Req(c.number) + c.letter);
        // Side mode holds from the accepting answer on, before the host has sent an address.
        EXPECT_TRUE(h.engine.sideMode());
    }
}

TEST(TransferEngineSend, CancelSendsTheEndBlockNextAndAMissingFileSendsTheAbortEnd)
{
    EngineHarness h;
    const QByteArray data = Pattern(1000);
    h.Start(false, data);
    // The full connection keeps the blocks from leaving while the engine has already numbered
    // them, which is the state the cancel has to cope with.
    h.connectionFull = true;
    h.Feed("\x01" "16777215\x07");
    h.connectionFull = false;
    // Blocks 0 to 7 were built but not taken: the end block carries the
    // next number.
    EXPECT_FALSE(h.engine.OnCancel());
    // The unsent blocks are gone from the output. The transfer still waits for the host's EOT, and
    // then ends as not complete although the end block looks like a regular one.
    EXPECT_EQ(h.Take(), EndBlock(8));
    h.Feed("\x04");
    EXPECT_TRUE(h.ended);
    EXPECT_FALSE(h.complete);

    // Without a file the negotiation is answered as usual and the abort end takes the place of the
    // stream, so the host learns of the failure through the protocol.
    EngineHarness none;
    none.StartWithoutFile(false);
    EXPECT_EQ(none.Feed("\x01" "16777215\x07"), Req(InStream) + 'N' + EndBlock(Abort));
}

TEST(TransferEngineSend, TheResendTimerNudgesTheHostOnlyAfterASilentTick)
{
    EngineHarness h;
    const QByteArray data = Pattern(100);
    h.Start(false, data);
    h.engine.OnResendTimer();
    EXPECT_TRUE(h.Take().isEmpty()); // not in-stream yet
    h.Feed("\x01" "16777215\x07");
    h.engine.OnResendTimer(); // host text came since the last tick
    EXPECT_TRUE(h.Take().isEmpty());
    h.engine.OnResendTimer();
    // The 100 bytes fit in block 0, so the end block was the last one sent. The nudge repeats that
    // one and not block 0.
    EXPECT_EQ(h.Take(), QByteArray("\n\x05\x06") + EndBlock(1));
}

// Receiving --------------------------------------------------------------

TEST(TransferEngineReceive, TheOfferLadderEndsInStreamWithTheSizeHeader)
{
    // Each 'N' moves the offer down one step: fixed port, side channel, in-stream. A reply has to
    // name the number on offer to count.
    EngineHarness h;
    const QByteArray data = Pattern(300);
    h.Start(true);
    // The opening offer goes out with the first host text.
    EXPECT_EQ(h.Feed(""), Req(FixedPort));
    EXPECT_EQ(h.Feed("\n" + Reply(FixedPort, 'N')), Req(SideChannel));
    EXPECT_EQ(h.Feed("\n" + Reply(SideChannel, 'N') + Size(300) + "\x01"), Req(InStream));
    // The size header ends with the next SOH: it waits for the first block.
    EXPECT_EQ(h.Feed("\n" + Reply(InStream, 'N') + Size(300)), QByteArray());
    // Without the closing SOH the size could still gain digits, so the engine has not switched
    // yet. Block 0 begins with SOH and so both ends the header and is stored.
    EXPECT_FALSE(h.engine.inStream());
    EXPECT_EQ(h.Feed(Block(0, data, 0)), QByteArray());
    EXPECT_TRUE(h.engine.inStream());
    EXPECT_EQ(h.engine.totalSize(), 300);
    EXPECT_EQ(h.Feed(Stream(data, 1)), QByteArray("\x04"));
    EXPECT_TRUE(h.ended && h.complete);
    EXPECT_EQ(h.ReceivedData(), data);
}

TEST(TransferEngineReceive, HostTextSplitAnywhereIsCompletedByTheNextPiece)
{
    const QByteArray data = Pattern(700);
    // 700 bytes make blocks 0 to 5 and end block 6. Pieces of one byte cut through each reply,
    // header and block in turn.
    const QByteArray wire = "\n" + Reply(InStream, 'N') + Size(700) + Stream(data);
    for (int piece : {1, 2, 3, 7, 64}) {
        EngineHarness h;
        h.Start(true, {}, true);
        // A paced receive skips the ladder and offers in-stream at once, with 0x11 ahead of the
        // request.
        EXPECT_EQ(h.Feed(""), "\x11" + Req(InStream));
        QByteArray answers;
        for (int at = 0; at < wire.size(); at += piece)
            answers += h.Feed(wire.mid(at, piece));
        // The answers of all pieces are joined, so a repeated offer or block request caused by
        // half a block would show up here beside the closing EOT.
        EXPECT_EQ(answers, QByteArray("\x04")) << piece;
        EXPECT_EQ(h.ReceivedData(), data) << piece;
        EXPECT_TRUE(h.complete) << piece;
    }
}

// The bad text replaces block 1 while block 0 before it and block 2 behind it are good, so block 1
// is the number the engine has to ask for.
struct FaultCase
{
    const char* name;
    QByteArray badText; // what arrives in place of block 1
};

TEST(TransferEngineReceive, ABadBlockIsAnsweredWithTheRequestAndTheRestIsDroppedUntilTheLf)
{
    const QByteArray data = Pattern(500);
    QByteArray corruptData = Block(1, data, 128);
    // Index 5 lies behind the three header bytes SOH, '1' and BEL. Flipping one bit keeps the
    // length, so the data disagree with the checksum.
    corruptData[5] = char(corruptData[5] ^ 0x01);
    QByteArray corruptSum = Block(1, data, 128);
    // Picks '2' for a '1' and '1' for anything else, so the checksum character changes whatever it
    // was.
    corruptSum[corruptSum.size() - 2] = char(corruptSum[corruptSum.size() - 2] == '1' ? '2' : '1');
    const FaultCase cases[] = {
        {"a data byte changed", corruptData},
        {"the checksum changed", corruptSum},
        {"a duplicate of block 0", Block(0, data, 0)},
        {"a block that breaks off", Block(1, data, 128).left(40)},
        {"a byte out of the data range", Block(1, data, 128).replace(4, 1, "\x7F")},
    };
    for (const FaultCase& c : cases) {
        EngineHarness h;
        h.Start(true);
        h.Feed("");
        h.Feed("\n" + Reply(FixedPort, 'F') + Size(500) + "\x01" "127.0.0.9.1\x07");
        // Not the session's host: the transfer goes on in-stream.
        ASSERT_TRUE(h.engine.inStream());
        // Clears output left from the fallback, so that the next answer holds the reaction to the
        // bad text alone.
        h.Take();
        // The bad text, then what the host had streamed behind it.
        const QByteArray answer = h.Feed(Block(0, data, 0) + c.badText + Block(2, data, 256) + "\x05\x06");
        // One request must come, not two: block 2 and the bytes after it arrive while the engine
        // is dropping input, and a second request would make the host stream twice.
        EXPECT_EQ(answer, Req(1)) << c.name;
        // The host answers the request with LF and streams from block 1.
        EXPECT_EQ(h.Feed("\n" + Stream(data, 1)), QByteArray("\x04")) << c.name;
        EXPECT_EQ(h.ReceivedData(), data) << c.name;
        EXPECT_TRUE(h.complete) << c.name;
    }
}

TEST(TransferEngineReceive, AHostThatCannotNegotiateGetsTheAbortAndTheMessage)
{
    EngineHarness h;
    h.Start(true, {}, true);
    h.Feed("");
    // The letter is no known answer, so the engine gives up instead of offering the next mode. It
    // ends after the host's abort end, which it confirms with EOT.
    EXPECT_EQ(h.Feed("\n" + Reply(InStream, 'X')), "\x11" + Req(Abort));
    EXPECT_EQ(h.warnings, QByteArrayList{"Must have old VLMOVE on SCO side."});
    EXPECT_EQ(h.Feed("\n" + EndBlock(Abort)), QByteArray("\x04"));
    EXPECT_TRUE(h.ended);
    EXPECT_FALSE(h.complete);
}

TEST(TransferEngineReceive, AnOtherNumberInTheReplyRepeatsTheOffer)
{
    EngineHarness h;
    h.Start(true);
    h.Feed("");
    // The reply names in-stream while the fixed port is on offer. It does not count as a refusal,
    // so the ladder stays where it is.
    EXPECT_EQ(h.Feed("\n" + Reply(InStream, 'N')), Req(FixedPort));
    EXPECT_EQ(h.Feed("junk\n" + Reply(FixedPort, 'F') + Size(4) + "\x01"), QByteArray());
    EXPECT_TRUE(h.engine.sideMode());
}

TEST(TransferEngineReceive, CancelRequestsTheAbortNumberAndEndsWithTheHostsAbortEnd)
{
    EngineHarness h;
    const QByteArray data = Pattern(400);
    h.Start(true, {}, true);
    h.Feed("");
    h.Feed("\n" + Reply(InStream, 'N') + Size(400) + Block(0, data, 0));
    // OnCancel returns true for this receive and false for the send above. The receive is not over
    // yet: the engine drops blocks until LF and the abort end arrive.
    EXPECT_TRUE(h.engine.OnCancel());
    EXPECT_EQ(h.Take(), "\x11" + Req(Abort));
    // What the host streamed before it saw the abort is dropped.
    EXPECT_EQ(h.Feed(Block(1, data, 128)), QByteArray());
    EXPECT_EQ(h.Feed("\n" + EndBlock(Abort)), QByteArray("\x04"));
    EXPECT_TRUE(h.ended);
    EXPECT_FALSE(h.complete);
    // Nothing of a receive that did not complete stays.
    EXPECT_TRUE(h.ReceivedData().isEmpty());
}

TEST(TransferEngineReceive, TheResendTimerRepeatsTheRequestForTheExpectedBlock)
{
    EngineHarness h;
    const QByteArray data = Pattern(400);
    h.Start(true, {}, true);
    h.Feed("");
    h.Feed("\n" + Reply(InStream, 'N') + Size(400) + Block(0, data, 0));
    // The first tick stays silent because host text came since the start. The second finds no new
    // text and asks for block 1, the one after the stored block 0.
    h.engine.OnResendTimer();
    EXPECT_TRUE(h.Take().isEmpty());
    h.engine.OnResendTimer();
    EXPECT_EQ(h.Take(), "\x11" + Req(1));
}

// Side channel -------------------------------------------------------------

TEST(TransferEngineSide, TheAddressTextOpensTheChannelOnlyToTheSessionsHost)
{
    const struct {
        const char* name;
        QByteArray address;
        bool tunnelled;
        bool connects;
        bool opened;
        QByteArray warning;
    } cases[] = {
        {"the session's host", "127.0.0.2", false, true, true, {}},
        {"another host", "10.1.2.3", false, true, false, "WARNING: Connect(10.1.2.3, 4567) failed,\nreverting to instream transfer"},
        {"connect fails", "127.0.0.2", false, false, false, "WARNING: Connect(127.0.0.2, 4567) failed,\nreverting to instream transfer"},
        {"tunnelled session", "127.0.0.2", true, true, false, {}},
    };
    for (const auto& c : cases) {
        EngineHarness h;
        h.tunnelled = c.tunnelled;
        h.sideConnects = c.connects;
        const QByteArray data = Pattern(200);
        h.Start(false, data);
        h.Feed("\x01" "16777216\x07");
        h.Take();
        // The port is the last dotted part of the address text, here 4567.
        const QByteArray answer = h.Feed("\x01" + c.address + ".4567\x07");
        EXPECT_EQ(h.engine.sideMode(), c.opened) << c.name;
        // value(0) gives an empty array when there was no warning, which matches the {} of the
        // cases that expect none. A tunnelled session falls back without a warning.
        EXPECT_EQ(h.warnings.value(0), c.warning) << c.name;
        // After the fallback a single zero byte precedes the stream, which starts at block 0
        // without a further request. The byte is built by count because a "\0" literal would
        // convert to an empty array.
        if (!c.opened)
            EXPECT_EQ(answer, QByteArray(1, '\0') + Stream(data)) << c.name;
    }
}

TEST(TransferEngineSide, FixedPortModeAnnouncesWaitsForTheHeaderLineAndSendsThePieces)
{
    EngineHarness h;
    const QByteArray data = Pattern(10000);
    h.Start(false, data);
    h.Feed("\x01" "16777218\x07");
    h.Take();
    h.Feed("\x01" "127.0.0.2.77\x07");
    // The number in the host's address text is not the port opened here: 77 goes out in the
    // announcement as S77, and the channel connects to 2006.
    EXPECT_EQ(h.sideOpened, QByteArrayList{"127.0.0.2:2006"});
    h.sideRoom = 5000;
    h.engine.OnSideChannelWritable();
    EXPECT_EQ(h.side, QByteArray("1\nS77\n"));
    // The header line arrives in two pieces and ends at the LF; what follows the LF is not part of
    // it. The file waits for this line, so the side channel held just the announcement until now.
    h.engine.OnSideChannelData("VLMOVE ");
    h.engine.OnSideChannelData("1.0\nrest");
    EXPECT_EQ(h.engine.headerLine(), QByteArray("VLMOVE 1.0"));
    // The channel took part of the file; the rest follows when it may.
    EXPECT_FALSE(h.ended);
    h.sideRoom = 1 << 30;
    h.engine.OnSideChannelWritable();
    EXPECT_EQ(h.side, "1\nS77\n" + data);
    // The engine itself sends EOT on the main connection once the last of the 10000 bytes has gone
    // into the channel.
    EXPECT_EQ(h.Take(), QByteArray("\x04"));
    EXPECT_TRUE(h.ended && h.complete);
}

TEST(TransferEngineSide, AReceiveIsWholeOnlyWhenTheAnnouncedSizeArrived)
{
    for (int arrived : {0, 999, 1000}) {
        EngineHarness h;
        h.Start(true);
        h.Feed("");
        h.Feed("\n" + Reply(FixedPort, 'N'));
        // The SOH does double duty: it ends the size header and begins the address text.
        h.Feed("\n" + Reply(SideChannel, 'E') + Size(1000) + "\x01" "127.0.0.2.5555\x07");
        EXPECT_EQ(h.sideOpened, QByteArrayList{"127.0.0.2:5555"});
        h.Take();
        h.engine.OnSideChannelWritable();
        EXPECT_EQ(h.Take(), QByteArray("\x04"));
        h.engine.OnSideChannelData(Pattern(arrived));
        // The close ends the transfer in each case, and the count decides its result: 999 of 1000
        // bytes is a failure and the partial data are dropped.
        h.engine.OnSideChannelClosed(false);
        EXPECT_TRUE(h.ended);
        EXPECT_EQ(h.complete, arrived == 1000) << arrived;
        EXPECT_EQ(h.ReceivedData().size(), arrived == 1000 ? 1000 : 0);
    }
}

TEST(TransferEngineProgress, SmallFilesMoveByTwoPointsLargeByOneAndTheEndShows100)
{
    for (int size : {10000, 60000}) {
        EngineHarness h;
        h.Start(false, Pattern(size));
        h.Feed("\x01" "16777215\x07");
        h.Feed("\x04");
        const int step = size > 50000 ? 1 : 2;
        ASSERT_GE(h.progress.size(), 2);
        // The last step is left out because the jump to 100 may be smaller than the usual one, as
        // from 99 in a file that moves by two.
        for (int i = 1; i < h.progress.size() - 1; ++i)
            EXPECT_GE(h.progress[i] - h.progress[i - 1], step) << size;
        EXPECT_EQ(h.progress.last(), 100);
    }
}

} // namespace
