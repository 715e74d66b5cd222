/*
 * Runs real programs through the runner and checks how their start and end are reported, then how
 * a view behaves meanwhile. Each report arrives later through the event loop, so a signal spy is
 * set up before the program starts and is waited on afterwards. The view tests mostly put a fake
 * in place of the desktop's window list: a waited program that has a window holds back keys,
 * clicks and host text, while one without a window lets keys through.
 */
#include "LocalProgramRunner.h"
#include "ViewFixture.h"
#include "FakeProgramWindows.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

struct Report
{
    bool started;
    unsigned exitCode;
};

// Takes the oldest report off the spy, so a second report for the same run would stay there and be
// noticed.
Report NextReport(QSignalSpy& spy)
{
    // QSignalSpy::wait waits for a new signal, so a report that has already come must be looked
    // for first.
    EXPECT_TRUE(!spy.isEmpty() || spy.wait(5000));
    if (spy.isEmpty())
        return {false, 9999};
    const auto args = spy.takeFirst();
    return {args[0].toBool(), args[1].toUInt()};
}

// Sets the source folder for one scope and then restores it. The environment belongs to the whole
// process, so a value left behind would reach later tests.
class SourceDir
{
public:
    explicit SourceDir(const QByteArray& value) : m_old(qgetenv("BXSRCDIR"))
    {
        qputenv("BXSRCDIR", value);
    }
    ~SourceDir()
    {
        // An unset variable and an empty one both read as empty here, and both end up unset.
        if (m_old.isEmpty())
            qunsetenv("BXSRCDIR");
        else
            qputenv("BXSRCDIR", m_old);
    }

private:
    QByteArray m_old;
};

// Returns void because a fatal assertion of GoogleTest leaves the function with a plain return.
void WriteScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body + "\n");
    // Closed before it is run, since Linux refuses to execute a file that is still open for
    // writing.
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
}

} // namespace

TEST(LocalProgramRunner, ReportsEachRunOnceAfterReturning)
{
    // Exit code 5 is reported only when the run is waited for; without waiting, a successful start
    // reports 0. A program that cannot be started gives false and 1 either way.
    const struct
    {
        const char* command;
        bool wait;
        Report expected;
    } cases[] = {
        {"no-such-program-brindlepax", true, {false, 1}},
        {"no-such-program-brindlepax", false, {false, 1}},
        {"/bin/sh -c \"exit 5\"", true, {true, 5}},
        {"/bin/sh -c \"exit 5\"", false, {true, 0}},
        {"true", true, {true, 0}},
    };
    for (const auto& c : cases) {
        LocalProgramRunner runner;
        QSignalSpy spy(&runner, &LocalProgramRunner::programFinished);
        runner.RunLocalProgram(c.command, false, c.wait);
        // Never reported from inside the call.
        EXPECT_TRUE(spy.isEmpty()) << c.command;
        // Even a program that could not start counts as running until its report is delivered.
        EXPECT_EQ(runner.GetRunningProgramCount(), 1) << c.command;
        const Report r = NextReport(spy);
        EXPECT_EQ(r.started, c.expected.started) << c.command;
        EXPECT_EQ(r.exitCode, c.expected.exitCode) << c.command;
        EXPECT_EQ(runner.GetRunningProgramCount(), 0) << c.command;
        EXPECT_EQ(runner.lastRunSucceeded(), c.expected.started);
        EXPECT_EQ(runner.lastExitCode(), c.expected.exitCode);
        // Leaves time for a second report to arrive, which would be an error.
        QTest::qWait(20);
        EXPECT_TRUE(spy.isEmpty()) << c.command;
    }
}

TEST(LocalProgramRunner, RunWithoutWaitIsReportedWhileTheProgramRuns)
{
    QTemporaryDir dir;
    // The program creates this file at its very end, so its absence when the report comes shows
    // that the program was still running.
    const QString marker = dir.filePath("done");
    LocalProgramRunner runner;
    QSignalSpy spy(&runner, &LocalProgramRunner::programFinished);
    runner.RunLocalProgram("/bin/sh -c \"sleep 0.4; touch '" + marker.toLocal8Bit() + "'\"",
                           true, false);
    const Report r = NextReport(spy);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_FALSE(QFile::exists(marker));
    // Also keeps the temporary folder alive until the program has written to it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
}

TEST(LocalProgramRunner, SourceFolderCopyIsTriedFirst)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    WriteScript(dir.filePath("tool"), "echo source > '" + out.toLocal8Bit() + "'");
    {
        // The bare name "tool" has no path; it is found through this folder, and the script's
        // output proves that this copy ran.
        SourceDir env(dir.path().toLocal8Bit());
        LocalProgramRunner runner;
        QSignalSpy spy(&runner, &LocalProgramRunner::programFinished);
        runner.RunLocalProgram("tool", false, true);
        EXPECT_TRUE(NextReport(spy).started);
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "source\n");
    }
    {
        // A folder without the program: the plain command line runs.
        QTemporaryDir empty;
        SourceDir env(empty.path().toLocal8Bit());
        LocalProgramRunner runner;
        QSignalSpy spy(&runner, &LocalProgramRunner::programFinished);
        runner.RunLocalProgram("/bin/sh -c \"exit 3\"", false, true);
        const Report r = NextReport(spy);
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.exitCode, 3u);
    }
}

