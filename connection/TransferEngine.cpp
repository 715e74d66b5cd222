/*
 * Runs one file transfer as a state machine fed with host text, side channel reports, timer ticks
 * and a cancel. Start comes first. A send answers the host's numbered requests with encoded
 * blocks; a receive makes offers until the host takes one, then checks and writes the blocks that
 * come in. With a side channel agreed, raw file bytes go over it instead, and a failed connection
 * drops back to blocks in the session. The state m carries block number, file position and mode
 * flags between calls, and each ending goes through Finish.
 */
#include "TransferEngine.h"

#include "TransferBlock.h"
#include "TransferFile.h"
#include "TransferIo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace TransferBlock;

namespace {

const QByteArray NoNegotiationText = "Must have old VLMOVE on SCO side.";

// The first c in text after the lead byte, at or after from; -1 when none.
int Find(const QByteArray& text, char c, int from = 1)
{
    return int(text.indexOf(c, std::max(from, 1)));
}

// Removes the text after the lead byte up to and including index last.
void RemoveThrough(QByteArray& text, int last)
{
    // With last = 3 the bytes at indexes 1 to 3 go and the one at 4 moves to 1; last = 0 removes
    // nothing.
    text.remove(1, last);
}

} // namespace

TransferEngine::TransferEngine(TransferIo& io) : m_io(io) {}

void TransferEngine::Start(bool receiving, bool paced, TransferFile* file, int fixedPort)
{
    m = State{};
    m.receiving = receiving;
    m.pacedMode = paced;
    m.file = file;
    m.fixedPort = fixedPort;
    // PumpSend returns 0 while this is set, so a paced send stays silent until the host has opened
    // the transfer.
    m.waitingForHost = paced;
    if (!file) {
        m.blockNumber = Abort;
        m.totalSize = 0;
    } else if (!receiving) {
        m.totalSize = file->length();
    }
}

void TransferEngine::ProcessHostText(QByteArray& text)
{
    if (m.finished || text.isEmpty())
        return;
    m.hostActivity = true;
    if (m.receiving)
        OnHostReceiveData(text);
    else
        OnHostSendRequest(text);
}

// Sends a request number and makes the receiver drop text up to the host's next line feed, so the
// rest of an earlier answer is not taken for the new one.
void TransferEngine::SendAck(int number)
{
    m_io.sendToHost(Request(number, m.pacedMode));
    m.ackPending = true;
}

// Sending --------------------------------------------------------------

void TransferEngine::OnHostSendRequest(QByteArray& text)
{
    if (m.sideMode) {
        OpenSideChannel(text);
        return;
    }
    // An EOT counts only directly after the lead byte and once the end block went out. A cancelled
    // send, or one without a file, ends here as failed.
    if (m.eotSent && text.size() > 1 && text[1] == Eot) {
        RemoveThrough(text, 1);
        Finish(!m.cancelled && m.file != nullptr);
        return;
    }
    if (const int lf = Find(text, Lf); lf > 0) {
        m_io.sendToHost(QByteArray(1, Lf));
        RemoveThrough(text, lf);
        // The host's line feed halts the block stream: PumpSend sends nothing more until a
        // numbered request or a cancel clears this.
        m.streamStop = true;
    }
    if (const int ack = Find(text, Ack); ack > 0) {
        m_io.sendToHost(QByteArray(1, Ack));
        RemoveThrough(text, ack);
    }
    const int soh = Find(text, Soh);
    const int bel = Find(text, Bel);
    if (soh < 0 || bel < 0)
        return;
    if (bel < soh) {
        // Stray bytes before the request are dropped; the request stays.
        RemoveThrough(text, soh - 1);
        return;
    }
    const int n = ParseNumber(text.constData() + soh + 1, bel - soh - 1);
    RemoveThrough(text, bel);
    if (n < 0)
        return; // not a number: nothing the host asked for
    if (n == InStream || (n > InStream && m.pacedMode)) {
        m_io.sendToHost(Request(n, m.pacedMode) + 'N');
        m.inStream = true;
        m.waitingForHost = false;
        PumpSend();
        return;
    }
    if (n == SideChannel || n == FixedPort || n == FixedPortWithEot) {
        m_io.sendToHost(Request(n, m.pacedMode) + (n == SideChannel ? 'E' : 'F'));
        m.sideMode = true;
        m.fixedPortMode = n != SideChannel;
        m.eotAfterSide = n == FixedPortWithEot;
        m.waitingForHost = false;
        return;
    }
    // Any other number is the block the host wants next. EncodeBlocks drops what is left in the
    // buffer and reads from there, so a repeat and the normal order share one path.
    m.blockNumber = n;
    m.streamStop = false;
    EncodeBlocks();
    PumpSend();
}

