// Sessions against the demo host over loopback TCP: the connect road, the
// login automation and the document together.
#include "AnsweringDialogs.h"
#include "DemoHost.h"
#include "FakeSessionApplication.h"
#include "ScreenText.h"

#include <ConnectionContext.h>
#include <HalvaneDoc.h>
#include <LoginConn.h>
#include <MessageBox.h>
#include <SessionLink.h>

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, so a missing script shows up as a host that
// plays nothing.
QByteArray ScriptFile(const char* name)
{
    QFile file(QStringLiteral(BP_TEST_DATA "/session/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a new document, application, dialogs and link, but the connection context and the
// message box responder are process-wide. The fixture therefore saves the one and installs the
// other, and undoes both at the end.
class SessionLoopbackTest : public ::testing::Test
{
protected:
    SessionLoopbackTest()
    {
        // Answers every box with OK at once, so no test blocks on a modal box, and keeps the text
        // for the checks on boxes.
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return int(MessageBox::IdOk);
        });
    }
    ~SessionLoopbackTest() override
    {
        // The link goes first, while the responder and the objects it was built from still exist.
        // The responder captures this, so it has to be removed before the fixture is gone.
        link.reset();
        MessageBox::setResponder({});
        theConnectionContext() = m_savedContext;
    }

    // A session to the demo host, whose port stands in for 2003.
    void Open(DemoHost& host, bool useLoginDialog)
    {
        ASSERT_TRUE(host.started()) << host.errors().constData();
        // The host listens on a port picked at run time, so both the first and the fallback port
        // are pointed at it before the link is built.
        theConnectionContext().rloginPort = host.port();
        theConnectionContext().rloginFallbackPort = host.port();
        theConnectionContext().useLoginDialog = useLoginDialog;
        app.useLoginDialog = useLoginDialog;
        link = std::make_unique<CSessionLink>(doc, app, dialogs);
    }

    bool WaitForScreen(const QByteArray& text, int timeoutMs = 20000)
    {
        // qWaitFor runs the event loop while it polls, which lets socket and timer events proceed.
        // It returns true as soon as the text is anywhere on the screen, or false after the
        // timeout.
        return QTest::qWaitFor([&] { return ScreenText(doc).contains(text); }, timeoutMs);
    }

    // Copied while the fixture is constructed, before Open overwrites the ports and the dialog
    // flag.
    ConnectionContext m_savedContext = theConnectionContext();
    FakeSessionApplication app;
    CHalvaneDoc doc;
    AnsweringDialogs dialogs;
    std::unique_ptr<CSessionLink> link;
    QStringList boxes;
};

TEST_F(SessionLoopbackTest, ProfileLoginSignsOnByItselfAndTheUserWorksOnTheHostScreen)
{
    DemoHost host(ScriptFile("profile-login.txt"),
                  {QStringLiteral("--user"), QStringLiteral("alice"), QStringLiteral("--password"),
                   QStringLiteral("secret")});
    Open(host, false);
    app.addProfile("demo", "127.0.0.2", true, "alice", "secret");

    ASSERT_TRUE(link->OnOpenDocument("demo"));
    EXPECT_EQ(app.GetHostAddress(), "127.0.0.2");
    ASSERT_TRUE(WaitForScreen("MAIN MENU for alice")) << host.errors().constData();
    EXPECT_TRUE(link->login().loginComplete());
    EXPECT_TRUE(doc.pendingInput.isEmpty());

    doc.Send("1\r");
    ASSERT_TRUE(WaitForScreen("Census chosen")) << host.errors().constData();
    // The session is closed before finish, which waits for the host to end by itself; the recorded
    // bytes are read after that, when they are complete.
    link->OnFileClose();
    EXPECT_EQ(host.finish(), 0) << host.errors().constData();
    EXPECT_TRUE(host.recorded().contains("alice\rsecret\r"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(SessionLoopbackTest, LoginDialogLoginIsRefusedOnceAndSucceedsAtTheSecondTry)
{
    // The host serves two connections and closes the first after the wrong password, so the second
    // try has to connect anew.
    DemoHost host(ScriptFile("dialog-login.txt"),
                  {QStringLiteral("--user"), QStringLiteral("alice"), QStringLiteral("--password"),
                   QStringLiteral("secret"), QStringLiteral("--connections"), QStringLiteral("2"),
                   QStringLiteral("--close-after-incorrect")});
    Open(host, true);
    app.addProfile("demo", "127.0.0.2", false);
    dialogs.answers = {{true, "alice", "wrong", false}, {true, "alice", "secret", true}};

    ASSERT_TRUE(link->OnOpenDocument("demo"));
    ASSERT_TRUE(WaitForScreen("MAIN MENU")) << host.errors().constData();
    // AnsweringDialogs adds " (secure)" to a prompt asked for in secure mode, so these exact texts
    // also show that neither was.
    EXPECT_EQ(dialogs.prompts, QByteArrayList({"Enter your login and password for 127.0.0.2",
                                               "Enter your login and password for 127.0.0.2"}));
    EXPECT_EQ(boxes, QStringList({"Access Denied for server 127.0.0.2, Please Try Again. If the problem "
                                  "persists, contact your system administrator."}));
    EXPECT_FALSE(link->login().loginFailed);
    QByteArrayList variables;
    // The log holds other calls as well; only the variable settings are compared, in their order.
    for (const QByteArray& call : app.log.calls)
        if (call.startsWith("variable "))
            variables.append(call);
    // The first answer did not ask for a password change, the second did.
    EXPECT_EQ(variables, QByteArrayList({"variable 200 CHANGETORVPWD=FALSE", "variable 200 CHANGETORVPWD=TRUE"}));
    link->OnFileClose();
    EXPECT_EQ(host.finish(), 0) << host.errors().constData();
    const QByteArray recorded = host.recorded();
    EXPECT_TRUE(recorded.contains("alice\rwrong\r")) << recorded.constData();
    EXPECT_TRUE(recorded.contains("alice\rsecret\r")) << recorded.constData();
}

TEST_F(SessionLoopbackTest, CancelledLoginDialogDoesNotConnect)
{
    DemoHost host(QByteArray(), {QStringLiteral("--accept-timeout"), QStringLiteral("2")});
    Open(host, true);
    app.addProfile("demo", "127.0.0.2", false);

    // No answers are queued, so the login dialog returns a default answer, which counts as
    // cancelled. Opening the document still succeeds, but no connection is made.
    EXPECT_TRUE(link->OnOpenDocument("demo"));
    EXPECT_EQ(link->connection(), nullptr);
    EXPECT_TRUE(app.log.take().contains("variable 200 CHANGETORVPWD=FALSE"));
    EXPECT_EQ(doc.hostData.processNesting, 1);
    EXPECT_EQ(host.finish(), 2); // nobody connected
}

TEST_F(SessionLoopbackTest, ModemLineWaitsForConnectThenLogsIn)
{
    // With --no-login the script plays the whole dialogue, and the profile's last argument is the
    // dial command for the modem.
    DemoHost host(ScriptFile("modem-login.txt"), {QStringLiteral("--no-login")});
    Open(host, false);
    app.addProfile("modem", "127.0.0.2", true, "alice", "secret", "ATDT5551234");

    ASSERT_TRUE(link->OnOpenDocument("modem"));
    ASSERT_TRUE(WaitForScreen("MAIN MENU")) << host.errors().constData();
    link->OnFileClose();
    EXPECT_EQ(host.finish(), 0) << host.errors().constData();
    // The length is given because the literal contains zero bytes: 3 zeros, 9 characters of
    // "wyse/9600", a zero and a carriage return make 14. Without it the array would end at the
    // first zero, and startsWith would accept anything.
    EXPECT_TRUE(host.recorded().startsWith(QByteArray("\0\0\0wyse/9600\0\r", 14)));
}

TEST_F(SessionLoopbackTest, ShellPromptIsLoggedOutBeforeTheLogin)
{
    DemoHost host(ScriptFile("shell-prompt.txt"), {QStringLiteral("--no-login")});
    Open(host, false);
    app.addProfile("demo", "127.0.0.2", true, "alice", "secret");

    ASSERT_TRUE(link->OnOpenDocument("demo"));
    ASSERT_TRUE(WaitForScreen("MAIN MENU")) << host.errors().constData();
    link->OnFileClose();
    // The exit code carries the check of the exchange with the host here, since the recorded bytes
    // are not looked at.
    EXPECT_EQ(host.finish(), 0) << host.errors().constData();
}

TEST_F(SessionLoopbackTest, DropInMidSessionIsReported)
{
    DemoHost host(ScriptFile("drop-mid-session.txt"));
    Open(host, false);
    app.addProfile("demo", "127.0.0.2", true, "alice", "secret");

    ASSERT_TRUE(link->OnOpenDocument("demo"));
    ASSERT_TRUE(WaitForScreen("MAIN MENU")) << host.errors().constData();
    // No box may have appeared before the key is sent, so the one waited for below belongs to the
    // drop and not to the login.
    EXPECT_TRUE(boxes.isEmpty());
    doc.SendChar('x');
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 10000));
    EXPECT_EQ(boxes, QStringList({"The connection has dropped."}));
    // Both sides must notice the drop: the link gives up its connection and the document no longer
    // counts as connected.
    EXPECT_EQ(link->connection(), nullptr);
    EXPECT_EQ(doc.connected, 0);
    EXPECT_EQ(host.finish(), 0) << host.errors().constData();
}

} // namespace
