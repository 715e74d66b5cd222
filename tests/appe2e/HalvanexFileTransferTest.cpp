// The host's in-stream file transfers (lead bytes 0xFD and 0xFE) in the
// running client: the automation status log's lines about them, and the
// PC-backup window's time of the last stored chart data after each one.
#include "HalvanexFixture.h"

#include <AutomationStatusDlg.h>
#include <ConnectionContext.h>
#include <FormatTime.h>
#include <HostCommandDispatcher.h>
#include <HostWindows.h>
#include <PCBkupDlg.h>

#include <QDir>
#include <QTcpServer>
#include <ctime>

namespace {

const char* const LogTimeFormat = "%A %B %d %X %Y";

// A file of the test's own with the text.
QString WriteHostFile(const QTemporaryDir& folder, const QString& name, const QByteArray& text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// Whether text is the local time of a second from since to now, as the log
// and the PC-backup window write it.
bool IsTimeSince(const QByteArray& text, std::time_t since)
{
    for (std::time_t t = since; t <= std::time(nullptr); ++t)
        if (text == FormatTime(t, LogTimeFormat))
            return true;
    return false;
}

// The client's files land in its current folder: a temporary one here.
class HalvanexFileTransfer : public HalvanexSession
{
protected:
    void SetUp() override
    {
        HalvanexSession::SetUp();
        m_folderBefore = QDir::currentPath();
        QDir::setCurrent(pcSide.path());
    }
    void TearDown() override
    {
        HalvanexSession::TearDown();
        theConnectionContext().stationListenPort = 2000;
        QDir::setCurrent(m_folderBefore);
    }

    QByteArray PcFile(const QString& name) { return ReadFile(pcSide.filePath(name)); }

    QByteArrayList LogLines() { return app->mainWindow()->hostWindows().automationStatusDlg->lines(); }

    QTemporaryDir hostSide;
    QTemporaryDir pcSide;

private:
    QString m_folderBefore;
};

// Each start adds "direction file - name - local time"; a file that cannot
// be opened adds "... - the file could not be opened" and tells the user.
TEST_F(HalvanexFileTransfer, EachStartIsLoggedAndAFileThatCannotBeOpenedToo)
{
    const QByteArray orders = "ward 7 orders\n";
    const QString hostFile = WriteHostFile(hostSide, QStringLiteral("orders.txt"), orders);
    const QString backFile = hostSide.filePath(QStringLiteral("back.txt"));
    const std::time_t before = std::time(nullptr);
    Open("transfer send " + QFile::encodeName(hostFile) + " ward-orders.txt\n"
         "transfer receive " + QFile::encodeName(backFile) + " ward-orders.txt\n"
         "transfer send " + QFile::encodeName(hostFile) + " ../outside.txt\n"
         "send \"TRANSFERS OVER\"\npause 2000\n");
    ASSERT_TRUE(WaitForScreen("TRANSFERS OVER", 30000)) << Screen().constData() << host->errors().constData();
    EXPECT_EQ(PcFile(QStringLiteral("ward-orders.txt")), orders);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFile(backFile) == orders; }, 5000));
    EXPECT_FALSE(QFile::exists(pcSide.filePath(QStringLiteral("../outside.txt"))));

    const QByteArrayList lines = LogLines();
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').constData();
    const QByteArray timedPrefixes[] = {">>> Sending file - ward-orders.txt - ",
                                        "<<< Receiving file - ward-orders.txt - ",
                                        ">>> Sending file - ../outside.txt - "};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(lines[i].startsWith(timedPrefixes[i])) << lines[i].constData();
        EXPECT_TRUE(IsTimeSince(lines[i].mid(timedPrefixes[i].size()), before)) << lines[i].constData();
    }
    EXPECT_EQ(lines[3], ">>> Sending file - ../outside.txt - the file could not be opened");
    EXPECT_TRUE(boxes.contains(QStringLiteral("The file\n\n../outside.txt\n\ncould not be opened.\nTransfer aborted.")))
        << boxes.join(" | ").toStdString();
    EXPECT_EQ(doc().transfers().fileTransfer(), nullptr);
    EXPECT_FALSE(doc().transfers().fileTransferInProgress());
}

