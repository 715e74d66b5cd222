// The halvanex program itself, started as the launcher starts it, against
// the demo host.
#include "DemoHost.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The macro and "/bin/" are joined as adjacent string literals at compile time, so BP_BINARY_DIR
// must expand to a quoted string. The closing slash lets program names be appended directly.
const QString BinDir = QStringLiteral(BP_BINARY_DIR "/bin/");

// Logs in by itself, answers the host's request for the workstation report
// and tells the user when the host drops the line.
TEST(HalvanexProcess, LogsInAnswersTheHostAndReportsTheDrop)
{
    QTemporaryDir startIn;
    QProcess mkprofile;
    mkprofile.setWorkingDirectory(startIn.path());
    // The profile goes into the folder that later becomes the client's working directory, and its
    // name "Ward" is what the client gets after -x. Both have to match for the client to log in
    // unaided.
    mkprofile.start(BinDir + QStringLiteral("mkprofile"),
                    {startIn.filePath(QStringLiteral("halvane.ini")), QStringLiteral("Ward"),
                     QStringLiteral("127.0.0.2"), QStringLiteral("nurse"), QStringLiteral("s3cret")});
    ASSERT_TRUE(mkprofile.waitForFinished(10000));
    ASSERT_EQ(mkprofile.exitCode(), 0) << mkprofile.readAllStandardError().constData();

    // The doubled backslashes leave escapes such as \xdd in the script text for the demo host to
    // decode. The steps run in order, so the drop comes only after the version line and the \x04
    // byte have arrived.
    DemoHost host("send \"\\xdd\\e*\\e=  WARD\"\n"
                  "send \"\\xeb\\xd6\\xd6\\xeb\"\n"
                  "expect \"BXVERSION 17.0.16\\r\"\n"
                  "expect \"\\x04\"\n"
                  "drop\n",
                  {QStringLiteral("--user"), QStringLiteral("nurse"), QStringLiteral("--password"),
                   QStringLiteral("s3cret")});
    ASSERT_TRUE(host.started());

    QProcess client;
    client.setWorkingDirectory(startIn.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The host's port is known only once it runs, so it reaches the client through the
    // environment, after host.started() has been checked.
    env.insert(QStringLiteral("BRINDLEPAX_RLOGINPORT"), QString::number(host.port()));
    env.insert(QStringLiteral("BRINDLEPAX_CONFIG_DIR"), startIn.filePath(QStringLiteral("etc")));
    client.setProcessEnvironment(env);
    client.start(BinDir + QStringLiteral("halvanex"), {QStringLiteral("-x"), QStringLiteral("Ward")});
    ASSERT_TRUE(client.waitForStarted(10000));

    // The drop is the script's last step, so the host is waited for first and the client's message
    // is looked for afterwards.
    EXPECT_EQ(host.finish(30000), 0) << host.errors().constData();
    QByteArray errors;
    const bool told = QTest::qWaitFor(
        [&] {
            // Each read takes what has arrived so far, so the pieces are collected: the message
            // may be split over two reads, and the password check below needs the whole output.
            errors += client.readAllStandardError();
            return errors.contains("halvanex: The connection has dropped.");
        },
        15000);
    // The client may still be running with its message up, so it is ended here and waited for
    // before its QProcess is destroyed.
    client.kill();
    client.waitForFinished(5000);
    EXPECT_TRUE(told) << errors.constData();
    EXPECT_TRUE(host.recorded().contains("nurse\rs3cret\r"));
    EXPECT_TRUE(host.recorded().contains("WRNUMBER"));
    // No password reaches the program's output.
    EXPECT_FALSE(errors.contains("s3cret"));
}

} // namespace

namespace {

// The host's 0xAA: the launcher in the client's own folder is started by its
// full path (it starts a fresh client) and this client closes.
TEST(HalvanexProcess, HostRestartStartsTheLauncherOfItsOwnFolderAndCloses)
{
    QTemporaryDir startIn;
    QTemporaryDir programs;
    // The client is copied into a folder of its own so that the launcher beside it is the script
    // written below and not the one in the build's folder.
    const QString client = programs.filePath(QStringLiteral("halvanex"));
    ASSERT_TRUE(QFile::copy(BinDir + QStringLiteral("halvanex"), client));
    const QString marker = startIn.filePath(QStringLiteral("launcher-ran"));
    QFile launcher(programs.filePath(QStringLiteral("fennick")));
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    // The script records $0, the path it was started by. A start by bare name or from another
    // folder would therefore show in the marker. The single quotes keep a path with spaces in one
    // piece.
    launcher.write("#!/bin/sh\necho \"$0\" > '" + marker.toLocal8Bit() + "'\n");
    // Closing writes out the buffered script before anything can run it.
    launcher.close();
    launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess mkprofile;
    mkprofile.start(BinDir + QStringLiteral("mkprofile"),
                    {startIn.filePath(QStringLiteral("halvane.ini")), QStringLiteral("Ward"),
                     QStringLiteral("127.0.0.2"), QStringLiteral("nurse"), QStringLiteral("s3cret")});
    ASSERT_TRUE(mkprofile.waitForFinished(10000));
    ASSERT_EQ(mkprofile.exitCode(), 0);

    DemoHost host("send \"\\xdd\\e*\\e=  WARD\"\npause 300\nsend \"\\xeb\\xaa\\xaa\\xeb\"\n",
                  {QStringLiteral("--user"), QStringLiteral("nurse"), QStringLiteral("--password"),
                   QStringLiteral("s3cret")});
    ASSERT_TRUE(host.started());
    QProcess halvanex;
    halvanex.setWorkingDirectory(startIn.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BRINDLEPAX_RLOGINPORT"), QString::number(host.port()));
    env.insert(QStringLiteral("BRINDLEPAX_CONFIG_DIR"), startIn.filePath(QStringLiteral("etc")));
    halvanex.setProcessEnvironment(env);
    halvanex.start(client, {QStringLiteral("-x"), QStringLiteral("Ward")});
    ASSERT_TRUE(halvanex.waitForStarted(10000));
    // The result is kept so that a client that did not close is killed before the check reports
    // it.
    const bool ended = halvanex.waitForFinished(20000);
    if (!ended)
        halvanex.kill();
    EXPECT_TRUE(ended) << halvanex.readAllStandardError().constData();
    // The launcher is a separate process that may outlive the client, so its marker can appear
    // after the client has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
    QFile ran(marker);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // echo ends its line with a newline, which trimmed() removes before the paths are compared.
    EXPECT_EQ(ran.readAll().trimmed(), launcher.fileName().toLocal8Bit());
}

} // namespace