void TransferEngine::EncodeBlocks()
{
    m.sendPos = 0;
    m.eotQueued = false;
    m.eotSent = false;
    // Streaming sends a batch of blocks at a time; paced mode one block,
    // which the host answers before the next.
    const int batchBlocks = m.pacedMode ? 1 : SendBatchBlocks;
    // The offset comes from the block number alone: block 3 starts at 3 * RawSize whatever was
    // sent before. Widening to qint64 comes before the multiplication, which could overflow an int
    // in a large file.
    const qint64 at = qint64(m.blockNumber) * RawSize;
    char raw[SendBatchBlocks * RawSize];
    qint64 got = 0;
    const bool beyond = !m.file || m.cancelled || (m.file->boundedByLength() && at >= m.totalSize);
    if (!beyond && m.file->seek(at)) {
        const qint64 wanted = qint64(batchBlocks) * RawSize;
        got = m.file->read(raw, m.file->boundedByLength() ? std::min(wanted, m.totalSize - at) : wanted);
    }
    if (got <= 0) {
        m.sendBuffer = EndBlock(m.blockNumber);
        m.eotQueued = true;
        return;
    }
    // Encoded in place: the buffer keeps its room from batch to batch.
    m.sendBuffer.resize(SendBatchBlocks * MaxEncodedSize);
    char* out = m.sendBuffer.data();
    // With 2 * RawSize + 1 bytes read, three blocks come out, the last holding 1 byte, and
    // blockNumber ends as the number of the block after them.
    for (qint64 from = 0; from < got; from += RawSize)
        out += EncodeBlockInto(out, m.blockNumber++, raw + from, int(std::min<qint64>(RawSize, got - from)));
    m.sendBuffer.resize(out - m.sendBuffer.constData());
    m.position = std::max(m.position, at + got);
}

// Encodes and sends until the end block is out, the connection takes less than offered, host
// output waits or, in paced mode, one pass is done. What was not accepted stays in sendBuffer from
// sendPos on and is offered first on the next call.
int TransferEngine::PumpSend()
{
    if (m.finished || m.sideMode || m.receiving || m.waitingForHost || m.eotSent)
        return 0;
    int accepted = 0;
    while (!m.streamStop) {
        if (m.sendPos >= m.sendBuffer.size())
            EncodeBlocks();
        UpdateProgress();
        const int offered = int(m.sendBuffer.size()) - m.sendPos;
        accepted = std::max(0, m_io.sendToHost(m.sendBuffer.mid(m.sendPos)));
        m.eotSent = m.eotQueued;
        m.sendPos += std::min(accepted, offered);
        if (m.pacedMode || m.eotQueued || accepted < offered || m_io.hostOutputWaiting())
            break;
    }
    return accepted;
}

// Receiving ------------------------------------------------------------

