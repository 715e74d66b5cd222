/*
 * Runs the client inside the test process from start to exit: login from the profile or by dialog,
 * choice of a profile, a dropped line and refused starts. The fixture's tests write a profile,
 * start a demo host, queue the answers for dialogs and only then start the client, because nobody
 * is there to answer. Afterwards they wait for text on the screen or for a message collected in
 * boxes. The start check at the end uses no host and sets up its own application and message
 * responder.
 */
#include "HalvanexFixture.h"

#include <CommOptsDlg.h>
#include <HalvaneApp.h>
#include <HalvaneView.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <MainFrame.h>
#include <SessionLink.h>
#include <SessionWindow.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST_F(HalvanexSession, ProfileLogsInByItselfAndTheUserWorksInTheScreen)
{
    WriteProfile(true, false);
    DemoHost host(ReadFile(DemoScript), {QStringLiteral("--user"), QStringLiteral("demo"),
                                         QStringLiteral("--password"), QStringLiteral("demo")});
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(Start(host));
    ASSERT_TRUE(WaitForScreen("BRINDLEPAX GENERAL HOSPITAL - WARD SYSTEM")) << Screen().constData();
    EXPECT_TRUE(host.recorded().contains("demo\rdemo\r")) << host.recorded().toHex().constData();
    // The host ended the wait: the login status window is gone.
    EXPECT_FALSE(app->mainWindow()->link().login().statusWindowOpen());

    QTest::keyClick(&app->mainWindow()->view(), Qt::Key_1, Qt::NoModifier);
    ASSERT_TRUE(WaitForScreen("PATIENT CENSUS - WARD 4B")) << Screen().constData();
    EXPECT_TRUE(Screen().contains("401  DOE, JANE"));
    // No prompt was shown, so the name and password the host recorded came from the profile.
    EXPECT_TRUE(dialogs.prompts.isEmpty());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(' ').toStdString();

    // The opened profile is the first recent site, in the menu and, after
    // the exit, in halvane.ini.
    QAction* first = app->mainWindow()->frame().FindCommand(CHalvaneApp::FirstRecentSiteCommand);
    ASSERT_NE(first, nullptr);
    auto* fileMenu = qobject_cast<QMenu*>(first->parent());
    ASSERT_NE(fileMenu, nullptr);
    // The menu is never opened on screen, so its signal is sent by hand to run what it does before
    // showing.
    emit fileMenu->aboutToShow();
    QStringList items;
    for (QAction* action : fileMenu->actions())
        if (action->isVisible() && !action->isSeparator())
            items.append(action->text());
    EXPECT_TRUE(items.contains(QStringLiteral("&1 Demo"))) << items.join('|').toStdString();
    // The application is ended and destroyed before the ini is read through a new IniFile, so the
    // check sees what the exit left on disk.
    app->ExitInstance(0);
    app.reset();
    EXPECT_EQ(IniFile(startIn.filePath(QStringLiteral("halvane.ini"))).readString("Recent Site List", "Site1"),
              "Demo");
}

TEST_F(HalvanexSession, LoginDialogIsOfferedAgainAfterLoginIncorrect)
{
    WriteProfile(false, true);
    // The first answer has the wrong password and the second the right one. The host closes the
    // line after the refusal and accepts two connections, so the second attempt arrives on a new
    // one.
    dialogs.answers = {{true, "demo", "wrong", false}, {true, "demo", "demo", false}};
    DemoHost host(ReadFile(DemoScript),
                  {QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--password"),
                   QStringLiteral("demo"), QStringLiteral("--connections"), QStringLiteral("2"),
                   QStringLiteral("--close-after-incorrect")});
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(Start(host));
    ASSERT_TRUE(WaitForScreen("WARD SYSTEM", 30000)) << boxes.join(" | ").toStdString();
    ASSERT_EQ(dialogs.prompts.size(), 2);
    EXPECT_EQ(dialogs.prompts[0], "Enter your login and password for 127.0.0.2");
    // The refusal is told once, for the first answer; a second box would mean that the correct
    // login was refused too.
    EXPECT_EQ(boxes.filter(QStringLiteral("Access Denied for server 127.0.0.2")).size(), 1)
        << boxes.join(" | ").toStdString();
}

TEST_F(HalvanexSession, WithoutProfileNameTheUserChoosesOne)
{
    WriteProfile(true, false);
    // Prepared before the start, because -x without a name brings up the profile dialog while the
    // client starts.
    dialogs.chosenProfile = "Demo";
    DemoHost host(ReadFile(DemoScript), {QStringLiteral("--user"), QStringLiteral("demo"),
                                         QStringLiteral("--password"), QStringLiteral("demo")});
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(Start(host, {QStringLiteral("-x")}));
    ASSERT_TRUE(WaitForScreen("WARD SYSTEM")) << Screen().constData();
    EXPECT_EQ(dialogs.profileDialogs, 1);
}

TEST_F(HalvanexSession, DroppedConnectionIsReported)
{
    WriteProfile(true, false);
    // The pause keeps the line up long enough for the screen to be seen before the drop.
    DemoHost host("send \"\\e*\\e=  SESSION ENDS SOON\"\npause 1500\ndrop\n",
                  {QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--password"),
                   QStringLiteral("demo")});
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(Start(host));
    ASSERT_TRUE(WaitForScreen("SESSION ENDS SOON")) << Screen().constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.contains(QStringLiteral("The connection has dropped.")); },
                                15000))
        << boxes.join(" | ").toStdString();
}

TEST(HalvanexStart, RefusesWithoutStartSwitch)
{
    QStringList boxes;
    // The responder is shared by the whole process and holds a reference to the local list, so it
    // is taken out again before this test returns.
    MessageBox::setResponder([&](const MessageBox::Request& request) {
        boxes.append(request.text);
        return int(MessageBox::IdOk);
    });
    QTemporaryDir startIn;
    CHalvaneApp app;
    // The switch is case-sensitive: -X is refused although -x starts the client in the other
    // tests.
    EXPECT_FALSE(app.InitInstance({QStringLiteral("-X"), QStringLiteral("Demo")}, startIn.path()));
    // This call has no switch either, yet the message is about the directory, so the folder is
    // checked before the switch.
    EXPECT_FALSE(app.InitInstance({}, QStringLiteral("//server/share")));
    MessageBox::setResponder(nullptr);
    EXPECT_EQ(boxes, QStringList({QStringLiteral("Invalid startup program.  Please correct shortcut"),
                                  QStringLiteral("Invalid startin directory.  Please contact system administrator.")}));
}

} // namespace
