// The transfer window around the engine: files, the memory file, the
// window's life, open retries and a lost connection, with a document and a
// recording connection.
#include "CallLog.h"
#include "RecordingConnection.h"
#include "ScreenText.h"

#include <HostCommandHandler.h>
#include <TransferHook.h>

#include <HalvaneDoc.h>
#include <MessageBox.h>
#include <RxFileDlg.h>
#include <TransferBlock.h>
#include <TransferMemFile.h>
#include <TransferSession.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace TransferBlock;

namespace {

// The session window's side, as the transfer starter gives it.
class RecordingSession : public TransferSession
{
public:
    QByteArray hostAddress() const override { return "127.0.0.2"; }
    bool isTunnelled() const override { return false; }
    QByteArray statusText() const override { return status; }
    // Keeps the text as the current status too, so a transfer that reads statusText() and puts it
    // back later shows up in the history.
    void setStatusText(const QByteArray& text) override
    {
        status = text;
        statusHistory.append(text);
    }
    void transferEnded() override { ++ends; }

    QByteArray status = "Ready";
    QByteArrayList statusHistory;
    int ends = 0;
};

class RxFileDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Transfers are given bare names such as "incoming.bin", which resolve against the current
        // folder.
        QDir::setCurrent(dir.path());
        // Answers each message box with OK and keeps its text, so no test waits for a user.
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return int(MessageBox::IdOk);
        });
        doc.setConnection(&connection);
        doc.OnConnectionWritable();
    }
    void TearDown() override
    {
        MessageBox::setResponder(nullptr);
        qunsetenv("BRINDLEPAX_TRANSFEROPENRETRYDELAY");
        // The memory file is global and a receive leaves it in place, so it would reach the next
        // test. Deleting null is harmless when there is none.
        delete TakeTransferMemFile();
    }

    // A transfer as the starter makes it.
    QPointer<CRxFileDlg> Begin(const QByteArray& name, bool receiving, bool show, bool compressed = false)
    {
        // Set before the transfer exists, so that the retries on a file that will not open take
        // little time.
        qputenv("BRINDLEPAX_TRANSFEROPENRETRYDELAY", "1");
        // No test deletes the transfer; it goes by itself after its end, which is why callers hold
        // a QPointer that turns null.
        auto* transfer = new CRxFileDlg(doc, session, nullptr);
        transfer->OpenFile(name, receiving, false, compressed);
        // Feed finds the transfer through this hook, so it is set before any host text is offered.
        doc.transfers().setTransferHook(transfer);
        transfer->Start(show);
        // Host text starts with the lead byte, 0xFD for a receive and 0xFE for a send. Assigning
        // it also drops what an earlier transfer left over.
        pending = QByteArray(1, receiving ? '\xFD' : '\xFE');
        return transfer;
    }
    // Offers the pending text again for as long as a call takes something from it, since one call
    // may take only part.
    void Feed(const QByteArray& text)
    {
        pending += text;
        for (;;) {
            const qsizetype before = pending.size();
            // Looked up anew in each round: the call before may have ended the transfer, and the
            // document then has none.
            if (!doc.transfers().fileTransfer())
                return;
            doc.transfers().fileTransfer()->processHostText(pending);
            if (pending.size() == before)
                return;
        }
    }

    QTemporaryDir dir;
    CallLog log;
    RecordingConnection connection{log};
    // Declared after the connection, so it is destroyed while the connection it was given still
    // exists.
    CHalvaneDoc doc;
    RecordingSession session;
    QStringList boxes;
    QByteArray pending;
};