void TransferEngine::OnHostReceiveData(QByteArray& text)
{
    // blockNumber carries the offer until one is agreed. Without pacing the offers run from
    // FixedPort to SideChannel to the number one below it, each sent after the host declined the
    // one before; paced mode begins at InStream.
    if (!m.offerSent) {
        m.blockNumber = m.pacedMode ? InStream : FixedPort;
        m.offerSent = true;
        SendAck(m.blockNumber);
    }
    if (m.ackPending) {
        const int lf = Find(text, Lf);
        if (lf < 0) {
            text.truncate(1);
            return;
        }
        RemoveThrough(text, lf);
        m.ackPending = false;
    }
    if (m.inStream) {
        DecodeBlock(text);
        return;
    }
    if (m.sideMode) {
        OpenSideChannel(text);
        return;
    }
    // The host's answer to the offer: SOH n BEL letter.
    const int soh = Find(text, Soh);
    const int bel = Find(text, Bel);
    if (soh < 0 || bel < 0 || bel == text.size() - 1)
        return;
    const int offer = m.blockNumber;
    if (bel < soh || ParseNumber(text.constData() + soh + 1, bel - soh - 1) != offer) {
        SendAck(offer);
        return;
    }
    char letter = text[bel + 1];
    const int letterAt = bel + 1;
    if (offer == FixedPort) {
        if (letter != 'F') {
            RemoveThrough(text, letterAt);
            m.blockNumber = SideChannel;
            SendAck(m.blockNumber);
            return;
        }
        m.fixedPortMode = true;
        letter = 'E';
    }
    bool removed = false;
    if (letter == 'N' || letter == 'E') {
        // The answer is put back when the size header is cut off, since the next call has to read
        // SOH n BEL letter again to reach this point.
        const QByteArray before = text;
        RemoveThrough(text, letterAt);
        // A header that cannot complete any more is taken as no size.
        if (ParseSizeHeader(text) == Header::Incomplete) {
            text = before;
            return;
        }
        removed = true;
    }
    if (!removed)
        RemoveThrough(text, letterAt);
    if (offer == InStream) {
        m.inStream = true;
        if (letter == 'N' && m.file) {
            m.blockNumber = 0;
            return;
        }
        m.blockNumber = Abort;
        SendAck(Abort);
        if (letter != 'N')
            m_io.showWarning(NoNegotiationText);
        return;
    }
    if (letter == 'E') {
        m.blockNumber = 0;
        m.sideMode = true;
        return;
    }
    m.blockNumber = offer - 1;
    SendAck(m.blockNumber);
}

// Reads SOH digits SOH and leaves the second SOH, which begins what follows. For lead byte, SOH,
// 1234, SOH, end is 6 and five bytes go. A block header such as SOH 0 BEL comes out Malformed with
// nothing removed, so DecodeBlock can call this in front of a block.
TransferEngine::Header TransferEngine::ParseSizeHeader(QByteArray& text)
{
    if (text.size() > 1 && text[1] != Soh)
        return Header::Malformed;
    if (text.size() < 4)
        return Header::Incomplete;
    int end = 2;
    qint64 size = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        // Further digits are skipped once size reaches 2^40, so it stays below 1.1 * 10^13 and
        // cannot overflow however long the digits run.
        if (size < (qint64(1) << 40))
            size = size * 10 + (text[end] - '0');
        ++end;
    }
    if (end == text.size())
        return Header::Incomplete;
    if (text[end] != Soh)
        return Header::Malformed;
    m.totalSize = size;
    RemoveThrough(text, end - 1);
    return Header::Complete;
}

// Fast path for blocks that arrive whole, in order and with a matching checksum. It stops in front
// of the first one that does not fit and leaves it in text, where DecodeBlock finds the reason and
// asks again if need be.
int TransferEngine::TakeWholeBlocks(QByteArray& text)
{
    // The blocks' data is gathered and written a batch at a time.
    constexpr int BatchBlocks = 64;
    char batch[BatchBlocks * RawSize + MaxEncodedSize + DecodeSlack];
    int filled = 0;
    int blocks = 0;
    bool more = true;
    const auto writeBatch = [&] {
        more = WriteReceived(batch, filled);
        // On failure WriteReceived may have set blockNumber to Abort, so the count must not be
        // added to it.
        if (more) {
            m.blockNumber += blocks;
            UpdateProgress();
        }
        filled = 0;
        blocks = 0;
    };
    const char* const p = text.constData();
    const int size = int(text.size());
    int at = 1;
    while (more && at < size && p[at] == Soh) {
        const int bel = Find(text, Bel, at + 1);
        // blockNumber moves only when a batch is written, so the blocks already gathered are
        // added: with blockNumber 10 and 3 gathered, 13 is expected.
        if (bel < 0 || ParseNumber(p + at + 1, bel - at - 1) != m.blockNumber + blocks)
            break;
        const DataRun run = DecodeDataRun(batch + filled, p + bel + 1, std::min(MaxEncodedSize, size - bel - 1));
        const int enq = bel + 1 + run.length;
        if (enq >= size || p[enq] != Enq || run.produced > RawSize)
            break;
        const int ack = Find(text, Ack, enq);
        if (ack < 0 || ParseNumber(p + enq + 1, ack - enq - 1) != run.checksum)
            break;
        at = ack + 1;
        filled += run.produced;
        ++blocks;
        if (blocks == BatchBlocks)
            writeBatch();
    }
    if (more && blocks > 0)
        writeBatch();
    if (at > 1)
        RemoveThrough(text, at - 1);
    return at - 1;
}