TEST(LocalProgramRunner, CommandLinesSplitLikeTheHostWritesThem)
{
    EXPECT_EQ(LocalProgramRunner::SplitCommandLine("prog \"a b\" c"),
              QStringList({"prog", "a b", "c"}));
    // No shell is involved: the dollar sign and the semicolon stay plain text inside one argument.
    EXPECT_EQ(LocalProgramRunner::SplitCommandLine("prog $HOME;rm"),
              QStringList({"prog", "$HOME;rm"}));
    // Longer command lines are cut at 260 characters.
    QTemporaryDir dir;
    const QString out = dir.filePath("args");
    // printf adds no line end, so the size of the file is the length of the argument.
    WriteScript(dir.filePath("count"), "printf '%s' \"$1\" > '" + out.toLocal8Bit() + "'");
    LocalProgramRunner runner;
    QSignalSpy spy(&runner, &LocalProgramRunner::programFinished);
    const QByteArray program = dir.filePath("count").toLocal8Bit() + ' ';
    runner.RunLocalProgram(program + QByteArray(400, 'x'), false, true);
    // Waits for the program's end, so that the file is complete when it is read.
    NextReport(spy);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The program's path and the space count towards the limit: with a path and space of 40
    // characters, 220 of the 400 x arrive.
    EXPECT_EQ(f.readAll().size(), LocalProgramRunner::MaxCommandLine - program.size());
}

TEST(LocalProgramRunner, ViewHoldsInputAndHostDataWhileAWaitedProgramRuns)
{
    ViewFixture f;
    FakeProgramWindows windows;
    QSignalSpy finished(&f.view->programs(), &LocalProgramRunner::programFinished);
    f.view->RunLocalProgram("sleep 0.5", false, true);
    // The hold depends on the window, so the test goes on only once the window has been found.
    QTRY_VERIFY(f.view->programs().HasProgramWindow());
    // The fake logs a window under the process id of its program.
    const QByteArray window = QByteArray::number(f.view->programs().lastProgramPid());

    // Host text waits; a click raises the program instead of reaching the
    // screen; typed keys do not reach the host.
    f.doc.ProcessHostData(At(3, 0) + "HELD");
    EXPECT_NE(f.doc.screen.charAt(0, 3), 'H');
    QTest::mouseClick(f.view.get(), Qt::LeftButton, {}, f.Cell(2, 2).center());
    EXPECT_EQ(windows.log.take(), "front " + window);
    f.connection.sent.clear();
    QTest::keyClick(f.view.get(), Qt::Key_A);
    EXPECT_TRUE(f.connection.sent.isEmpty());

    ASSERT_TRUE(finished.wait(5000));
    // The end resumes the held host text.
    EXPECT_EQ(f.doc.screen.charAt(0, 3), 'H');
    EXPECT_EQ(f.doc.screen.charAt(3, 3), 'D');
    QTest::keyClick(f.view.get(), Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(f.connection.sent, QByteArray("a"));
}

TEST(LocalProgramRunner, HiddenProgramLetsInputThrough)
{
    ViewFixture f;
    QSignalSpy finished(&f.view->programs(), &LocalProgramRunner::programFinished);
    // The second argument hides the program, so it has no window to hold the input although it is
    // waited for.
    f.view->RunLocalProgram("sleep 0.3", true, true);
    EXPECT_FALSE(f.view->programs().HasProgramWindow());
    f.connection.sent.clear();
    QTest::keyClick(f.view.get(), Qt::Key_B);
    EXPECT_EQ(f.connection.sent, QByteArray("b"));
    ASSERT_TRUE(finished.wait(5000));
}

TEST(LocalProgramRunner, ProgramWithoutWindowLetsInputThrough)
{
    ViewFixture f;
    FakeProgramWindows windows;
    windows.windowsShown = false;
    QSignalSpy finished(&f.view->programs(), &LocalProgramRunner::programFinished);
    f.view->RunLocalProgram("sleep 0.5", false, true);
    // Shows that the program is still running, so the key below does not get through merely
    // because the run is over.
    EXPECT_EQ(f.view->programs().GetRunningProgramCount(), 1);
    f.connection.sent.clear();
    QTest::keyClick(f.view.get(), Qt::Key_C);
    EXPECT_EQ(f.connection.sent, QByteArray("c"));
    // No window was raised or closed.
    EXPECT_EQ(windows.log.take(), "");
    ASSERT_TRUE(finished.wait(5000));
}

TEST(LocalProgramRunner, WithoutDesktopNoProgramShowsAWindow)
{
    // The tests run without an X display (offscreen): the desktop's own
    // window list finds nothing, so a waited program never takes the keys.
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "an X display is set";
    LocalProgramRunner runner;
    QSignalSpy finished(&runner, &LocalProgramRunner::programFinished);
    runner.RunLocalProgram("sleep 0.3", false, true);
    // Asks the real window list, since no fake is installed here; 0 means that no window was
    // found.
    EXPECT_EQ(theProgramWindows().FindTopLevelWindow(runner.lastProgramPid()), 0u);
    EXPECT_FALSE(runner.HasProgramWindow());
    ASSERT_TRUE(finished.wait(5000));
}

TEST(LocalProgramRunner, SessionResetClosesTheProgramWindow)
{
    ViewFixture f;
    FakeProgramWindows windows;
    QSignalSpy finished(&f.view->programs(), &LocalProgramRunner::programFinished);
    f.view->RunLocalProgram("sleep 0.5", false, true);
    QTRY_VERIFY(f.view->programs().HasProgramWindow());
    f.doc.ResetSession();
    EXPECT_EQ(windows.log.take(), "close " + QByteArray::number(f.view->programs().lastProgramPid()));
    // The run still reports its end after the reset has asked for its window to be closed.
    ASSERT_TRUE(finished.wait(5000));
}
