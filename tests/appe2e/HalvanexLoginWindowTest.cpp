/*
 * Runs the program against a host that behaves as a plain shell and checks how the status window
 * of the login goes away. In one test the shell falls quiet after its prompt and the window has to
 * close by itself; in the other the host keeps printing and the test closes the window through its
 * button or close box. Both start the host before the program, wait for text on the screen before
 * they look at the window, and then show that the session still works.
 */
#include "HalvanexFixture.h"

#include <CCLoginDlg.h>
#include <HalvaneView.h>
#include <SessionLink.h>

#include <QPushButton>

namespace {

// A host that never sends the end-of-wait byte: a plain shell, reached with
// or without the "Last login:" line.
struct PlainShellCase
{
    const char* name;
    bool lastLogin;
};
// The test framework finds this through the type's namespace; failure texts then show the case's
// name instead of raw bytes.
void PrintTo(const PlainShellCase& c, std::ostream* out)
{
    *out << c.name;
}

class HalvanexPlainShell : public HalvanexSession, public ::testing::WithParamInterface<PlainShellCase>
{
protected:
    CCCLoginDlg* StatusDialog()
    {
        return dynamic_cast<CCCLoginDlg*>(app->mainWindow()->link().login().statusWindow());
    }
    bool WaitForStatusWindowGone(int timeoutMs)
    {
        // Asks for the window state afresh on each poll while events are handled, so no pointer is
        // kept to a window that closes meanwhile.
        return QTest::qWaitFor([&] { return !app->mainWindow()->link().login().statusWindowOpen(); }, timeoutMs);
    }
};

TEST_P(HalvanexPlainShell, StatusWindowClosesOnceTheShellIsQuiet)
{
    WriteProfile(true, false);
    QStringList options = DemoLogin({QStringLiteral("--shell")});
    if (!GetParam().lastLogin)
        options.append(QStringLiteral("--no-last-login"));
    DemoHost host("", options);
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(Start(host));
    ASSERT_TRUE(WaitForScreen("demo@demohost:~$")) << Screen().constData();
    ASSERT_TRUE(WaitForStatusWindowGone(15000));
    // The same flag chooses the host's option and the expected screen, so the case without the
    // line fails if the line turns up.
    EXPECT_EQ(Screen().contains("Last login:"), GetParam().lastLogin) << Screen().constData();

    // The user works in the shell; "clear" leaves only the prompt.
    QTest::keyClicks(&app->mainWindow()->view(), QStringLiteral("ls"));
    QTest::keyClick(&app->mainWindow()->view(), Qt::Key_Return);
    ASSERT_TRUE(WaitForScreen("ls: command not found")) << Screen().constData();
    QTest::keyClicks(&app->mainWindow()->view(), QStringLiteral("clear"));
    QTest::keyClick(&app->mainWindow()->view(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Screen().contains("command not found"); }, 10000))
        << Screen().constData();
    // Row 0 is the label line; the host's screen starts below it.
    EXPECT_TRUE(Screen().split('\n').value(1).startsWith("demo@demohost:~$")) << Screen().constData();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hosts, HalvanexPlainShell,
                         ::testing::Values(PlainShellCase{"WithLastLogin", true},
                                           PlainShellCase{"WithoutLastLogin", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A host that keeps talking after the login: the wait lasts until the user
// ends it, by Cancel or by the close box.
struct EndByUserCase
{
    const char* name;
    bool closeBox;
};
void PrintTo(const EndByUserCase& c, std::ostream* out)
{
    *out << c.name;
}

class HalvanexEndWaitByUser : public HalvanexSession, public ::testing::WithParamInterface<EndByUserCase>
{
};

TEST_P(HalvanexEndWaitByUser, EndsTheHostWaitAndKeepsTheSession)
{
    WriteProfile(true, false);
    QByteArray chatty;
    // Thirty lines with 500 ms after each keep the host talking for about 15 seconds; tick 2 shows
    // after about one second, well inside that.
    for (int i = 0; i < 30; ++i)
        chatty += "send \"tick " + QByteArray::number(i) + "\\r\\n\"\npause 500\n";
    DemoHost host(chatty, DemoLogin({QStringLiteral("--shell")}));
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(Start(host));
    ASSERT_TRUE(WaitForScreen("tick 2")) << Screen().constData();
    CSessionLink& link = app->mainWindow()->link();
    auto* window = dynamic_cast<CCCLoginDlg*>(link.login().statusWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    if (GetParam().closeBox) {
        window->close();
    } else {
        auto* cancel = window->findChild<QPushButton*>(QString::number(CCCLoginDlg::IdCancel));
        ASSERT_NE(cancel, nullptr);
        cancel->click();
    }
    // There is no wait here: close() and click() have to end the host wait before they return.
    EXPECT_FALSE(link.login().statusWindowOpen());
    // The session goes on.
    ASSERT_TRUE(WaitForScreen("tick 5")) << Screen().constData();
    // Closing the window ends only the wait, so the connection still counts as open.
    EXPECT_EQ(doc().connected, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, HalvanexEndWaitByUser,
                         ::testing::Values(EndByUserCase{"Cancel", false}, EndByUserCase{"CloseBox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
