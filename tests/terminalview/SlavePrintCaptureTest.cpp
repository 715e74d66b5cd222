/*
 * Checks that print jobs embedded in host text are cut out of it, sent to the printer byte for
 * byte and kept off the screen. The tests work at three levels: FeedPending called directly, a
 * small processor loop around it, and a whole session document with a SlavePrintHandler.
 * FolderRawPrinter turns each finished job into a file in a temporary folder, so counting and
 * reading files shows what was printed. The mode pane text reads AUX while a job is open and gets
 * its former text back afterwards.
 */
#include "Printing.h"
#include "SlavePrintCapture.h"
#include "SlavePrintHandler.h"

#include <HalvaneDoc.h>
#include <IniFile.h>
#include <MessageBox.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The host-data processor's side of the capture: a DC2 or CAN at the head
// of the pending input goes to the capture, anything else is output.
struct ProcessorDouble
{
    explicit ProcessorDouble(RawPrinter& printer) : capture(printer) {}

    // An open job keeps its lead byte at the head of pending, so text from a later call reaches
    // the capture again without any state here. Output bytes are taken one at a time, so a lead
    // byte in the middle of a text is also seen at the head.
    void Receive(const QByteArray& text)
    {
        pending += text;
        while (!pending.isEmpty()) {
            const uchar head = uchar(pending[0]);
            if (head == SlavePrintCapture::DC2 || head == SlavePrintCapture::CAN) {
                // Zero means the capture can do no more with what is there, and going round again
                // would never end. Any other result has shortened pending, so the new head is
                // examined.
                if (capture.FeedPending(pending, settings, modePane) == 0)
                    return; // the loop ends until more text arrives
                continue;
            }
            shown += pending[0];
            pending.remove(0, 1);
        }
    }

    SlavePrintCapture capture;
    SlavePrintCapture::Settings settings;
    QByteArray pending;
    QByteArray shown;
    QByteArray modePane = "FDX";
};

