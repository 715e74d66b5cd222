// Automatic sign-off on its own: the host's configuration, the inactivity
// timer and the host's input watch, and what a sign-off does to the
// session windows.
#include "../appe2e/LockLogService.h"

#include <AppOptions.h>
#include <CASODlg.h>
#include <FrameIds.h>
#include <HalvaneDoc.h>
#include <MessageBox.h>
#include <ProcessRunner.h>
#include <SessionWindowTable.h>
#include <SignOffController.h>
#include <SignOffSettings.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The default employee number is not empty on purpose: a record without one counts as another
// person each time, which would upset the tests that sign the same person on again.
SignOnRecord Record(const QByteArray& user, const QByteArray& employeeNumber = "1234")
{
    SignOnRecord record;
    record.user = user;
    QByteArray password = "pw";
    record.password = SignOffPassword::FromHost(password, {});
    record.employeeNumber = employeeNumber;
    return record;
}

// Starts from default options and changes two of them per case. Function 4 or the disable switch
// alone is enough to prevent the automatic sign-off, while function 3 does not prevent it.
TEST(SignOffSettings, OnlyAStationThatMaySignOffAloneDoesSo)
{
    struct Case
    {
        const char* name;
        int stationFunction;
        bool disableAso;
        bool signsOff;
    };
    for (const Case& c : {Case{"workstation", 0, false, true}, Case{"DisableASO", 0, true, false},
                          Case{"lab PC", 4, false, false}, Case{"time clock", 3, false, true}}) {
        SCOPED_TRACE(c.name);
        CAppOptions options;
        options.stationFunction = c.stationFunction;
        options.disableAso = c.disableAso;
        EXPECT_EQ(SignOffSettings::StationSignsOff(options), c.signsOff);
    }
}

TEST(SignOffSettings, TakesTheHostsTimesAndKeepsTheLastWhereItGivesNone)
{
    SignOffSettings settings;
    // The result tells whether another person has signed on. It is true here because nobody was
    // signed on before.
    EXPECT_TRUE(settings.Apply(true, Record("nurse"), 45000, 5, 40));
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.intervalMs, 45000);
    EXPECT_EQ(settings.retries, 5);
    EXPECT_EQ(settings.hostTimerMs, 40);
    EXPECT_EQ(settings.signOn.user, "nurse");

    // No time or tries given: the last ones stay; the same person again.
    EXPECT_FALSE(settings.Apply(true, Record("nurse"), 0, 0, 0));
    EXPECT_EQ(settings.intervalMs, 45000);
    EXPECT_EQ(settings.retries, 5);
    // Unlike the interval and the tries, the host timer does not keep its last value: 0 switches
    // the watch off.
    EXPECT_EQ(settings.hostTimerMs, 0);

    // Switched off: who signed on and the host watch go, the times stay.
    EXPECT_TRUE(settings.Apply(false, Record("doctor"), 1000, 2, 40));
    EXPECT_FALSE(settings.enabled);
    EXPECT_TRUE(settings.signOn.user.isEmpty());
    // The 1000 and 2 passed while switching off are ignored, as is the new user.
    EXPECT_EQ(settings.intervalMs, 45000);
    EXPECT_EQ(settings.retries, 5);
    EXPECT_EQ(settings.hostTimerMs, 0);

    // With no earlier values to keep, zeros lead to the defaults.
    SignOffSettings fresh;
    fresh.Apply(true, Record("nurse"), 0, 0, 0);
    EXPECT_EQ(fresh.intervalMs, SignOffSettings::DefaultIntervalMs);
    EXPECT_EQ(fresh.retries, SignOffSettings::DefaultRetries);
}

TEST(SignOffSettings, AnotherPersonIsAnyChangeOfWhoSignedOnOrNoEmployeeNumber)
{
    struct Case
    {
        const char* name;
        SignOnRecord next;
        bool other;
    };
    // Differs from the base record in the password alone, so the comparison has to include it. The
    // next record does the same for the last name.
    SignOnRecord otherPassword = Record("nurse");
    QByteArray password = "other";
    otherPassword.password = SignOffPassword::FromHost(password, {});
    SignOnRecord otherName = Record("nurse");
    otherName.lastName = "Lee";
    for (const Case& c : {Case{"same", Record("nurse"), false}, Case{"user", Record("doctor"), true},
                          Case{"password", otherPassword, true}, Case{"name", otherName, true},
                          Case{"employee number", Record("nurse", "5678"), true},
                          Case{"no employee number", Record("nurse", ""), true}}) {
        SCOPED_TRACE(c.name);
        SignOffSettings settings;
        settings.Apply(true, Record("nurse"), 0, 0, 0);
        // The first Apply sets the base person in new settings, so this result depends on the one
        // field the case changes. The last case is the exception to a plain comparison: a missing
        // number always counts as someone else.
        EXPECT_EQ(settings.Apply(true, c.next, 0, 0, 0), c.other);
    }
}

