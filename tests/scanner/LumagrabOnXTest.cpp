// lumagrab on a private X server while the scanner backends take their
// time (the "gate" backend holds its device listing until the test lets it
// go): the window comes up, pages change, and dialogs and menus paint as
// the whole screen shows them; the backends are asked once at start and
// again when the user opens Select Source.
#include "XSession.h"

#include <PrivateXServer.h>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

// Keys go to PressKey as X11 keysyms. Letters such as 'a' need no constant, since a Latin letter's
// keysym equals its character code.
constexpr quint32 kPageDown = 0xff56;
constexpr quint32 kEscape = 0xff1b;

// Runs the program as a child process and judges it from outside, by its windows, its pixels on
// the screen and the backend's log. SetUp prepares the files but starts nothing, so that a test
// can write the hold file first and then call start().
class LumagrabOnX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip returns from SetUp, so nothing below is prepared, yet googletest still calls
        // TearDown, which therefore has to cope with a process that was never started.
        if (!m_server.running())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sane")));
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("runtime")));
        // The XDG base directory specification wants the runtime folder open to its owner alone,
        // which is mode 0700.
        QFile(path("runtime")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // SANE's dll backend loads the backends named in this file, so naming just "gate" keeps
        // the machine's real scanners out of the test.
        write("sane/dll.conf", "gate\n");
        m_document = path("letter.csd");
        ASSERT_TRUE(QFile::copy(QStringLiteral(BP_TEST_DATA "/scanner/two-pages.csd"), m_document));
        m_x = std::make_unique<XSession>(m_server.display());
        ASSERT_TRUE(m_x->connected());
    }
    void TearDown() override
    {
        // The hold goes first: a backend still waiting on it could keep the program from ending
        // when asked. Removing a file that does not exist does no harm here.
        QFile::remove(holdPath());
        // The program gets ten seconds to end by itself before it is killed. The wait after kill()
        // lets the process be gone before the QProcess is destroyed.
        if (m_lumagrab.state() != QProcess::NotRunning) {
            m_lumagrab.terminate();
            if (!m_lumagrab.waitForFinished(10000)) {
                m_lumagrab.kill();
                m_lumagrab.waitForFinished();
            }
        }
    }

    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    QString holdPath() const { return path(QStringLiteral("hold")); }
    // A failed assertion returns from this helper alone; the test that called it runs on with the
    // failure recorded.
    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Counts the line ends in the backend's log, one for each listing asked for: two lines give 2.
    // A log that does not exist yet counts as 0.
    int listings() const
    {
        QFile log(path(QStringLiteral("listings.log")));
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    }

    void start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_server.display()));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        env.insert(QStringLiteral("BRINDLEPAX_REGISTRY"), path(QStringLiteral("registry.ini")));
        env.insert(QStringLiteral("SANE_CONFIG_DIR"), path(QStringLiteral("sane")));
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(BP_SANE_GATE_DIR));
        env.insert(QStringLiteral("SANE_GATE_LOG"), path(QStringLiteral("listings.log")));
        // The path is passed whether or not the file exists. A test that wants the listing held
        // creates the file before start().
        env.insert(QStringLiteral("SANE_GATE_HOLD"), holdPath());
        m_lumagrab.setProcessEnvironment(env);
        m_lumagrab.setWorkingDirectory(m_dir.path());
        m_lumagrab.start(QStringLiteral(BP_LUMAGRAB_PATH), {m_document});
        ASSERT_TRUE(m_lumagrab.waitForStarted(10000));
    }

    // Waits up to 20 seconds for what the check sees; acting again each
    // second, when an action is given.
    bool waitFor(const std::function<bool()>& check, const std::function<void()>& action = {})
    {
        QDeadlineTimer deadline(20000);
        // A timer of 0 has already expired, so the action runs in the first round, before the
        // first check.
        QDeadlineTimer again(0);
        while (!deadline.hasExpired() && m_lumagrab.state() == QProcess::Running) {
            if (action && again.hasExpired()) {
                action();
                again.setRemainingTime(1000);
            }
            if (check())
                return true;
            QThread::msleep(50);
        }
        // One last look, for a condition that came true during the final sleep.
        return check();
    }

    std::optional<XSession::Window> waitForWindow(const QString& title, const std::function<void()>& action = {})
    {
        std::optional<XSession::Window> found;
        // The assignment inside the check keeps the window for the caller. On a timeout the last
        // check has left it empty.
        waitFor([&] { return bool(found = m_x->WindowTitled(title)); }, action);
        return found;
    }

    // Waits until the area shows mostly a light grey: painted, not left black.
    bool painted(const QRect& area)
    {
        // Takes a new screenshot in each round, because a window can be on the screen before its
        // content is drawn.
        return waitFor([&] { return XSession::LightShare(m_x->Screenshot(), area) > 0.5; });
    }

    // Members are destroyed in reverse order, so the process and the X connection go before the
    // folder and the server they use.
    PrivateXServer m_server;
    QTemporaryDir m_dir;
    QString m_document;
    std::unique_ptr<XSession> m_x;
    QProcess m_lumagrab;
};

