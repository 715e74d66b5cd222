#pragma once

#include <QByteArray>
#include <QtGlobal>

class TransferFile;
class TransferIo;

// The protocol of one host file transfer, without I/O: host text in (the
// session's pending text, whose first byte is the transfer's lead byte and
// stays), bytes for the session and the side channel, file writes and the
// end out through TransferIo.
class TransferEngine
{
public:
    static constexpr int DefaultFixedPort = 2006;
    static constexpr int SidePiece = 64 * 1024;
    static constexpr int SendBatchBlocks = 64;

    explicit TransferEngine(TransferIo& io);

    // Resets the engine for a transfer. file may be null (it could not be
    // opened): the transfer then ends with the host by the abort.
    void Start(bool receiving, bool paced, TransferFile* file, int fixedPort = DefaultFixedPort);

    // Each call handles one request or reply, one block that is not whole
    // or good, or the whole good blocks in a row, and removes them from
    // text; the rest waits.
    void ProcessHostText(QByteArray& text);
    // Sends block data while the connection takes it; the count accepted in
    // the last pass.
    int PumpSend();
    void OnResendTimer();
    // The user's Cancel. True when the engine now waits for the host to end
    // the transfer (a receive): the caller bounds that wait.
    bool OnCancel();
    // The wait after a cancel is over, or the session is gone: the transfer
    // ends as failed.
    void Abandon(const QByteArray& reason);

    // Side channel reports.
    void OnSideChannelWritable();
    void OnSideChannelData(const QByteArray& data);
    // The side channel closed: by the host (error false) or failed.
    void OnSideChannelClosed(bool error);

    bool finished() const { return m.finished; }
    bool sideMode() const { return m.sideMode; }
    bool inStream() const { return m.inStream; }
    qint64 totalSize() const { return m.totalSize; }
    QByteArray headerLine() const { return m.headerLine; }

private:
    void OnHostSendRequest(QByteArray& text);
    void OnHostReceiveData(QByteArray& text);
    // The next blocks from blockNumber encoded into the send buffer, or the
    // end block after the last.
    void EncodeBlocks();
    void DecodeBlock(QByteArray& text);
    // The whole, good data blocks at the start of text written and removed;
    // the count of bytes removed.
    int TakeWholeBlocks(QByteArray& text);
    enum class Header { Complete, Incomplete, Malformed };
    Header ParseSizeHeader(QByteArray& text);
    void OpenSideChannel(QByteArray& text);
    void SendAck(int number);
    void FallBackInStream();
    void SendSidePieces();
    bool WriteReceived(const char* data, qint64 length);
    void UpdateProgress();
    void Finish(bool complete, const QByteArray& reason = {});

    TransferIo& m_io;

    // The state of one transfer; Start() begins with a fresh one.
    struct State
    {
        TransferFile* file = nullptr;
        int fixedPort = DefaultFixedPort;

        bool receiving = false;
        bool pacedMode = false;
        int blockNumber = 0;
        qint64 totalSize = 0;
        QByteArray sendBuffer;
        int sendPos = 0;
        bool streamStop = false;
        bool ackPending = false;
        bool offerSent = false;
        bool inStream = false;
        bool sideMode = false;
        bool fixedPortMode = false;
        bool eotAfterSide = false;
        bool waitingForHost = false;
        bool eotQueued = false;
        bool eotSent = false;
        bool hostActivity = false;
        bool sessionEotSent = false;
        int announcePort = 0;
        QByteArray headerLine;
        bool sideOpen = false;

        // Bytes written (receive) or handed on (send), for the progress and the
        // side channel's completeness.
        qint64 position = 0;
        int lastPercent = -100;
        bool cancelled = false;
        bool finished = false;
        // Why the transfer failed on this side (a file that could not be
        // written); reported at the end.
        QByteArray failure;
        QByteArray sideAddress;
        int sidePort = 0;

    };
    State m;
};