class SignOffControllerTest : public ::testing::Test
{
protected:
    // Hooks() runs before the controller exists. That works because its functions merely capture
    // this and use the controller later, when they are called.
    SignOffControllerTest()
        : controller(options, windows, programs, Hooks())
    {
    }

    SignOffController::Hooks Hooks()
    {
        SignOffController::Hooks hooks;
        // The table is locked before the controller is told, the same order the tests use when
        // they lock by hand.
        hooks.lockWindows = [this] {
            windows.Lock();
            controller.OnWindowsLocked();
            calls << "lock";
        };
        hooks.unlockWindows = [this] {
            windows.Unlock();
            calls << "unlock";
        };
        // The argument separates a change of user from a plain end, and the returned flag says
        // whether a new session was opened.
        hooks.endSession = [this](bool otherUser) {
            calls << (otherUser ? "end for another user" : "end");
            return reopens;
        };
        // Commands are recorded with their number and not carried out, so a sign-off or a close
        // can be observed without a frame.
        hooks.postCommand = [this](int id) { calls << "post " + QByteArray::number(id); };
        hooks.dialogParent = [] { return nullptr; };
        hooks.hostAddress = [] { return QByteArray("127.0.0.2"); };
        return hooks;
    }

    // Enabled with that interval, then switched off: the interval stays and
    // its expiry sends the sign-off keys, which the test can watch.
    void SwitchedOffWithInterval(int intervalMs)
    {
        controller.SetSignOnCredentials(true, Record("nurse"), intervalMs, 0, 0);
        // The zero interval does not replace the one just set, so the idle timer runs on with it
        // although sign-off is off. The calls are cleared afterwards so that the tests start with
        // an empty record.
        controller.SetSignOnCredentials(false, {}, 0, 0, 0);
        calls.clear();
    }
    bool SignOffKeysSent(int timeoutMs)
    {
        // Waits with a running event loop, which the controller's timers need in order to fire. It
        // returns as soon as the keys have been posted.
        return QTest::qWaitFor([&] { return calls.contains(SignOffKeys); }, timeoutMs);
    }

    // Runs answer on the sign-off dialog once it is up.
    void AnswerSignOff(const std::function<void(CASODlg&)>& answer)
    {
        // Has to be started before the sign-off, since the dialog appears while the event loop
        // runs. As a child of the controller the timer goes away with it if no dialog ever shows
        // up.
        auto* poll = new QTimer(&controller);
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            if (auto* dialog = qobject_cast<CASODlg*>(QApplication::activeModalWidget())) {
                // Answers one dialog and then goes away. The timer is inside its own signal here,
                // so it may not be deleted directly.
                poll->deleteLater();
                answer(*dialog);
            }
        });
        poll->start(20);
    }

    const QByteArray SignOffKeys = "post " + QByteArray::number(CHalvaneDoc::SignOffKeysCommand);
    CAppOptions options;
    SessionWindowTable windows;
    ProcessRunner programs;
    QByteArrayList calls;
    bool reopens = false;
    // Declared last, so it is built after the options, windows and programs it is given and
    // destroyed before them and before the list its hooks write to.
    SignOffController controller;
};

TEST_F(SignOffControllerTest, SwitchedOffTheIdleTimeSendsTheSignOffKeysWithoutLocking)
{
    QSignalSpy enabled(&controller, &SignOffController::enabledChanged);
    SwitchedOffWithInterval(60);
    // One signal for switching on and one for switching off, in that order.
    ASSERT_EQ(enabled.count(), 2);
    EXPECT_TRUE(enabled.at(0).at(0).toBool());
    EXPECT_FALSE(enabled.at(1).at(0).toBool());
    ASSERT_TRUE(SignOffKeysSent(3000));
    // The keys are the single call: nothing was locked and no session was ended.
    EXPECT_EQ(calls, QByteArrayList{SignOffKeys});
}