TEST_F(LumagrabOnX, WhileTheBackendsAreStillListingPagesChangeAndDialogsAndMenusPaint)
{
    // Written before start(), and left in place until TearDown, so that all the steps below happen
    // during the held listing.
    write("hold", "");
    start();
    const std::optional<XSession::Window> frame = waitForWindow(QStringLiteral("Referral letter - Page 1 of 2 - lumagrab"));
    ASSERT_TRUE(frame) << "the window did not come up while the backends were listing";

    ASSERT_TRUE(m_x->PressKey(frame->id, kPageDown));
    EXPECT_TRUE(waitForWindow(QStringLiteral("Referral letter - Page 2 of 2 - lumagrab")));

    ASSERT_TRUE(m_x->PressKey(frame->id, 'a', XCB_MOD_MASK_CONTROL));
    const std::optional<XSession::Window> adjust = waitForWindow(QStringLiteral("Adjust Image"));
    ASSERT_TRUE(adjust);
    EXPECT_TRUE(painted(adjust->geometry)) << "the dialog did not paint";
    ASSERT_TRUE(m_x->PressKey(adjust->id, kEscape));
    // The next key is meant for the frame, so the dialog has to be gone before it is sent.
    EXPECT_TRUE(waitFor([&] { return !m_x->WindowTitled(QStringLiteral("Adjust Image")); }));

    ASSERT_TRUE(m_x->PressKey(frame->id, 'f', XCB_MOD_MASK_1));
    std::optional<XSession::Window> menu;
    // The menu is looked up as a shown popup, not by a title as the dialogs are.
    ASSERT_TRUE(waitFor([&] { return bool(menu = m_x->ShownPopup()); }));
    EXPECT_TRUE(painted(menu->geometry)) << "the menu did not paint";
    ASSERT_TRUE(m_x->PressKey(frame->id, kEscape));

    // Still the one listing from the start: neither the dialog nor the menu asked the backends
    // again.
    EXPECT_EQ(listings(), 1);
}

TEST_F(LumagrabOnX, SelectSourceAsksTheBackendsAgain)
{
    start();
    const std::optional<XSession::Window> frame = waitForWindow(QStringLiteral("Referral letter - Page 1 of 2 - lumagrab"));
    ASSERT_TRUE(frame);
    // Waiting for the first listing here lets the count of 2 at the end be put down to the dialog.
    ASSERT_TRUE(waitFor([&] { return listings() == 1; }));
    // File > Select source, once the first listing enabled it.
    const std::optional<XSession::Window> dialog = waitForWindow(QStringLiteral("Select Source"), [&] {
        // Closes a menu left open by an earlier try, so that each try begins from the same state.
        m_x->PressKey(frame->id, kEscape);
        m_x->PressKey(frame->id, 'f', XCB_MOD_MASK_1);
        // Gives the menu time to appear. If it has not, this try sends no 'l' and waitFor acts
        // again a second later.
        QThread::msleep(200);
        if (const std::optional<XSession::Window> menu = m_x->ShownPopup())
            m_x->PressKey(menu->id, 'l');
    });
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(painted(dialog->geometry));
    EXPECT_EQ(listings(), 2);
}

} // namespace
