/*
 * Drives a file copy from its command line to its single answer: "DONE\n", "FAIL\n" or "CANCEL\n".
 * Most cases use a small script that plays given messages into the status pipe, so that each
 * ending can be produced at will; the last test uses the real program against an SSH server.
 * runToAnswer() starts a run, turns the event loop until the answer comes and collects the
 * percentages reported on the way.
 */
#include "SecureCopyRun.h"

#include "ProcessRunner.h"
#include "ScriptedCopyProgram.h"
#include "SshServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray runToAnswer(SecureCopyRun& run, const QString& program, const SecureCopyRun::Request& request,
                       QList<int>* percentages = nullptr)
{
    // Both spies exist before start(), so a signal sent while the program is being started is
    // counted too.
    QSignalSpy answers(&run, &SecureCopyRun::finished);
    QSignalSpy steps(&run, &SecureCopyRun::percentage);
    if (!run.start(program, request))
        return "not started";
    if (!QTest::qWaitFor([&] { return !answers.isEmpty(); }, 30000))
        return "no answer";
    // The extra 100 ms let a second answer show itself, for instance one for the last message and
    // another for the program's end.
    QTest::qWait(100);
    EXPECT_EQ(answers.size(), 1);
    if (percentages)
        for (const auto& s : steps)
            percentages->append(s[0].toInt());
    return answers[0][0].toByteArray();
}

TEST(SecureCopyRun, CommandLinesOfBothDirections)
{
    SecureCopyRun::Request r;
    r.localFile = QStringLiteral("/home/u/lab result.txt");
    r.remoteFile = "/usr/lab/out.txt";
    r.host = "ward";
    r.port = 22;
    // Receiving is the direction a new request has, so the remote file comes first. Joining with
    // '|' shows that the file name with a space stays one argument.
    EXPECT_EQ(SecureCopyRun::arguments(9, r).join('|'),
              "-1|-l2|-|-pw2|-|-P|22|-batch|-pipe|9|ward:/usr/lab/out.txt|/home/u/lab result.txt");
    r.direction = SecureCopyRun::Send;
    EXPECT_EQ(SecureCopyRun::arguments(9, r).join('|'),
              "-1|-l2|-|-pw2|-|-P|22|-batch|-pipe|9|/home/u/lab result.txt|ward:/usr/lab/out.txt");
}

TEST(SecureCopyRun, OnlyACompletedCopyIsDone)
{
    QTemporaryDir dir;
    ProcessRunner runner;
    SecureCopyRun::Request r;
    r.login = "u";
    // A final "100" gives DONE but is not passed on as a percentage, hence {45} for the first
    // case. A program that exits after "45", or without a word, counts as failed.
    const struct
    {
        QByteArrayList messages;
        QByteArray answer;
        QList<int> percentages;
    } cases[] = {
        {{"Connecting to ward", "45", "100"}, "DONE\n", {45}},
        {{"Connecting to ward", "45"}, "FAIL\n", {45}},
        {{"12", "Disconnected: disk full"}, "FAIL\n", {12}},
        {{"Disconnected: Unable to authenticate"}, "FAIL\n", {}},
        {{}, "FAIL\n", {}},
    };
    for (const auto& c : cases) {
        SecureCopyRun run(runner);
        QList<int> percentages;
        EXPECT_EQ(runToAnswer(run, scriptedCopyProgram(dir, c.messages), r, &percentages), c.answer)
            << c.messages.join('|').toStdString();
        EXPECT_EQ(percentages, c.percentages) << c.messages.join('|').toStdString();
    }
    SecureCopyRun run(runner);
    // 3 is neither Receive nor Send, so start() itself must refuse it although the program exists.
    // The next check puts a valid direction back, so that the missing program is the cause of its
    // refusal.
    r.direction = 3;
    EXPECT_FALSE(run.start(scriptedCopyProgram(dir, {"100"}), r));
    r.direction = SecureCopyRun::Receive;
    EXPECT_FALSE(run.start(dir.filePath(QStringLiteral("missing")), r));
}

TEST(SecureCopyRun, CancelEndsTheProgramAndAnswersCancel)
{
    QTemporaryDir dir;
    const QString slow = dir.filePath(QStringLiteral("slow"));
    QFile f(slow);
    f.open(QIODevice::WriteOnly);
    // With exec the shell becomes the sleep, so ending this one process leaves no child behind.
    f.write("#!/bin/sh\nexec sleep 30\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ProcessRunner runner;
    SecureCopyRun run(runner);
    QSignalSpy answers(&run, &SecureCopyRun::finished);
    SecureCopyRun::Request r;
    r.login = "u";
    ASSERT_TRUE(run.start(slow, r));
    run.cancel();
    // The answer must be there as soon as cancel() returns; the test doesn't wait for the program
    // to end.
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0][0].toByteArray(), "CANCEL\n");
    // The program would sleep for 30 seconds, so being gone within 5 shows that it was ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return runner.runningCount() == 0; }, 5000));
    // The program's end arrives after the cancel and must not add a "FAIL\n" to the answer already
    // given.
    QTest::qWait(200);
    EXPECT_EQ(answers.size(), 1);
}

TEST(SecureCopyRun, CopiesThroughTheRealProgramAndServer)
{
    SshServer sshd;
    ASSERT_TRUE(sshd.error().isEmpty()) << sshd.error().toStdString();
    qputenv("BRINDLEPAX_CONFIG_DIR", QFile::encodeName(sshd.folder() + QStringLiteral("/etc")));
    qputenv("BRINDLEPAX_SSHDIRECTORY", QFile::encodeName(sshd.clientDir()));
    // Without an SSH agent from the surrounding session, its keys can't influence the login.
    qunsetenv("SSH_AUTH_SOCK");
    const QString onHost = sshd.folder() + QStringLiteral("/host.txt");
    QFile host(onHost);
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write(QByteArray(100000, 'L'));
    host.close();

    ProcessRunner runner;
    SecureCopyRun::Request r;
    r.login = sshd.userName().toUtf8() + '\r';
    r.password = "unused\r";
    r.host = "127.0.0.2";
    r.port = sshd.port();
    r.remoteFile = onHost.toUtf8();
    r.localFile = sshd.folder() + QStringLiteral("/local.txt");
    {
        SecureCopyRun run(runner);
        EXPECT_EQ(runToAnswer(run, QStringLiteral(BP_HALVANET_PATH), r), "DONE\n");
        QFile local(r.localFile);
        ASSERT_TRUE(local.open(QIODevice::ReadOnly));
        EXPECT_EQ(local.readAll(), QByteArray(100000, 'L'));
    }
    {
        // The login works as before, so the FAIL comes from the file that the host doesn't have.
        r.remoteFile = "/no/such/file";
        SecureCopyRun run(runner);
        EXPECT_EQ(runToAnswer(run, QStringLiteral(BP_HALVANET_PATH), r), "FAIL\n");
    }
    qunsetenv("BRINDLEPAX_SSHDIRECTORY");
    qunsetenv("BRINDLEPAX_CONFIG_DIR");
}

} // namespace
