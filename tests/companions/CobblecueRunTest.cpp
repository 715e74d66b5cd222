// cobblecue's whole run with the argv recorder as the associated program:
// waiting, not waiting, the OPENFILE watch on a scripted desktop, and the
// failures.
#include "ScriptedWindowList.h"
#include "XdgFixture.h"

#include <CobblecueApp.h>
#include <MessageBox.h>
#include <ProcessRunner.h>

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace {

using namespace CompanionsTest;

// Runs CCobblecueApp inside the test process. The runner belongs to the fixture and not to the
// app, so a test can still ask after run() whether the viewer is alive.
class CobblecueRunTest : public XdgFixture
{
protected:
    void SetUp() override
    {
        // Has to come first: writeViewer and path work in the folder that the base fixture sets
        // up.
        XdgFixture::SetUp();
        writeViewer(QStringLiteral(BP_ARGV_RECORDER));
        qputenv("ARGV_RECORD_FILE", QFile::encodeName(path("argv.txt")));
        // The responder is shared by the whole process and captures this fixture, so TearDown must
        // take it out before the fixture is gone.
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            m_messages << request.text;
            return int(MessageBox::IdOk);
        });
    }
    void TearDown() override
    {
        // A viewer left running records into the folder; it goes only after that.
        QDeadlineTimer deadline(10000);
        while (m_runner.runningCount() > 0 && !deadline.hasExpired())
            QThread::msleep(10);
        MessageBox::setResponder({});
        qunsetenv("ARGV_RECORD_FILE");
        qunsetenv("ARGV_RECORD_SLEEP_MS");
        XdgFixture::TearDown();
    }

    // Writes the same entry each time, so a later call replaces the program that SetUp associated.
    // The quotes keep a program path with blanks in one argument.
    void writeViewer(const QString& program)
    {
        write("data/applications/viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=\"" + QFile::encodeName(program)
                  + "\" --open %f\nMimeType=text/plain;\n");
    }

    // The viewer takes this long before it records its arguments and ends.
    static void viewerTakes(int msecs) { qputenv("ARGV_RECORD_SLEEP_MS", QByteArray::number(msecs)); }

    // Without a window list the app gets the reason text instead. The pause callback does not
    // sleep; it counts and moves the scripted desktop on one frame, so a watch of several seconds
    // ends at once.
    int run(const QStringList& arguments, WindowList* windows = nullptr)
    {
        CCobblecueApp app(
            m_runner, windows, "no desktop in this test",
            [&](int) {
                ++m_pauses;
                if (m_desktop)
                    m_desktop->Advance();
            },
            [&](const QString& message) { m_reports << message; });
        return app.Run(arguments);
    }

    ProcessRunner m_runner;
    // Points to a desktop that lives in the test's body. It is used only during run(), so it may
    // dangle by the time of TearDown.
    ScriptedWindowList* m_desktop = nullptr;
    int m_pauses = 0;
    QStringList m_messages;
    QStringList m_reports;
};

