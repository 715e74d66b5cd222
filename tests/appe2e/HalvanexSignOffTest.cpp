#include "HalvanexFixture.h"
#include "RecordingSound.h"

#include <HalvaneView.h>
#include <MainFrame.h>

namespace {

// The inactivity and host-watch timers and the hot-spot hot keys of the
// running client.
class HalvanexSignOff : public HalvanexSession
{
protected:
    void Open(int stationFunction = 0, bool disableAso = false)
    {
        WriteProfile(true, false);
        IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
        ini.writeInt("Options Section", "ShowSplash", 0);
        ini.writeInt("Options Section", "DisableASO", disableAso ? 1 : 0);
        ini.writeInt("Options Section", "Function", stationFunction);
        host = std::make_unique<DemoHost>("send \"\\xdd\\e*READY\"\n", DemoLogin());
        ASSERT_TRUE(host->started());
        ASSERT_TRUE(Start(*host));
        ASSERT_TRUE(WaitForScreen("READY")) << Screen().constData();
    }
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
        TearDown();
        SetUp();
        Open(c.stationFunction, c.disableAso);
        app->SetSignOnCredentials(true, Record("nurse"), 45000, 5, 0);
        EXPECT_EQ(app->IsSignOffEnabled(), c.enabled);
        // Armed either way: when off, its expiry sends the sign-off keys.
        EXPECT_TRUE(app->signOffTimer().isActive());
        EXPECT_EQ(app->signOffTimer().interval(), c.enabled ? 45000 : CHalvaneApp::DefaultSignOffIntervalMs);
        if (c.enabled) {
            EXPECT_EQ(app->signOffTimer().interval(), 45000);
            EXPECT_EQ(app->signOffRetries(), 5);
            EXPECT_EQ(app->signOnRecord().user, "nurse");
        } else {
            EXPECT_TRUE(app->signOnRecord().user.isEmpty());
        }
        app->ExitInstance(0);
        app.reset();
        host.reset();
    }
}

TEST_F(HalvanexSignOff, SignOffNowOnlyWithAutomaticSignOff)
{
    Open();
    app->SignOffNow();
    EXPECT_NE(app->signOffTimer().interval(), 1);
    app->SetSignOnCredentials(true, Record("nurse"), 0, 0, 0);
    EXPECT_EQ(app->signOffTimer().interval(), CHalvaneApp::DefaultSignOffIntervalMs);
    EXPECT_EQ(app->signOffRetries(), CHalvaneApp::DefaultSignOffRetries);
    app->SignOffNow();
    EXPECT_TRUE(app->signOffTimer().isActive());
    EXPECT_EQ(app->signOffTimer().interval(), 1);
}

TEST_F(HalvanexSignOff, TypingRestartsTheInactivityTimerExceptWhileLocked)
{
    Open();
    app->SetSignOnCredentials(true, Record("nurse"), 2000, 0, 0);
    QTest::qWait(300);
    const int before = app->signOffTimer().remainingTime();
    QTest::keyClick(&view(), Qt::Key_Z);
    EXPECT_GT(app->signOffTimer().remainingTime(), before);
    app->LockSessionWindows();
    EXPECT_FALSE(app->signOffTimer().isActive());
    QTest::keyClick(&view(), Qt::Key_Z);
    EXPECT_FALSE(app->signOffTimer().isActive());
    app->UnlockSessionWindows();
}

TEST_F(HalvanexSignOff, HostWatchFiresOnceUntilTheHostResumesIt)
{
    Open();
    app->SetSignOnCredentials(true, Record("nurse"), 0, 0, 40);
    EXPECT_TRUE(app->hostTimer().isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->hostTimerFired(); }, 3000));
    QTest::keyClick(&view(), Qt::Key_Z);
    EXPECT_FALSE(app->hostTimer().isActive());
    app->resumeHostTimer();
    EXPECT_FALSE(app->hostTimerFired());
    EXPECT_TRUE(app->hostTimer().isActive());
    // The same person signing on again keeps the fired watch.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->hostTimerFired(); }, 3000));
    app->SetSignOnCredentials(true, Record("nurse"), 0, 0, 40);
    EXPECT_TRUE(app->hostTimerFired());
    app->SetSignOnCredentials(true, Record("doctor"), 0, 0, 40);
    EXPECT_FALSE(app->hostTimerFired());
    EXPECT_TRUE(app->hostTimer().isActive());
}

// Alt and the letter of a "3.k" label click that hot spot: its command goes
// to the host (the label only registered the key; it plays no media file).
TEST_F(HalvanexSignOff, AltAndTheLabelLetterClicksTheLabelledHotSpot)
{
    RecordingSound sound;
    Open();
    QFile clip(startIn.filePath(QStringLiteral("3.k")));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.close();
    CHalvaneDoc& document = doc();
    document.hotSpots.Add(10, 5, 15, 6, -1, -1, "CMD\r", {}, 1, {});
    document.hotSpots.SetLabelAt(10, 5, "3.k");
    CMainFrame& frame = app->mainWindow()->frame();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&view(), Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("CMD\r"); }, 5000))
        << host->recorded().toHex().constData();
    EXPECT_FALSE(sound.calls.contains(QStringLiteral("play ") + QFileInfo(clip).absoluteFilePath()));
    document.hotSpots.RemoveAll();
    QTest::keyClick(&view(), Qt::Key_K, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(host->recorded().count("CMD\r"), 1);
}

} // namespace