void TransferEngine::DecodeBlock(QByteArray& text)
{
    ParseSizeHeader(text);
    // Whole, good blocks in a row go in one pass; anything else is handled
    // block by block below.
    if (TakeWholeBlocks(text) > 0)
        return;
    // Whatever stands before the block's SOH (a stray ENQ, ACK or LF, the
    // tail of a block given up) is dropped.
    const int soh = Find(text, Soh);
    if (soh < 0) {
        text.truncate(1);
        return;
    }
    if (soh > 1)
        RemoveThrough(text, soh - 1);
    const int bel = Find(text, Bel, 2);
    if (bel < 0 && text.size() > 16) {
        // A number that never ends is no block header.
        SendAck(m.blockNumber);
        text.truncate(1);
        return;
    }
    if (bel < 0 || bel == text.size() - 1)
        return;
    const int n = ParseNumber(text.constData() + 2, bel - 2);
    // A repeated or skipped block is answered with the number expected. Its header goes here, its
    // data with the text dropped up to the host's next line feed.
    if (n != m.blockNumber) {
        SendAck(m.blockNumber);
        RemoveThrough(text, bel);
        return;
    }
    if (text[bel + 1] == Eot) {
        m_io.sendToHost(QByteArray(1, Eot));
        RemoveThrough(text, bel + 1);
        Finish(n != Abort && !m.cancelled && m.failure.isEmpty(), m.failure);
        return;
    }
    // A new block's SOH before this one's ENQ or ACK: it broke off.
    const int enq = Find(text, Enq, bel);
    const int ack = enq < 0 ? -1 : Find(text, Ack, enq);
    const int searchEnd = ack < 0 ? int(text.size()) : ack;
    const void* sohAt = std::memchr(text.constData() + bel, Soh, size_t(searchEnd - bel));
    const int nextSoh = sohAt ? int(static_cast<const char*>(sohAt) - text.constData()) : -1;
    if (nextSoh >= 0) {
        SendAck(m.blockNumber);
        RemoveThrough(text, nextSoh - 1);
        return;
    }
    if (ack < 0) {
        if (text.size() - bel > MaxEncodedSize) {
            SendAck(m.blockNumber);
            text.truncate(1);
        }
        return;
    }
    const DecodedData decoded = DecodeData(text.constData() + bel + 1, enq - bel - 1);
    const int sum = ParseNumber(text.constData() + enq + 1, ack - enq - 1);
    RemoveThrough(text, ack);
    if (!decoded.ok || sum != decoded.checksum) {
        SendAck(m.blockNumber);
        return;
    }
    if (!WriteReceived(decoded.bytes.constData(), decoded.bytes.size()))
        return;
    ++m.blockNumber;
    UpdateProgress();
}

// On false the caller must leave blockNumber alone. In side mode or without a file the transfer is
// over; otherwise an Abort went out, and the end comes with the host's answer, with failure as the
// reason.
bool TransferEngine::WriteReceived(const char* data, qint64 length)
{
    if (!m.file) {
        Finish(false);
        return false;
    }
    if (m.file->write(data, length)) {
        m.position += length;
        return true;
    }
    // The file cannot take the data: the transfer aborts with the host.
    m.failure = m.file->errorText();
    if (m.sideMode) {
        Finish(false, m.failure);
    } else {
        m.blockNumber = Abort;
        SendAck(Abort);
    }
    return false;
}

