/*
 * Drives the idle sign-off and the hot-spot keys of a client running inside the test process. Each
 * test writes the options, starts the client against a host that shows READY, and then hands over
 * sign-on data or hot spots directly instead of having the host send them. The idle times are
 * real, so the waits are chosen to be longer than the time under test.
 */
#include "HalvanexFixture.h"
#include "LockLogService.h"
#include "RecordingSound.h"

#include <CASODlg.h>
#include <FrameIds.h>
#include <HalvaneView.h>
#include <MainFrame.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Automatic sign-off as the options allow it, and the hot-spot hot keys of
// the running client.
class HalvanexSignOff : public HalvanexSession
{
protected:
    void Open(int stationFunction = 0, bool disableAso = false)
    {
        WriteProfile(true, false);
        // The options are written before the client starts, so that it starts with them.
        IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
        ini.writeInt("Options Section", "ShowSplash", 0);
        ini.writeInt("Options Section", "DisableASO", disableAso ? 1 : 0);
        ini.writeInt("Options Section", "Function", stationFunction);
        host = std::make_unique<DemoHost>("send \"\\xdd\\e*READY\"\n", DemoLogin());
        ASSERT_TRUE(host->started());
        ASSERT_TRUE(Start(*host));
        ASSERT_TRUE(WaitForScreen("READY")) << Screen().constData();
    }
    // The password "pw" is the one the sign-off test types into the dialog to resume.
    static SignOnRecord Record(const QByteArray& user)
    {
        SignOnRecord record;
        record.user = user;
        QByteArray password = "pw";
        record.password = SignOffPassword::FromHost(password, {});
        record.employeeNumber = "1234";
        return record;
    }
    CHalvaneView& view() { return app->mainWindow()->view(); }

    std::unique_ptr<DemoHost> host;
};

TEST_F(HalvanexSignOff, SignOffIsEnabledExceptOnLabPcsAndWhereSwitchedOff)
{
    struct Case
    {
        const char* name;
        int stationFunction;
        bool disableAso;
        bool enabled;
    };
    for (const Case& c : {Case{"workstation", 0, false, true}, Case{"DisableASO", 0, true, false},
                          Case{"lab PC", 4, false, false}}) {
        SCOPED_TRACE(c.name);
        // gtest has set the fixture up once for the whole test, so every case replaces it by hand
        // to start with a fresh folder and client. The TearDown() that gtest runs at the end then
        // finds the last case's fixture.
        TearDown();
        SetUp();
        Open(c.stationFunction, c.disableAso);
        // Credentials are given in all three cases, so a disabled command comes from the options
        // and not from a missing sign-on.
        app->signOff().SetSignOnCredentials(true, Record("nurse"), 45000, 5, 0);
        // The Tools menu's "Activate Auto Signoff" follows it.
        QAction* command = app->mainWindow()->frame().FindCommand(FrameId::ActivateAutoSignoff);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->isEnabled(), c.enabled);
        // The client goes before its host, so that the host's end is not met as a dropped line.
        app->ExitInstance(0);
        app.reset();
        host.reset();
    }
}

// Typing in the view holds the sign-off off; while the windows are locked
// it does not start the idle time again.
TEST_F(HalvanexSignOff, TypingHoldsOffTheSignOffExceptWhileLocked)
{
    LockLogService log;
    Open();
    app->signOff().SetSignOnCredentials(true, Record("nurse"), 1000, 0, 0);
    bool asked = false;
    QTimer poll;
    // The dialog is modal and nobody is there to answer it, so a timer looks for it every 20 ms,
    // notes that it came and resumes with the password.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<CASODlg*>(QApplication::activeModalWidget())) {
            asked = true;
            dialog->findChild<QLineEdit*>(QString::number(CASODlg::IdPassword))->setText(QStringLiteral("pw"));
            dialog->findChild<QPushButton*>(QString::number(CASODlg::IdResume))->click();
        }
    });
    poll.start(20);
    QElapsedTimer typing;
    typing.start();
    // A key about every 150 ms keeps the 1000 ms idle time from running out, although the typing
    // lasts more than twice as long. Once it stops, the dialog has to come.
    while (typing.elapsed() < 2500) {
        QTest::keyClick(&view(), Qt::Key_Z);
        QTest::qWait(150);
    }
    EXPECT_FALSE(asked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }, 5000));

    asked = false;
    app->hostRequests().lockSessionWindows();
    QTest::keyClick(&view(), Qt::Key_Z);
    // Twice the idle time: had the key started it again, the dialog would have come by now.
    QTest::qWait(2000);
    EXPECT_FALSE(asked);
    app->windows().Unlock();
}

// Alt and the letter of a "3.k" label click that hot spot: its command goes
// to the host (the label only registered the key; it plays no media file).
TEST_F(HalvanexSignOff, AltAndTheLabelLetterClicksTheLabelledHotSpot)
{
    RecordingSound sound;
    Open();
    // The file has to exist for the later check to mean anything: it then stays silent because it
    // is a label, not because it is missing.
    QFile clip(startIn.filePath(QStringLiteral("3.k")));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.close();
    CHalvaneDoc& document = doc();
    // The label is attached by the hot spot's first corner, 10 and 5, so both calls must name the
    // same cell.
    document.hotSpots.Add(10, 5, 15, 6, -1, -1, "CMD\r", {}, 1, {});
    document.hotSpots.SetLabelAt(10, 5, "3.k");
    CMainFrame& frame = app->mainWindow()->frame();
    frame.activateWindow();
    // Key shortcuts work only in the active window, so the key waits for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&view(), Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("CMD\r"); }, 5000))
        << host->recorded().toHex().constData();
    EXPECT_FALSE(sound.calls.contains(QStringLiteral("play ") + QFileInfo(clip).absoluteFilePath()));
    document.hotSpots.RemoveAll();
    QTest::keyClick(&view(), Qt::Key_K, Qt::AltModifier);
    // Nothing is expected to arrive, so there is nothing to wait for but time. The count must stay
    // at the one command from the first key.
    QTest::qWait(300);
    EXPECT_EQ(host->recorded().count("CMD\r"), 1);
}

} // namespace
