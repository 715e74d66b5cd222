/*
 * Starts small real programs through ProcessRunner and checks how their start, input and end are
 * reported. A start gives either a pid or an error; the end arrives as the finished signal or
 * through waitForFinished. startConnected also hands out a channel, over which MessageSocket
 * exchanges messages with the program's descriptor 3. Where the signal matters, the spy is made
 * before the program starts, so that an early end is not missed.
 */
#include "MessageSocket.h"
#include "ProcessRunner.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The arguments of the finished signal, in the signal's order.
struct End
{
    qint64 pid;
    int exitCode;
    bool crashed;
};

// Returns at once if an end has already been reported, otherwise waits up to five seconds. It
// takes the oldest report out of the spy, so one spy can serve several runs in turn. A timeout
// gives pid 0 and exit code -1, besides the recorded failure.
End waitForEnd(ProcessRunner& runner, QSignalSpy& spy)
{
    EXPECT_TRUE(spy.count() > 0 || spy.wait(5000));
    if (spy.isEmpty())
        return {0, -1, false};
    const QList<QVariant> args = spy.takeFirst();
    (void)runner;
    return {args[0].toLongLong(), args[1].toInt(), args[2].toBool()};
}

} // namespace

TEST(ProcessRunner, ReportsExitCodesOnTheOwningThread)
{
    const struct
    {
        QStringList argv;
        int exitCode;
    } cases[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        {{"/bin/sh", "-c", "exit 7"}, 7},
    };
    for (const auto& c : cases) {
        ProcessRunner runner;
        QSignalSpy spy(&runner, &ProcessRunner::finished);
        const auto started = runner.start(c.argv);
        ASSERT_TRUE(started.started()) << c.argv.join(' ').toStdString();
        const End end = waitForEnd(runner, spy);
        EXPECT_EQ(end.pid, started.pid);
        EXPECT_EQ(end.exitCode, c.exitCode) << c.argv.join(' ').toStdString();
        EXPECT_FALSE(end.crashed);
        // By the time the signal has been received, the runner no longer counts the program.
        EXPECT_EQ(runner.runningCount(), 0);
    }
}

TEST(ProcessRunner, MissingProgramIsReportedAtStart)
{
    ProcessRunner runner;
    QSignalSpy spy(&runner, &ProcessRunner::finished);
    // A bare name, an absolute path and an empty name.
    for (const QString& name : {QStringLiteral("no-such-program-xyz"),
                                QStringLiteral("/nonexistent/folder/prog"), QString()}) {
        const auto started = runner.start({name});
        EXPECT_FALSE(started.started()) << name.toStdString();
        EXPECT_NE(started.error, 0);
        EXPECT_FALSE(started.errorText.isEmpty());
    }
    // Runs the event loop for a moment, so that a finished signal queued for a failed start would
    // be seen.
    QTest::qWait(50);
    EXPECT_TRUE(spy.isEmpty());
}

TEST(ProcessRunner, ArgumentsReachTheProgramUnchangedWithoutAShell)
{
    QTemporaryDir dir;
    // Given right after the script, this path becomes $0 in the shell, and the three arguments
    // behind it become "$@". printf repeats its format for each of them, which gives one bar after
    // every argument.
    const QString out = dir.filePath("args");
    ProcessRunner runner;
    QSignalSpy spy(&runner, &ProcessRunner::finished);
    // A shell would expand the dollar sign and split at the blanks.
    const auto started = runner.start({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out,
                                       "a b", "$HOME", "*"});
    ASSERT_TRUE(started.started());
    waitForEnd(runner, spy);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a b|$HOME|*|"));
}

TEST(ProcessRunner, ShellCommandRunsThroughTheShell)
{
    ProcessRunner runner;
    QSignalSpy spy(&runner, &ProcessRunner::finished);
    // The && needs a shell. As 2 is greater than 1, the exit after it runs and gives 3.
    ASSERT_TRUE(runner.startShellCommand("test 2 -gt 1 && exit 3").started());
    EXPECT_EQ(waitForEnd(runner, spy).exitCode, 3);
}

TEST(ProcessRunner, TerminateEndsARunningProgram)
{
    ProcessRunner runner;
    QSignalSpy spy(&runner, &ProcessRunner::finished);
    const auto started = runner.start({"sleep", "30"});
    ASSERT_TRUE(started.started());
    EXPECT_TRUE(runner.isRunning(started.pid));
    // The program sleeps for 30 seconds, so this wait runs out after 50 ms and must say so.
    EXPECT_FALSE(runner.waitForFinished(started.pid, 50));
    EXPECT_TRUE(runner.terminate(started.pid));
    const End end = waitForEnd(runner, spy);
    EXPECT_TRUE(end.crashed);
    // The shell's convention for death by a signal: SIGTERM is 15, so the code is 143.
    EXPECT_EQ(end.exitCode, 128 + SIGTERM);
    EXPECT_FALSE(runner.isRunning(started.pid));
    // Once the end is reported the pid is no longer accepted. The system may give the number to
    // another process.
    EXPECT_FALSE(runner.terminate(started.pid));
}