// Side channel -----------------------------------------------------------

void TransferEngine::OpenSideChannel(QByteArray& text)
{
    if (m.sideOpen)
        return;
    QByteArray body;
    int bel = -1;
    int fourthDot = -1;
    while (fourthDot < 0) {
        const int soh = Find(text, Soh);
        bel = soh < 0 ? -1 : Find(text, Bel, soh);
        if (bel < 0)
            return;
        body = text.mid(soh + 1, bel - soh - 1);
        for (int dots = 0, i = 0; i < body.size(); ++i)
            if (body[i] == '.' && ++dots == 4) {
                fourthDot = i;
                break;
            }
        // Not an address text (a repeated request): dropped.
        if (fourthDot < 0)
            RemoveThrough(text, bel);
    }
    // In a.b.c.d.2006 the fourth dot is at index 7: the address is the 7 bytes before it and the
    // number is 2006.
    const QByteArray address = body.left(fourthDot);
    const int number = ParseNumber(body.constData() + fourthDot + 1, int(body.size()) - fourthDot - 1);
    int port = number;
    // The host's number is then not the port to connect to. It is kept for OnSideChannelWritable
    // to send over the channel, and waitingForHost holds file data back until a line comes in
    // reply.
    if (m.fixedPortMode) {
        port = m.fixedPort;
        m.announcePort = std::max(0, number);
        m.waitingForHost = true;
    }
    RemoveThrough(text, bel);
    m.sideAddress = address;
    m.sidePort = port;
    // The side channel goes only to the session's own host.
    m.sideOpen = !m_io.sessionTunnelled() && port > 0 && port < 65536 && m_io.isSessionHost(address)
        && m_io.openSideChannel(address, port);
    if (!m.sideOpen)
        FallBackInStream();
}

void TransferEngine::FallBackInStream()
{
    m.sideMode = false;
    m.waitingForHost = false;
    m.inStream = true;
    if (!m_io.sessionTunnelled())
        m_io.showWarning("WARNING: Connect(" + m.sideAddress + ", " + QByteArray::number(m.sidePort)
                         + ") failed,\nreverting to instream transfer");
    m_io.sendToHost(QByteArray(1, '\0'));
    PumpSend();
}

void TransferEngine::OnSideChannelWritable()
{
    if (m.finished || !m.sideMode)
        return;
    // Goes out once, ahead of the file data: a receive with the number 2006 writes 1, a line feed,
    // R2006 and a line feed.
    if (m.announcePort) {
        m_io.writeSideChannel("1\n" + QByteArray(1, m.receiving ? 'R' : 'S')
                              + QByteArray::number(m.announcePort) + '\n');
        m.announcePort = 0;
    }
    if (m.waitingForHost)
        return;
    if (m.receiving) {
        if (!m.sessionEotSent) {
            m_io.sendToHost(QByteArray(1, Eot));
            m.sessionEotSent = true;
        }
        return;
    }
    SendSidePieces();
}

void TransferEngine::SendSidePieces()
{
    char piece[SidePiece];
    for (;;) {
        qint64 got = 0;
        // The seek is repeated each round because the channel may take part of a piece: when 10000
        // of the first 65536 bytes are taken, the next read starts at 10000.
        if (m.file && !m.cancelled && m.file->seek(m.position))
            got = m.file->read(piece, SidePiece);
        if (got <= 0) {
            if (m.eotAfterSide)
                m_io.sendToHost(QByteArray(1, Eot));
            Finish(m.file != nullptr && !m.cancelled && got == 0, got < 0 && m.file ? m.file->errorText() : QByteArray());
            return;
        }
        const int taken = m_io.writeSideChannel(QByteArray::fromRawData(piece, int(got)));
        if (taken < 0)
            return; // the closed report follows
        m.position += taken;
        UpdateProgress();
        if (taken < got)
            return; // the rest goes on the next writable report
    }
}