TEST_F(SignOffControllerTest, AStationThatMayNotSignOffAloneTakesNoCredentials)
{
    options.stationFunction = 4;
    QSignalSpy enabled(&controller, &SignOffController::enabledChanged);
    // Asks for 60 ms, which the station must ignore. The wait of 400 ms below would be more than
    // enough for such a timer to expire.
    controller.SetSignOnCredentials(true, Record("nurse"), 60, 0, 0);
    ASSERT_EQ(enabled.count(), 1);
    // The signal is sent even though the credentials are refused, and it reports sign-off as
    // disabled.
    EXPECT_FALSE(enabled.at(0).at(0).toBool());
    // Its timer keeps the default time: nothing within the host's time.
    EXPECT_FALSE(SignOffKeysSent(400));
    controller.SignOffNow();
    QTest::qWait(100);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").constData();
}

TEST_F(SignOffControllerTest, InputRestartsTheIdleTimeExceptWhileTheWindowsAreLocked)
{
    SwitchedOffWithInterval(500);
    QElapsedTimer typing;
    typing.start();
    // Input arrives about every 100 ms for 1200 ms, which is more than two intervals of 500 ms.
    // The timer would have expired if the input did not restart it.
    while (typing.elapsed() < 1200) {
        controller.OnUserInput();
        QTest::qWait(100);
    }
    EXPECT_FALSE(calls.contains(SignOffKeys));
    // Without further input the same timer runs out, so the quiet phase above was not caused by a
    // stopped timer.
    EXPECT_TRUE(SignOffKeysSent(3000));

    // Locked: the timer stops and input does not start it again.
    calls.clear();
    controller.OnUserInput();
    windows.Lock();
    // The controller has to be told after the table is locked. The input that follows must then
    // leave the timer stopped.
    controller.OnWindowsLocked();
    controller.OnUserInput();
    // Waits for twice the interval before concluding that the timer is stopped.
    EXPECT_FALSE(SignOffKeysSent(1000));
    windows.Unlock();
    // Unlocking the table is followed by input here, and that input starts the idle time again.
    controller.OnUserInput();
    EXPECT_TRUE(SignOffKeysSent(3000));
}

TEST_F(SignOffControllerTest, SignOffNowLocksAndAsksForThePasswordOfWhoSignedOn)
{
    // Off, the LOCK button does nothing.
    controller.SignOffNow();
    QTest::qWait(100);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").constData();

    // Created before the sign-off so that it is ready to receive what the controller sends about
    // the lock.
    LockLogService log;
    controller.SetSignOnCredentials(true, Record("nurse"), 45000, 0, 0);
    QString message;
    QString user;
    bool lockedMeanwhile = false;
    // Reads the texts and the lock state while the dialog is up, because they are gone once it
    // closes. It then resumes with "pw", the password that Record() sets.
    AnswerSignOff([&](CASODlg& dialog) {
        message = dialog.findChild<QLabel*>(QString::number(CASODlg::IdMessage))->text();
        user = dialog.findChild<QLabel*>(QString::number(CASODlg::IdUser))->text();
        lockedMeanwhile = controller.IsSessionLocked();
        dialog.findChild<QLineEdit*>(QString::number(CASODlg::IdPassword))->setText(QStringLiteral("pw"));
        dialog.findChild<QPushButton*>(QString::number(CASODlg::IdResume))->click();
    });
    controller.SignOffNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.contains("unlock"); }, 8000)) << calls.join(", ").constData();
    // A correct password locks and unlocks and does nothing else: the session is not ended and no
    // command is posted.
    EXPECT_EQ(calls, (QByteArrayList{"lock", "unlock"}));
    // The interval of 45000 ms appears in the message as 45 seconds.
    EXPECT_TRUE(message.contains(QStringLiteral("inactive for 45 seconds"))) << message.toStdString();
    EXPECT_TRUE(user.contains(QStringLiteral("nurse"))) << user.toStdString();
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_FALSE(controller.IsSessionLocked());
    // The log service must receive the employee number. It arrives separately from the unlock, so
    // it gets a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.received.contains("1234"); }, 3000)) << log.received.constData();
}