TEST_F(CobblecueRunTest, WaitsForTheProgramToEnd)
{
    const QString doc = document("notes.txt", "ward notes\n");
    viewerTakes(300);
    EXPECT_EQ(run({doc, "-p2"}), 0);
    // Asked before RecordedArguments, which waits for the file itself and would hide a run that
    // returned too early.
    EXPECT_EQ(m_runner.runningCount(), 0);
    EXPECT_EQ(RecordedArguments(path("argv.txt")), QStringList({BP_ARGV_RECORDER, "--open", doc, "-p2"}));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(CobblecueRunTest, NoWaitReturnsWhileTheProgramRuns)
{
    const QString doc = document("notes.txt", "ward notes\n");
    // Long enough that the viewer is still running when the count is taken; TearDown then waits
    // for it to end.
    viewerTakes(1500);
    EXPECT_EQ(run({doc, "NOWAIT"}), 0);
    EXPECT_EQ(m_runner.runningCount(), 1);
    EXPECT_EQ(m_pauses, 0);
}

TEST_F(CobblecueRunTest, OpenFileWatchesTheWindowAndMinimisesIt)
{
    const QString doc = document("Notes.TXT", "ward notes\n");
    viewerTakes(1500);
    // The titles are in lower case while the file is Notes.TXT, so the match has to ignore case.
    // Frames 0 and 1 show the name and frame 2 drops it, hence window 5 minimised at frame 2.
    ScriptedWindowList desktop({{{5, "notes.txt - Viewer"}}, {{5, "notes.txt - Viewer"}}, {{5, "Viewer"}}});
    m_desktop = &desktop;
    EXPECT_EQ(run({doc, "OPENFILE"}, &desktop), 0);
    EXPECT_EQ(desktop.minimized, QList<ScriptedWindowList::Minimized>({{5, 2}}));
    // The viewer keeps running: the watch does not wait for it.
    EXPECT_EQ(m_runner.runningCount(), 1);
}

TEST_F(CobblecueRunTest, OpenFileWithoutAWindowListWaitsForTheProgram)
{
    const QString doc = document("notes.txt", "ward notes\n");
    viewerTakes(300);
    EXPECT_EQ(run({doc, "OPENFILE"}), 0);
    EXPECT_EQ(m_reports, QStringList("cannot watch the document's window (no desktop in this test); waiting for the program to end"));
    EXPECT_EQ(m_runner.runningCount(), 0);
    EXPECT_FALSE(RecordedArguments(path("argv.txt")).isEmpty());
}

struct FailureCase
{
    const char* name;
    QStringList arguments; // "@" stands for a readable text document
    QString program;       // the associated program
    QString message;       // in a box
    QString report;        // on stderr, the start of it
};

// The base fixture is no parameterised one, so the parameter interface is added beside it; SetUp,
// TearDown and run() are shared with the plain tests.
class CobblecueFailure : public CobblecueRunTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(CobblecueFailure, EndsWithItsMessage)
{
    writeViewer(GetParam().program);
    const QString doc = document("notes.txt", "ward notes\n");
    QStringList arguments = GetParam().arguments;
    // Both patterns are anchored, so only a leading sign is replaced: "@" becomes the document's
    // path and "~/docs/absent.txt" a path below the temporary folder.
    arguments.replaceInStrings(QRegularExpression("^@"), doc);
    arguments.replaceInStrings(QRegularExpression("^~"), m_dir.path());
    EXPECT_EQ(run(arguments), 1);
    // An empty message in the case means that no box may appear at all, not that a box with empty
    // text is expected.
    EXPECT_EQ(m_messages, GetParam().message.isEmpty() ? QStringList() : QStringList(GetParam().message));
    if (GetParam().report.isEmpty())
        EXPECT_TRUE(m_reports.isEmpty());
    else
        EXPECT_TRUE(m_reports.value(0).startsWith(GetParam().report)) << m_reports.join('\n').toStdString();
    EXPECT_EQ(m_runner.runningCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CobblecueFailure,
    ::testing::Values(
        FailureCase{"NoArguments", {}, BP_ARGV_RECORDER, "Usage: cobblecue [filename]", ""},
        FailureCase{"MissingDocument", {"~/docs/absent.txt"}, BP_ARGV_RECORDER, "cobbleCue: Cannot open input file!", ""},
        FailureCase{"ProgramMissing", {"@"}, "/nonexistent/viewer", "", "/nonexistent/viewer could not be started: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CobblecueRunTest, ADocumentWithoutAssociatedProgramIsReported)
{
    // The length is given because the first byte is zero and would end the literal. Neither the
    // suffix nor these bytes lead to the text/plain viewer.
    const QString doc = document("blob.zzq", QByteArray("\x00\x01\x02\x03", 4));
    EXPECT_EQ(run({doc}), 1);
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports.first().startsWith("no program is associated with " + doc));
}

} // namespace