void TransferEngine::OnSideChannelData(const QByteArray& data)
{
    if (m.finished || !m.sideMode)
        return;
    QByteArray rest = data;
    // The host's line may arrive in parts and with file data behind it. headerLine gathers it up
    // to the line feed, and the remainder is handled as data below.
    if (m.waitingForHost) {
        const int lf = int(rest.indexOf('\n'));
        if (lf < 0) {
            m.headerLine += rest;
            return;
        }
        m.headerLine += rest.left(lf);
        rest.remove(0, lf + 1);
        m.waitingForHost = false;
        OnSideChannelWritable();
        if (m.finished)
            return;
    }
    if (!m.receiving || rest.isEmpty())
        return;
    if (WriteReceived(rest.constData(), rest.size()))
        UpdateProgress();
}

void TransferEngine::OnSideChannelClosed(bool error)
{
    if (m.finished || !m.sideMode)
        return;
    // A receive that already wrote bytes cannot start over in the session, since write only
    // appends; it ends as failed below. The other failures continue with blocks in the session.
    if (error && !(m.receiving && m.position > 0)) {
        m.sideOpen = false;
        FallBackInStream();
        return;
    }
    if (!m.receiving) {
        // The host closed before the whole file went over.
        Finish(false);
        return;
    }
    // Only the file the size header announced is a whole file.
    const bool whole = !error && m.file != nullptr && m.file->isWhole(m.totalSize, m.position);
    Finish(whole && m.failure.isEmpty(), m.failure);
}

// Timer, cancel, end ---------------------------------------------------

void TransferEngine::OnResendTimer()
{
    if (m.finished || !m.inStream)
        return;
    // The first tick after host text just clears the flag, so a repeat needs a full interval
    // without any.
    if (m.hostActivity) {
        m.hostActivity = false;
        return;
    }
    if (m.receiving) {
        SendAck(m.blockNumber);
        return;
    }
    QByteArray nudge;
    if (m.pacedMode)
        nudge += Dc1;
    nudge += Lf;
    nudge += Enq;
    nudge += Ack;
    m_io.sendToHost(nudge);
    // Lets PumpSend run again after the end block; the used-up buffer makes EncodeBlocks build
    // that block anew.
    m.eotSent = false;
    PumpSend();
}

bool TransferEngine::OnCancel()
{
    if (m.finished)
        return false;
    m.cancelled = true;
    if (m.sideMode) {
        Finish(false);
        return false;
    }
    m.inStream = true;
    if (!m.receiving) {
        m.totalSize = 0;
        m.streamStop = false;
        // cancelled is set, so this replaces the remaining data with an end block, and the host's
        // EOT answer then finishes the transfer as failed.
        EncodeBlocks();
        PumpSend();
        return false;
    }
    // The abort number goes out at once; the host answers with its end block.
    m.blockNumber = Abort;
    SendAck(Abort);
    return true;
}

void TransferEngine::Abandon(const QByteArray& reason)
{
    if (!m.finished)
        Finish(false, reason);
}

// Without a size the result is 100. lastPercent starts at -100, so the first value is shown; after
// that a change needs 1 point above 50000 bytes and 2 points otherwise, and a repeated 100 is not
// shown again.
void TransferEngine::UpdateProgress()
{
    int percent = 100;
    if (m.file && m.totalSize > 0)
        percent = int(std::min<qint64>(100, m.position * 100 / m.totalSize));
    const int step = m.totalSize > 50000 ? 1 : 2;
    const bool show = percent == 100 ? m.lastPercent != 100 : std::abs(percent - m.lastPercent) >= step;
    if (!show)
        return;
    m.lastPercent = percent;
    m_io.showProgress(percent);
}

void TransferEngine::Finish(bool complete, const QByteArray& reason)
{
    m.finished = true;
    // A zero size makes UpdateProgress come to 100, on a failed end too.
    m.totalSize = 0;
    UpdateProgress();
    m_io.transferEnded(complete, reason);
}
