/*
 * Runs the client inside the test process against a scripted demo host and checks its small
 * windows, the deletion of listed files and the map history. Settings go into halvane.ini in the
 * start-in folder before Start(), because the tests check their effect on the freshly started
 * client. The tests then act through the frame's menu commands or the host request object, and
 * read the result from the client, from the message boxes gathered in boxes, or from the disk.
 */
#include "HalvanexFixture.h"
#include "ModalAnswer.h"

#include <AboutDlg.h>
#include <FrameIds.h>
#include <HalvaneView.h>
#include <MainFrame.h>
#include <SplashWnd.h>

#include <QAction>
#include <QMenu>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>

namespace {

// The splash, the About box, the ASCII table and the file purge of the
// running client.
class HalvanexSmallWindows : public HalvanexSession
{
protected:
    // The profile is written and the host is up before Start(), which needs both. A failed ASSERT
    // in here leaves only Open(), so the calling test goes on.
    void Open()
    {
        WriteProfile(true, false);
        host = std::make_unique<DemoHost>("send \"\\xdd\\e*READY\"\n", DemoLogin());
        ASSERT_TRUE(host->started());
        ASSERT_TRUE(Start(*host));
    }
    CMainFrame& frame() { return app->mainWindow()->frame(); }
    // Each call builds a new object on the same path, so a written value has to be in the file by
    // the end of the statement for the client to find it.
    IniFile StartInIni() { return IniFile(startIn.filePath(QStringLiteral("halvane.ini"))); }
    // Creates an empty file and returns its full path; the QFile closes it on return, so no handle
    // is left open when the client deletes it.
    QString MakeFile(const QDir& folder, const QString& name)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    std::unique_ptr<DemoHost> host;
};

TEST_F(HalvanexSmallWindows, SplashShowsOverTheFrameAndAKeyPressClosesIt)
{
    Open();
    ASSERT_TRUE(CSplashWnd::IsShowing());
    // The key goes to the terminal view, not to the splash, which has to close all the same.
    QTest::keyClick(&app->mainWindow()->view(), Qt::Key_A);
    EXPECT_FALSE(CSplashWnd::IsShowing());
}

TEST_F(HalvanexSmallWindows, SplashOptionOffShowsNone)
{
    WriteProfile(true, false);
    StartInIni().writeInt("Options Section", "ShowSplash", 0);
    host = std::make_unique<DemoHost>("send \"READY\"\n", DemoLogin());
    ASSERT_TRUE(Start(*host));
    EXPECT_FALSE(CSplashWnd::IsShowing());
}

TEST_F(HalvanexSmallWindows, AboutBoxFromTheHelpMenuSwitchesTheTrafficLog)
{
    Open();
    QAction* about = frame().FindCommand(FrameId::AppAbout);
    ASSERT_TRUE(about);
    EXPECT_FALSE(app->IsDebugLogEnabled());
    // The first function answers the box and the second opens it. click() toggles the check box,
    // so the log ends up on only because it was off before, as checked above.
    EXPECT_TRUE(AnswerModalDialog<CAboutDlg>(
        [](CAboutDlg& box) {
            box.findChild<QCheckBox*>(QString::number(CAboutDlg::IdDebugLog))->click();
            box.accept();
        },
        [&] { about->trigger(); }));
    EXPECT_TRUE(app->IsDebugLogEnabled());
    // The expected notice is built from this process's folder and id, since the client runs in the
    // test process.
    EXPECT_TRUE(boxes.contains(TrafficLogNotice(QDir::currentPath(), QCoreApplication::applicationPid())));
}

TEST_F(HalvanexSmallWindows, AsciiTableOpensFromTheToolsMenuAndCloses)
{
    Open();
    QAction* ascii = frame().FindCommand(FrameId::AsciiTable);
    ASSERT_TRUE(ascii);
    EXPECT_EQ(ascii->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    ascii->trigger();
    // QPointer turns null when the dialog is destroyed, so the wait at the end proves that closing
    // deletes the table and doesn't just hide it.
    QPointer<QDialog> table = app->asciiTable();
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(table->isModal());
    table->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return table.isNull(); }, 2000));
}