TEST_F(RxFileDlgTest, ASendTakesTheMemoryFileOverAndAReceiveLeavesItAtItsStart)
{
    CreateTransferMemFile();
    theTransferMemFile()->write("memo text");
    QPointer<CRxFileDlg> send = Begin("ignored.txt", false, false);
    // The send has taken the global memory file, so its data comes from there and the name is not
    // used.
    EXPECT_EQ(theTransferMemFile(), nullptr);
    // Drops what the start sent, so that the next take() holds only the answer to the request.
    connection.take();
    // The literal is split because a hex escape takes in every hex digit after it; unsplit, the
    // digits of the number would become part of \x01.
    Feed("\x01" "16777215\x07");
    // The request comes back with N, then the nine bytes as block 0. The end block carries the
    // next number, 1.
    EXPECT_EQ(connection.take(), "\n\x01" "16777215\x07N" + EncodeBlock(0, "memo text", 9) + EndBlock(1));
    Feed("\x04");
    EXPECT_EQ(doc.transfers().fileTransfer(), nullptr);

    CreateTransferMemFile();
    QBuffer* memory = theTransferMemFile();
    Begin("ignored.txt", true, false);
    // Adds no text, so the lead byte is offered alone.
    Feed("");
    Feed("\n\x01" "16777217\x07" "N");
    Feed("\n\x01" "16777216\x07" "X");
    // The host gives the size, 3, ahead of the data, and the end block completes the receive.
    Feed("\n\x01" "16777215\x07" "N\x01" "3" + EncodeBlock(0, "abc", 3) + EndBlock(1));
    EXPECT_EQ(doc.transfers().fileTransfer(), nullptr);
    ASSERT_EQ(theTransferMemFile(), memory);
    // The same buffer stays in place, rewound, so whoever reads it next starts at the first byte.
    EXPECT_EQ(memory->pos(), 0);
    EXPECT_EQ(memory->data(), QByteArray("abc"));
    // Lets the event loop run before the ends are counted: one for the send and one for the
    // receive.
    QTest::qWait(10);
    EXPECT_EQ(session.ends, 2);
}