// The transfers of a host's local command are not the lead bytes' own: no
// log lines.
TEST_F(HalvanexFileTransfer, ALocalCommandsTransferIsNotLogged)
{
    const QString hostFile = WriteHostFile(hostSide, QStringLiteral("orders.txt"), "x\n");
    Open("send \"\\xd8inbox.txt NONE /bin/true\\xd8\"\n"
         "transfer send " + QFile::encodeName(hostFile) + " inbox.txt bare\n"
         "expect \"0\\r\"\nsend \"TRANSFERS OVER\"\npause 2000\n");
    ASSERT_TRUE(WaitForScreen("TRANSFERS OVER", 30000)) << Screen().constData() << host->errors().constData();
    EXPECT_EQ(PcFile(QStringLiteral("inbox.txt")), "x\n");
    EXPECT_TRUE(LogLines().isEmpty()) << LogLines().join('\n').constData();
}

// A long log is emptied before a transfer's line.
TEST_F(HalvanexFileTransfer, ATransferLineEmptiesALogOfMoreThan500Lines)
{
    const QString hostFile = WriteHostFile(hostSide, QStringLiteral("orders.txt"), "x\n");
    Open("expect \"GO\"\ntransfer send " + QFile::encodeName(hostFile) + " x.txt\nsend \"TRANSFERS OVER\"\n"
         "pause 2000\n");
    CAutomationStatusDlg& log = *app->mainWindow()->hostWindows().automationStatusDlg;
    for (int i = 0; i <= CAutomationStatusDlg::TransferLogLimit; ++i)
        log.AddLine("Word started");
    doc().Send("GO\r");
    ASSERT_TRUE(WaitForScreen("TRANSFERS OVER", 30000)) << Screen().constData() << host->errors().constData();
    const QByteArrayList lines = LogLines();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').constData();
    EXPECT_EQ(lines[0], "----Cleared Log Content");
    EXPECT_TRUE(lines[1].startsWith(">>> Sending file - x.txt - ")) << lines[1].constData();
}

// At a PC-backup station (the host connects to it) the window shows the
// host's text (0xE1) after the transfer that followed it, and the current
// time after one without a text.
TEST_F(HalvanexFileTransfer, PcBackupWindowShowsTheHostsTextOrTheTimeAfterEachTransfer)
{
    const int port = [] {
        QTcpServer probe;
        return probe.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0) ? int(probe.serverPort()) : 0;
    }();
    ASSERT_GT(port, 0);
    theConnectionContext().stationListenPort = port;
    WriteProfile(false, false);
    StartInIni().writeInt("Options Section", "Function", 2);
    const QByteArray chart = "chart of bed 4\n";
    const QString hostFile = WriteHostFile(hostSide, QStringLiteral("chart.txt"), chart);
    const QByteArray stored = "Tuesday 10:15 ward 7";
    host = std::make_unique<DemoHost>(
        "send \"\\xeb\\xe1" + stored + "\\xe1\\xeb\"\n"
        "transfer send " + QFile::encodeName(hostFile) + " chart1.txt\n"
        "expect \"NEXT\"\n"
        "transfer send " + QFile::encodeName(hostFile) + " chart2.txt\n"
        "pause 2000\n",
        QStringList{QStringLiteral("--connect-to"), QString::number(port), QStringLiteral("--no-greeting"),
                    QStringLiteral("--no-login")});
    ASSERT_TRUE(host->started());
    ASSERT_TRUE(Start(*host));
    const QPointer<CPCBkupDlg> backup = app->mainWindow()->hostWindows().pcBackupDlg;
    ASSERT_NE(backup, nullptr);
    EXPECT_TRUE(backup->lastStored().isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return backup && backup->lastStored() == stored; }, 30000))
        << host->errors().constData();
    EXPECT_EQ(PcFile(QStringLiteral("chart1.txt")), chart);
    EXPECT_TRUE(app->mainWindow()->dispatcher().state().runOptions.pcBackupText.isEmpty());

    const std::time_t before = std::time(nullptr);
    doc().Send("NEXT\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return backup && backup->lastStored() != stored; }, 30000))
        << host->errors().constData();
    EXPECT_TRUE(IsTimeSince(backup->lastStored(), before)) << backup->lastStored().constData();
    EXPECT_EQ(PcFile(QStringLiteral("chart2.txt")), chart);
    EXPECT_EQ(LogLines().size(), 2);
}

} // namespace