TEST(ProcessRunner, ChildrenAreReapedAfterTheRunnerIsGone)
{
    qint64 pid = 0;
    {
        ProcessRunner runner;
        // Sleeps longer than the runner lives, so the program ends when its runner is already
        // destroyed.
        pid = runner.start({"/bin/sh", "-c", "sleep 0.2"}).pid;
        ASSERT_GT(pid, 0);
    }
    // The waiter still reaps it: after its end no zombie of it is left.
    QTest::qWait(600);
    // -1 with ECHILD means that somebody has already waited for this child. A zombie would return
    // its pid here, and a running child would return 0.
    EXPECT_EQ(waitpid(pid_t(pid), nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(ProcessRunner, StandardInputReachesTheProgramAndAnUnreadInputHarmsNobody)
{
    ProcessRunner runner;
    QSignalSpy spy(&runner, &ProcessRunner::finished);
    // Three million bytes are far more than a pipe holds, so writing them has to go on while the
    // program runs. The last program ends without reading, which breaks the pipe during the write;
    // that must neither end this process by SIGPIPE nor change the reported exit code.
    const struct
    {
        QStringList argv;
        QByteArray input;
        int exitCode;
    } cases[] = {
        {{"/bin/sh", "-c", "read a; read b; [ \"$a\" = nurse ] && [ \"$b\" = \"two words\" ]"},
         "nurse\ntwo words\n", 0},
        {{"/bin/sh", "-c", "[ \"$(wc -c)\" = 3000000 ]"}, QByteArray(3000000, 'x'), 0},
        {{"true"}, QByteArray(3000000, 'x'), 0},
    };
    for (const auto& c : cases) {
        const auto started = runner.start(c.argv, c.input);
        ASSERT_TRUE(started.started()) << started.errorText.toStdString();
        const End end = waitForEnd(runner, spy);
        EXPECT_EQ(end.pid, started.pid);
        EXPECT_EQ(end.exitCode, c.exitCode) << c.argv.join(' ').toStdString();
    }
}

TEST(ProcessRunner, AConnectedProgramExchangesWholeMessagesOnItsDescriptor3)
{
    ProcessRunner runner;
    int channel = -1;
    // the program sends back every byte it gets
    const auto started = runner.startConnected({"/bin/sh", "-c", "cat <&3 >&3"}, &channel);
    ASSERT_TRUE(started.started());
    ASSERT_GE(channel, 0);
    // An empty message must come back as a value without bytes, different from no message at all.
    // The last one has 102400 bytes, too many to count on a single read delivering them.
    const QByteArray messages[] = {QByteArray(), QByteArray("ward 7"), QByteArray(100 << 10, 'x')};
    for (const QByteArray& message : messages) {
        ASSERT_TRUE(MessageSocket::send(channel, message));
        const std::optional<QByteArray> back = MessageSocket::receive(channel);
        ASSERT_TRUE(back.has_value()) << message.size();
        EXPECT_EQ(*back, message);
    }
    ::close(channel);
    // cat ends when its input does. That needs this side's descriptor to be closed everywhere, so
    // the program must not have inherited a copy of it.
    EXPECT_TRUE(runner.waitForFinished(started.pid, 5000)) << "a closed channel ends it";
}

TEST(ProcessRunner, AConnectedProgramThatIsGoneOrBrokenGivesNoMessage)
{
    // A message begins with a length of four bytes. The second script sends two of them; the third
    // announces 9 bytes and sends the 4 of "ward". The last keeps the channel open for a minute,
    // so receive has to give up because of the length itself and not because the input ends. Its
    // exec puts sleep in the shell's place, so terminate reaches it directly.
    const struct
    {
        const char* script;
        const char* what;
    } cases[] = {
        {"exit 0", "gone before sending"},
        {"printf 'ab' >&3", "gone halfway through the length"},
        {"printf '\\000\\000\\000\\011ward' >&3", "gone halfway through the message"},
        {"printf '\\377\\377\\377\\377' >&3; exec sleep 60", "a length beyond any message"},
    };
    for (const auto& c : cases) {
        ProcessRunner runner;
        int channel = -1;
        const auto started = runner.startConnected({"/bin/sh", "-c", c.script}, &channel);
        ASSERT_TRUE(started.started()) << c.what;
        EXPECT_FALSE(MessageSocket::receive(channel).has_value()) << c.what;
        ::close(channel);
        // The result is not checked, because the scripts that exit by themselves may already be
        // gone.
        runner.terminate(started.pid);
        runner.waitForFinished(started.pid, 5000);
    }
    // sending to a program that has ended fails instead of ending this one
    ProcessRunner runner;
    int channel = -1;
    const auto started = runner.startConnected({"true"}, &channel);
    ASSERT_TRUE(started.started());
    ASSERT_TRUE(runner.waitForFinished(started.pid, 5000));
    bool sent = true;
    // Stops at the first refused send; one refusal within four tries is enough.
    for (int i = 0; i < 4 && sent; ++i)
        sent = MessageSocket::send(channel, QByteArray(1 << 16, 'x'));
    EXPECT_FALSE(sent);
    ::close(channel);
}

TEST(ProcessRunner, AConnectedProgramThatCannotStartLeavesNoChannel)
{
    ProcessRunner runner;
    // Starts as a number that could be a descriptor, so the -1 below can only come from the failed
    // start.
    int channel = 7;
    EXPECT_FALSE(runner.startConnected({"/nonexistent/folder/prog"}, &channel).started());
    EXPECT_EQ(channel, -1);
}