TEST_F(RxFileDlgTest, AHiddenTransferGoesAtOnceAShownOneShowsItsEndFirst)
{
    QFile source(dir.filePath(QStringLiteral("out.bin")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("x");
    source.close();
    for (bool show : {false, true}) {
        QPointer<CRxFileDlg> transfer = Begin("out.bin", false, show, true);
        ASSERT_TRUE(transfer);
        EXPECT_EQ(transfer->isVisible(), show);
        if (show) {
            EXPECT_EQ(transfer->windowTitle(), QStringLiteral("Sending File (compressed)"));
            EXPECT_EQ(transfer->findChild<QLabel*>(QStringLiteral("1005"))->text(), QStringLiteral("Reading out.bin"));
        }
        Feed("\x01" "16777215\x07");
        Feed("\x04");
        // Long enough for a hidden window to be gone, while a shown one must still stand with its
        // 100%.
        QTest::qWait(50);
        EXPECT_EQ(transfer.isNull(), !show);
        if (show) {
            EXPECT_EQ(transfer->findChild<QLabel*>(QStringLiteral("1006"))->text(), QStringLiteral("100%"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return transfer.isNull(); }, 5000));
        }
    }
}

TEST_F(RxFileDlgTest, AFileThatWillNotOpenIsRetriedThenReportedAndTheHostGetsTheAbort)
{
    // The retries are over when Begin returns, so the history can be checked without waiting.
    Begin("missing.bin", false, false);
    QByteArrayList retries;
    for (int i = 1; i <= CRxFileDlg::OpenRetries; ++i)
        retries.append(" XFER RETRY " + QByteArray::number(i));
    // After the last retry the status text from before the transfer is put back.
    retries.append("Ready");
    EXPECT_EQ(session.statusHistory, retries);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Error opening file: missing.bin")});
    connection.take();
    Feed("\x01" "16777215\x07");
    // The host still gets a regular answer to its request, but the end block with the Abort number
    // follows at once, with no data block.
    EXPECT_EQ(connection.take(), "\n\x01" "16777215\x07N" + EndBlock(Abort));
}

TEST_F(RxFileDlgTest, ALostConnectionEndsAReceiveWithoutAFile)
{
    QPointer<CRxFileDlg> transfer = Begin("incoming.bin", true, false);
    Feed("");
    Feed("\n\x01" "16777217\x07" "N");
    Feed("\n\x01" "16777216\x07" "X");
    // The host announces 300 bytes and sends 3, so the receive is still open when the connection
    // goes.
    Feed("\n\x01" "16777215\x07" "N\x01" "300" + EncodeBlock(0, "abc", 3));
    ASSERT_TRUE(doc.transfers().fileTransfer());
    doc.setConnection(nullptr);
    EXPECT_EQ(doc.transfers().fileTransfer(), nullptr);
    QTest::qWait(10);
    EXPECT_TRUE(transfer.isNull());
    // Hidden files are listed too, so a partial file left under any name in the folder would be
    // found.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Cancel of a receive asks the host for the abort at once and ends when
// the host answers, or after a bounded wait when it does not.
TEST_F(RxFileDlgTest, CancelOfAReceiveEndsWithTheHostsAnswerOrAfterABoundedWait)
{
    for (bool hostAnswers : {true, false}) {
        QPointer<CRxFileDlg> transfer = Begin("incoming.bin", true, true);
        Feed("");
        Feed("\n\x01" "16777217\x07" "N");
        Feed("\n\x01" "16777216\x07" "X");
        Feed("\n\x01" "16777215\x07" "N\x01" "300" + EncodeBlock(0, "abc", 3));
        connection.take();
        auto* cancel = transfer->findChild<QPushButton*>(QString::number(CRxFileDlg::IdCancel));
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        // 16777214 is the value of Abort, sent here as a request.
        EXPECT_EQ(connection.take(), QByteArray("\n\x01" "16777214\x07"));
        if (hostAnswers) {
            // The host confirms with an end block of the same number; the transfer answers 0x04
            // and is over at once.
            Feed("\n" + EndBlock(Abort));
            EXPECT_EQ(connection.take(), QByteArray("\x04"));
            EXPECT_EQ(doc.transfers().fileTransfer(), nullptr);
        } else {
            // With a silent host the transfer ends by its own timer; the 5000 ms on top are slack
            // for a slow machine.
            EXPECT_TRUE(QTest::qWaitFor([&] { return doc.transfers().fileTransfer() == nullptr; },
                                        CRxFileDlg::CancelWaitMs + 5000));
        }
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << hostAnswers;
        EXPECT_TRUE(QTest::qWaitFor([&] { return transfer.isNull(); }, 5000));
    }
}

// The document's transfer entry: the name between the two lead bytes, the
// host text to the running transfer, the lead byte dropped after it.
TEST_F(RxFileDlgTest, TheDocumentStartsTheTransferWhenTheNameIsCompleteAndGoesOnAfterIt)
{
    // Plays both roles the document needs: it passes the host command back to the document's
    // transfer entry, and it starts the transfer once the name is known.
    struct Starter : HostCommandHandler, TransferStarter
    {
        explicit Starter(TransferSession& session) : session(session) {}
        int handleHostCommand(CHalvaneDoc& d, unsigned char) override { return d.OnHostCmdFileTransfer(); }
        void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}
        void startTransfer(CHalvaneDoc& d, const QByteArray& name, bool receiving) override
        {
            names.append(name);
            auto* transfer = new CRxFileDlg(d, session, nullptr);
            transfer->OpenFile(name, receiving, true, false);
            d.transfers().setTransferHook(transfer);
            transfer->Start(false);
        }
        TransferSession& session;
        QByteArrayList names;
    } starter(session);
    doc.setHostCommandHandler(&starter);
    doc.transfers().setTransferStarter(&starter);
    connection.take();
    // The name is split over two calls: "in" alone must start nothing, and the second lead byte
    // completes "incoming.bin".
    doc.ProcessHostData("\xFDin");
    EXPECT_TRUE(starter.names.isEmpty());
    doc.ProcessHostData("coming.bin\xFD");
    EXPECT_EQ(starter.names, QByteArrayList{"incoming.bin"});
    // Paced: the offer is 0xFFFFFF behind DC1.
    EXPECT_EQ(connection.take(), QByteArray("\x11\n\x01" "16777215\x07"));
    // Keys typed meanwhile wait for the end of the transfer.
    doc.Send("typed");
    EXPECT_TRUE(connection.take().isEmpty());
    // The end of the transfer and screen text arrive in one piece; what follows the end block has
    // to reach the terminal.
    doc.ProcessHostData("\n\x01" "16777215\x07N\x01" "2" + EncodeBlock(0, "ok", 2) + EndBlock(1)
                        + "\x1b*AFTER");
    // The closing 0x04 goes out before the held keys, so they do not get into the transfer.
    EXPECT_EQ(connection.take(), QByteArray("\x04" "typed"));
    EXPECT_EQ(doc.transfers().fileTransfer(), nullptr);
    EXPECT_TRUE(ScreenText(doc).contains("AFTER")) << ScreenText(doc).constData();
    QFile received(dir.filePath(QStringLiteral("incoming.bin")));
    ASSERT_TRUE(received.open(QIODevice::ReadOnly));
    EXPECT_EQ(received.readAll(), QByteArray("ok"));
    // The starter lives on this test's stack and the document outlives it, so both pointers are
    // cleared.
    doc.setHostCommandHandler(nullptr);
    doc.transfers().setTransferStarter(nullptr);
}

} // namespace