TEST_F(HalvanexSmallWindows, TimedDeletionsOlderThanFiveMinutesGoAtStartTheRestAtExit)
{
    const QDir folder(startIn.path());
    const QString old = MakeFile(folder, QStringLiteral("old.tmp"));
    const QString young = MakeFile(folder, QStringLiteral("young.tmp"));
    QTemporaryDir elsewhere(QDir::homePath() + QStringLiteral("/bp-purge-XXXXXX"));
    const QString outside = MakeFile(QDir(elsewhere.path()), QStringLiteral("keep.tmp"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    WriteProfile(true, false);
    // Entries have the form path|seconds, joined by semicolons. The limit is 300 seconds: 301 is
    // just over it, while 200 leaves 100 seconds for a slow start. The third file is 900 seconds
    // old and still stays, because its folder isn't an allowed one.
    StartInIni().writeString("Files to Delete", "TimerList",
                             (old + "|" + QString::number(now - 301) + ";" + young + "|"
                              + QString::number(now - 200) + ";" + outside + "|" + QString::number(now - 900))
                                 .toLocal8Bit());
    host = std::make_unique<DemoHost>("send \"READY\"\n", DemoLogin());
    ASSERT_TRUE(Start(*host));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(app->deletionPurge().timer().isActive());
    // 600000 ms is ten minutes, so the timer can't fire during the test and the young file's
    // removal below must come from the exit.
    EXPECT_EQ(app->deletionPurge().timer().interval(), 600000);
    app->ExitInstance(0);
    app.reset();
    EXPECT_FALSE(QFile::exists(young));
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(HalvanexSmallWindows, HostDeletionsOutsideTheAllowedFoldersAreRefused)
{
    Open();
    QTemporaryDir elsewhere(QDir::homePath() + QStringLiteral("/bp-purge-XXXXXX"));
    const QString outside = MakeFile(QDir(elsewhere.path()), QStringLiteral("keep.tmp"));
    const QString inside = MakeFile(QDir(startIn.path()), QStringLiteral("gone.tmp"));
    // The text of this path begins with the start-in folder, but ".." leads out of it; a plain
    // comparison of prefixes would let it through.
    const QString climbing = startIn.path() + QStringLiteral("/../") + QDir(elsewhere.path()).dirName()
                             + QStringLiteral("/keep.tmp");
    for (const QString& path : {outside, climbing})
        app->hostRequests().deleteFileNow(path.toLocal8Bit());
    // Comes after the refused requests and must succeed, which shows that deletion works and the
    // others were turned down for their place.
    app->hostRequests().deleteFileNow(inside.toLocal8Bit());
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_FALSE(QFile::exists(inside));
}

TEST_F(HalvanexSmallWindows, MapHistoryDepthShowsTheMenuItemAndLimitsTheHistory)
{
    WriteProfile(true, false);
    StartInIni().writeInt("Options Section", "Map History Depth", 2);
    host = std::make_unique<DemoHost>("send \"READY\"\n", DemoLogin());
    ASSERT_TRUE(Start(*host));
    ASSERT_TRUE(frame().FindCommand(FrameId::MapHistory));
    for (const char* map : {"ADMIT", "VITALS", "ORDERS"})
        app->hostRequests().addMapHistory(map);
    // Newest first: with a depth of 2, the third map pushes out ADMIT. Entries begin with a zero
    // byte, so the length 7 (1 + 6 letters) is given; without it the literal would end at once.
    EXPECT_EQ(app->mapHistory().history().GetEntries(), QByteArrayList({QByteArray("\0ORDERS", 7), QByteArray("\0VITALS", 7)}));
    app->hostRequests().setMapHistoryDepth(0);
    EXPECT_FALSE(frame().FindCommand(FrameId::MapHistory));
    EXPECT_TRUE(app->mapHistory().history().GetEntries().isEmpty());
    // The default of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(StartInIni().readInt("Options Section", "Map History Depth", -1), 0);
    app->hostRequests().addMapHistory("ADMIT");
    EXPECT_TRUE(app->mapHistory().history().GetEntries().isEmpty());
    app->hostRequests().setMapHistoryDepth(1);
    QAction* item = frame().FindCommand(FrameId::MapHistory);
    ASSERT_TRUE(item);
    // The item's parent is its menu; the entry just before the item there has to be a separator,
    // also when the item is put back at run time.
    const QList<QAction*> viewItems = qobject_cast<QMenu*>(item->parent())->actions();
    EXPECT_TRUE(viewItems.value(viewItems.indexOf(item) - 1)->isSeparator());
}

} // namespace