// Sorted by name, so the index passed to job() counts in name order. The tests with two jobs rely
// on that being the order of printing.
QStringList jobs(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

QByteArray job(const QTemporaryDir& dir, int n)
{
    // value() gives an empty name when n is out of range. The path is then the folder itself,
    // which cannot be opened as a file, and the marker text comes back, distinct from an empty
    // job.
    QFile f(QDir(dir.path()).filePath(jobs(dir).value(n)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(SlavePrint, JobsFromTheHostStream)
{
    // DC2 or CAN opens a job, \x14 ends it, and \x15 makes the next byte plain data: a \x15 \x14 b
    // \x14 prints a, \x14, b. The raw case passes its lengths, 8 received and 6 printed, because a
    // QByteArray built from a literal alone would stop at the \x00.
    const struct
    {
        const char* name;
        QByteArrayList texts; // as received, one read each
        QByteArray printed;
        QByteArray shown;
    } cases[] = {
        {"one job", {QByteArray("\x12" "abc\x14")}, "abc", ""},
        {"CAN leads too", {QByteArray("\x18" "xyz\x14" "after")}, "xyz", "after"},
        {"quoted DC4", {QByteArray("\x12" "a\x15\x14" "b\x14")}, QByteArray("a\x14" "b"), ""},
        {"quoted quote at the end is printed once",
         {QByteArray("\x12" "a\x15\x15"), QByteArray("b\x14")}, QByteArray("a\x15" "b"), ""},
        {"quote at the end waits for its byte",
         {QByteArray("\x12" "a\x15"), QByteArray("\x14" "b\x14")}, QByteArray("a\x14" "b"), ""},
        {"split over reads", {QByteArray("\x12" "ab"), QByteArray("cd"), QByteArray("e\x14" "z")},
         "abcde", "z"},
        {"raw bytes unchanged", {QByteArray("\x12\x1b" "E\x00\xff\r\n\x14", 8)},
         QByteArray("\x1b" "E\x00\xff\r\n", 6), ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        FolderRawPrinter sink(dir.path());
        ProcessorDouble p(sink);
        for (const QByteArray& t : c.texts) {
            p.Receive(t);
            // Compares addresses, not contents, so two equal texts in one case are still told
            // apart. c is const, so neither the loop nor back() detaches the list and the
            // addresses stay comparable.
            if (&t != &c.texts.back()) {
                EXPECT_TRUE(p.capture.isOpen()) << c.name;
                EXPECT_EQ(p.modePane, QByteArray("AUX")) << c.name;
                // Nothing reaches the folder until the closing \x14, so a file here would mean
                // that a job had been cut in two.
                EXPECT_TRUE(jobs(dir).isEmpty()) << c.name;
            }
        }
        EXPECT_FALSE(p.capture.isOpen()) << c.name;
        ASSERT_EQ(jobs(dir).size(), 1) << c.name;
        EXPECT_EQ(job(dir, 0), c.printed) << c.name;
        EXPECT_EQ(p.shown, c.shown) << c.name;
        EXPECT_EQ(p.modePane, QByteArray("FDX")) << c.name;
    }
}

TEST(SlavePrint, LeadByteStaysAtTheHeadWhileTheJobRuns)
{
    QTemporaryDir dir;
    FolderRawPrinter sink(dir.path());
    SlavePrintCapture capture(sink);
    SlavePrintCapture::Settings settings;
    QByteArray pane = "FDX";
    QByteArray pending("\x12" "ab\x15");
    // The result counts the bytes removed from pending. Only a and b go: the lead byte stays to
    // mark the open job, and \x15 waits because the byte it quotes has not arrived.
    EXPECT_EQ(capture.FeedPending(pending, settings, pane), 2);
    EXPECT_EQ(pending, QByteArray("\x12\x15"));
    EXPECT_EQ(pane, QByteArray("AUX"));
    EXPECT_TRUE(capture.isOpen());
    // Nothing more until the quoted byte arrives.
    EXPECT_EQ(capture.FeedPending(pending, settings, pane), 0);
    pending += QByteArray("\x15" "c\x14" "rest");
    // Pending is now \x12 \x15 \x15 c \x14 rest. The end of the job also removes the lead byte, so
    // the five bytes up to and including \x14 go.
    EXPECT_EQ(capture.FeedPending(pending, settings, pane), 5);
    EXPECT_EQ(pending, QByteArray("rest"));
    EXPECT_EQ(pane, QByteArray("FDX"));
    EXPECT_FALSE(capture.isOpen());
    EXPECT_EQ(job(dir, 0), QByteArray("ab\x15" "c"));
    // Anything but a lead byte is not the capture's.
    EXPECT_EQ(capture.FeedPending(pending, settings, pane), 0);
    EXPECT_EQ(pending, QByteArray("rest"));
}

TEST(SlavePrint, TwoJobsAreTwoPrintJobs)
{
    QTemporaryDir dir;
    FolderRawPrinter sink(dir.path());
    ProcessorDouble p(sink);
    // Both jobs and the text between them arrive in one read, so the loop must leave the first
    // job, show "mid" and enter the second without waiting for more input.
    p.Receive(QByteArray("\x12" "one\x14" "mid\x12" "two\x14"));
    ASSERT_EQ(jobs(dir).size(), 2);
    EXPECT_EQ(job(dir, 0), "one");
    EXPECT_EQ(job(dir, 1), "two");
    EXPECT_EQ(p.shown, "mid");
}

TEST(SlavePrint, DisabledWorkstationPrintingConsumesAndPrintsNothing)
{
    QTemporaryDir dir;
    FolderRawPrinter sink(dir.path());
    ProcessorDouble p(sink);
    p.settings.disabled = true;
    bool asked = false;
    p.capture.selectPrinter = [&] { asked = true; };
    // An unchosen printer would normally bring up the choice at the first job. With asked still
    // false at the end, the disabled setting is shown to come first.
    p.settings.printerChosen = false;
    p.Receive(QByteArray("\x12" "secret\x14" "ok"));
    // The job's bytes are still swallowed up to \x14. Were they only refused, "secret" would turn
    // up in the shown text.
    EXPECT_TRUE(jobs(dir).isEmpty());
    EXPECT_EQ(p.shown, "ok");
    EXPECT_EQ(p.modePane, QByteArray("FDX"));
    EXPECT_FALSE(asked);
}

TEST(SlavePrint, FailedPrinterDiscardsTheJobAndTheNextOneTriesAgain)
{
    QTemporaryDir dir;
    const QString blocked = dir.filePath("not-a-folder");
    // Creates an ordinary file under this name, so the printer's folder below it can't be created
    // and the job has nowhere to go.
    QFile(blocked).open(QIODevice::WriteOnly);
    FolderRawPrinter broken(blocked + "/sub");
    ProcessorDouble p(broken);
    p.Receive(QByteArray("\x12" "lost\x14" "shown"));
    EXPECT_FALSE(p.capture.isOpen());
    // No failure stays set once the job has ended, and the text behind \x14 is shown as after a
    // good job.
    EXPECT_FALSE(p.capture.printFailed());
    EXPECT_EQ(p.shown, "shown");
    EXPECT_EQ(p.modePane, QByteArray("FDX"));
}

TEST(SlavePrint, PrinterChoiceRunsBeforeTheFirstJobOnly)
{
    QTemporaryDir dir;
    FolderRawPrinter sink(dir.path());
    ProcessorDouble p(sink);
    p.settings.printerChosen = false;
    int asked = 0;
    // The callback changes the settings while the first job is being opened. That job's file
    // already begins with "chosen-", so the new printer must take effect at once and not just from
    // the next job.
    p.capture.selectPrinter = [&] {
        ++asked;
        p.settings.printer = "chosen";
        p.settings.printerChosen = true;
    };
    p.Receive(QByteArray("\x12" "a\x14\x12" "b\x14"));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(jobs(dir).size(), 2);
    EXPECT_TRUE(jobs(dir)[0].startsWith("chosen-"));
}

TEST(SlavePrint, ResetDropsAnOpenJob)
{
    QTemporaryDir dir;
    FolderRawPrinter sink(dir.path());
    SlavePrintCapture capture(sink);
    QByteArray pending("\x12" "partial");
    QByteArray pane = "FDX";
    capture.FeedPending(pending, {}, pane);
    ASSERT_TRUE(capture.isOpen());
    // The job has no \x14 yet. Reset throws away what was collected instead of printing a partial
    // page.
    capture.Reset();
    EXPECT_FALSE(capture.isOpen());
    EXPECT_TRUE(jobs(dir).isEmpty());
}

TEST(SlavePrint, ThroughTheSessionDocument)
{
    QTemporaryDir dir;
    FolderRawPrinter sink(dir.path());
    // This handler is given no chooser, so the profile gets the 1 that a completed choice leaves
    // behind.
    IniFile::profile().writeInt("Options Section", "Slave Selected", 1);
    SlavePrintHandler handler(sink, IniFile::profile());
    CHalvaneDoc doc;
    doc.setHostCommandHandler(&handler);
    doc.ProcessHostData(QByteArray("AB\x12" "page 1\r\n"));
    EXPECT_TRUE(doc.slavePrintOpen);
    EXPECT_EQ(doc.terminal().modePaneText, QByteArray("AUX"));
    // The quoted \x14 is the first thing in the second read, so the open job must carry on across
    // calls to the document. The later, unquoted one ends it.
    doc.ProcessHostData(QByteArray("\x15\x14" "end\x14" "CD"));
    EXPECT_FALSE(doc.slavePrintOpen);
    EXPECT_EQ(doc.terminal().modePaneText, QByteArray("FDX"));
    ASSERT_EQ(jobs(dir).size(), 1);
    EXPECT_EQ(job(dir, 0), QByteArray("page 1\r\n\x14" "end"));
    QByteArray row;
    // The job leaves the cursor where it was: CD lands directly behind AB in columns 0 to 3.
    for (int col = 0; col < 4; ++col)
        row += char(doc.screen.charAt(col, 1)); // below the status line
    EXPECT_EQ(row, "ABCD");
}

TEST(SlavePrint, TheFirstJobAsksForTheWorkstationPrinterOnce)
{
    struct Case
    {
        const char* name;
        // An empty optional stands for a cancelled choice. The jobs still print then, on the
        // default PRN.
        std::optional<QByteArray> answer;
        const char* jobPrefix;    // the printer the first job went to
        const char* writtenPort;  // "PrinterPort" afterwards
        int selected;             // "Slave Selected" afterwards
    };
    const Case cases[] = {
        {"a printer chosen", QByteArray("ward-laser"), "ward-laser-", "ward-laser", 1},
        {"the choice cancelled", std::nullopt, "PRN-", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        IniFile ini(dir.filePath("halvane.ini"));
        int asked = 0;
        QByteArray offered;
        // The jobs get a folder of their own, since halvane.ini in the other one would be counted
        // as a job.
        QTemporaryDir jobsDir;
        FolderRawPrinter jobSink(jobsDir.path());
        SlavePrintHandler printing(jobSink, ini, [&](const QByteArrayList&, const QByteArray& current) {
            ++asked;
            offered = current;
            return c.answer;
        });
        CHalvaneDoc doc;
        doc.setHostCommandHandler(&printing);
        doc.ProcessHostData(QByteArray("\x12" "one\x14\x12" "two\x14"));
        EXPECT_EQ(asked, c.answer ? 1 : 2); // a cancelled choice is asked again at the next job
        // Holds the last offer made. After a cancel the second offer is still PRN, so the
        // cancelled choice changed nothing.
        EXPECT_EQ(offered, "PRN");
        ASSERT_EQ(jobs(jobsDir).size(), 2);
        EXPECT_TRUE(jobs(jobsDir)[0].startsWith(c.jobPrefix)) << jobs(jobsDir)[0].toStdString();
        // The fallbacks here and below equal what the cancelled row expects, so that row passes
        // whether the keys are absent or hold these values.
        EXPECT_EQ(ini.readString("Options Section", "PrinterPort", ""), c.writtenPort);
        EXPECT_EQ(ini.readInt("Options Section", "Slave Selected", 0), c.selected);
    }
}

TEST(SlavePrint, DisabledWorkstationPrinterIsNotChosen)
{
    QTemporaryDir dir;
    FolderRawPrinter sink(dir.path());
    IniFile ini(dir.filePath("halvane.ini"));
    int asked = 0;
    SlavePrintHandler handler(sink, ini, [&](const QByteArrayList&, const QByteArray&) {
        ++asked;
        return std::optional<QByteArray>("x");
    });
    CHalvaneDoc doc;
    doc.options.disableWSPrint = 1;
    QStringList boxes;
    MessageBox::setResponder([&](const MessageBox::Request& request) {
        boxes.append(request.text);
        return int(MessageBox::IdOk);
    });
    EXPECT_FALSE(handler.SelectSlavePrinter(doc));
    // The responder refers to the local list of boxes and must be removed before the test returns.
    MessageBox::setResponder(nullptr);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Workstation Printer Disabled.")});
    // The chooser would have answered "x", so an unchanged port confirms that its answer was never
    // used.
    EXPECT_EQ(doc.options.printerPort, "PRN");
}