TEST_F(SignOffControllerTest, AnotherUserOrADisconnectEndsTheSessionBeforeTheWindowsUnlock)
{
    struct Case
    {
        const char* name;
        int button;
        bool reopens;
        QByteArrayList calls;
    };
    const QByteArray close = "post " + QByteArray::number(FrameId::FileClose);
    // In each case the session ends while the windows are still locked, and the unlock follows.
    // The close command comes last, and is left out when another session has opened.
    for (const Case& c : {Case{"other user, session opens again", CASODlg::IdOtherUser, true,
                               {"lock", "end for another user", "unlock"}},
                          Case{"other user, no session to open", CASODlg::IdOtherUser, false,
                               {"lock", "end for another user", "unlock", close}},
                          Case{"disconnect", CASODlg::IdDisconnect, false, {"lock", "end", "unlock", close}}}) {
        SCOPED_TRACE(c.name);
        LockLogService log;
        calls.clear();
        reopens = c.reopens;
        // The controller is reused by the cases, so each one signs the nurse on again first.
        controller.SetSignOnCredentials(true, Record("nurse"), 0, 0, 0);
        AnswerSignOff([&](CASODlg& dialog) {
            dialog.findChild<QPushButton*>(QString::number(c.button))->click();
        });
        controller.SignOffNow();
        // Waits for the expected number of calls, and the exact comparison below then checks their
        // order and finds a surplus call.
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls.size() >= c.calls.size(); }, 8000));
        EXPECT_EQ(calls, c.calls) << calls.join(", ").constData();
    }
}

TEST_F(SignOffControllerTest, TheDialogGivesTheHostsNumberOfTriesThenDisconnects)
{
    QStringList boxes;
    MessageBox::setResponder([&](const MessageBox::Request& request) {
        boxes << request.text;
        return int(MessageBox::IdOk);
    });
    LockLogService log;
    // The 2 is the number of tries the host allows.
    controller.SetSignOnCredentials(true, Record("nurse"), 0, 2, 0);
    AnswerSignOff([](CASODlg& dialog) {
        auto* password = dialog.findChild<QLineEdit*>(QString::number(CASODlg::IdPassword));
        auto* resume = dialog.findChild<QPushButton*>(QString::number(CASODlg::IdResume));
        // Stops early if the dialog has already closed, so a smaller limit than expected does not
        // lead to clicks on a closed dialog.
        for (int i = 0; i < 2 && dialog.isVisible(); ++i) {
            password->setText(QStringLiteral("wrong"));
            resume->click();
        }
    });
    controller.SignOffNow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 4; }, 8000));
    // The responder refers to the local list, so it must not remain set after the test.
    MessageBox::setResponder(nullptr);
    EXPECT_EQ(calls, (QByteArrayList{"lock", "end", "unlock", "post " + QByteArray::number(FrameId::FileClose)}))
        << calls.join(", ").constData();
    // One box per wrong password: the first reports the failure, and the second, which uses up the
    // last try, announces the disconnect.
    EXPECT_EQ(boxes, (QStringList{QString::fromLatin1(SignOffAttempts::FailedText),
                                  QString::fromLatin1(SignOffAttempts::DisconnectingText)}));
}

TEST_F(SignOffControllerTest, TheHostWatchFiresOnceUntilTheHostResumesIt)
{
    controller.SetSignOnCredentials(true, Record("nurse"), 0, 0, 40);
    // Nothing has fired directly after the sign-on; the watch first has to run for its 40 ms.
    EXPECT_FALSE(controller.HostTimerFired());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.HostTimerFired(); }, 3000));
    // Input does not clear it; the host's resume does and arms it again.
    controller.OnUserInput();
    EXPECT_TRUE(controller.HostTimerFired());
    controller.ResumeHostTimer();
    EXPECT_FALSE(controller.HostTimerFired());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.HostTimerFired(); }, 3000));
    // The same person signing on again keeps the fired watch; another
    // person starts it again.
    controller.SetSignOnCredentials(true, Record("nurse"), 0, 0, 40);
    EXPECT_TRUE(controller.HostTimerFired());
    // A different person clears the fired state and starts a new 40 ms period, which the last wait
    // confirms.
    controller.SetSignOnCredentials(true, Record("doctor"), 0, 0, 40);
    EXPECT_FALSE(controller.HostTimerFired());
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.HostTimerFired(); }, 3000));
}

TEST_F(SignOffControllerTest, WithoutAHostWatchTimeNothingFires)
{
    // The final 0 means that the host asked for no watch. Input must not start one either, and 200
    // ms gives a wrongly started short timer time to show.
    controller.SetSignOnCredentials(true, Record("nurse"), 0, 0, 0);
    controller.OnUserInput();
    QTest::qWait(200);
    EXPECT_FALSE(controller.HostTimerFired());
}

} // namespace
