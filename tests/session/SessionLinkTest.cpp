// The connect road with fake transports: what each entry point opens, and
// how drops, moves and time-clock events are handled.
#include "FakeSessionApplication.h"
#include "FakeTransports.h"
#include "SessionFakes.h"

#include <LoginConn.h>
#include <LoginCredentials.h>
#include <SessionLink.h>

#include <HalvaneDoc.h>

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Joins a document and its link to the fakes. The link is declared last because it is built from
// the members above it and must be destroyed before them; its timers, for example, sign off from
// the timer source when they go.
class SessionLinkTest : public ::testing::Test
{
protected:
    explicit SessionLinkTest(int stationFunction = 0)
        : doc(stationFunction), link(doc, app, dialogs, timers, factory)
    {
        // Profiles connect without asking by default; tests of the login dialog switch it on
        // before they open one.
        app.useLoginDialog = false;
    }

    FakeLog& transport() { return factory->log; }
    void Event(CSessionLink& target, unsigned event, void* data = nullptr)
    {
        // Enters through the static callback with the link as its user pointer, the way a
        // transport reports, and not through the link's own methods.
        CSessionLink::TransportCallback(event, data, &target);
    }
    void Receive(CSessionLink& target, const QByteArray& bytes)
    {
        // The event data is a pointer to a byte array that is not const, so the bytes are copied.
        // The copy lives just until the callback returns.
        QByteArray copy = bytes;
        Event(target, TransportReceived, &copy);
    }
    // Opens the profile "demo" (auto login unless told) and lets it send.
    void OpenConnected(bool autoLogin = true)
    {
        app.addProfile("demo", "10.0.0.9", autoLogin, "alice", "secret");
        ASSERT_TRUE(link.OnOpenDocument("demo"));
        // Until this event arrives a close counts as a failed connect and not as a dropped line,
        // so tests about drops have to come through here.
        Event(link, TransportWritable);
    }

    MessageBoxLog boxes;
    FakeSessionApplication app;
    FakeDialogs dialogs;
    ManualTimers timers;
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
    CHalvaneDoc doc;
    CSessionLink link;
};

TEST_F(SessionLinkTest, AutoLoginProfileConnectsToItsHostAndStartsTheScript)
{
    OpenConnected();
    EXPECT_EQ(transport().calls, QStringList({"socket showErrors=1", "RLConnectTo 10.0.0.9 2003"}));
    EXPECT_EQ(app.GetHostAddress(), "10.0.0.9");
    EXPECT_EQ(doc.pendingInput, "\xDC");
    EXPECT_EQ(doc.hostData.processNesting, 1);
    ASSERT_TRUE(dialogs.liveWindow());
    EXPECT_EQ(dialogs.liveWindow()->caption, "TORV AutoLogin Status");
    // The carriage return is stored with the name, which is why exactly "alice\r" goes out further
    // down.
    EXPECT_EQ(theLoginCredentials().loginName(), "alice\r");
    EXPECT_EQ(doc.connected, 1);

    Receive(link, "login: ");
    // The answer to the login prompt is sent by a timer and not from within the receive, so
    // without this step nothing would have been written.
    timers.elapse(1000);
    EXPECT_EQ(transport().written, "alice\r");
}

TEST_F(SessionLinkTest, ProfileWithoutAutoLoginConnectsWithoutScript)
{
    OpenConnected(false);
    EXPECT_TRUE(doc.pendingInput.isEmpty());
    // Even a login prompt from the host must not wake the automation for this profile.
    Receive(link, "login: ");
    EXPECT_TRUE(doc.pendingInput.isEmpty());
    EXPECT_FALSE(dialogs.liveWindow());
}

TEST_F(SessionLinkTest, UseLoginDialogAsksForTheLoginExceptForTheLocalHost)
{
    app.useLoginDialog = true;
    app.addProfile("remote", "10.0.0.9", false);
    app.addProfile("local", "localhost", false);
    // There is one answer for two connects. The local host must not use the dialog at all, which
    // the empty dialog log after the second open confirms.
    dialogs.loginAnswers = {{true, "bob", "pw", false}};

    ASSERT_TRUE(link.OnOpenDocument("remote"));
    EXPECT_EQ(dialogs.log.take(), "login dialog Enter your login and password for 10.0.0.9");
    EXPECT_TRUE(link.login().quietLogin);
    EXPECT_EQ(theLoginCredentials().loginName(), "bob\r");
    EXPECT_TRUE(app.log.take().contains("variable 200 CHANGETORVPWD=FALSE"));

    ASSERT_TRUE(link.OnOpenDocument("local"));
    EXPECT_EQ(dialogs.log.take(), "");
    EXPECT_TRUE(transport().calls.contains("RLConnectTo localhost 2003"));
    // The quiet login set by the first open must not carry over to a session whose login was not
    // taken from the dialog.
    EXPECT_FALSE(link.login().quietLogin);
}

TEST_F(SessionLinkTest, SecureLoginConnectsThroughTheTunnelOrStaysDisconnected)
{
    using R = SecureTunnel::Result;
    const struct
    {
        SecureTunnel::Outcome outcome;
        QStringList boxes;
        QString connect; // empty: no connect at all
    } cases[] = {
        {{R::Up, {}, 4242, 3002}, {}, QStringLiteral("RLConnectTo localhost 3002")},
        {{R::Failed, QStringLiteral("Unable to authenticate"), 0, 0}, {QStringLiteral("Unable to authenticate")}, {}},
        {{R::Failed, QStringLiteral("The secure connection did not report within 60 seconds."), 0, 0},
         {QStringLiteral("The secure connection did not report within 60 seconds.")}, {}},
        {{R::NotStarted, QStringLiteral("Secure connection module does not exist."), 0, 0},
         {QStringLiteral("Secure connection module does not exist.")}, {}},
    };
    app.useLoginDialog = true;
    app.addProfile("dialog", "10.0.0.9", false, {}, {}, {}, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome.reason.toStdString());
        // All rounds share one fixture, so what the previous round recorded is cleared first.
        boxes.texts.clear();
        transport().calls.clear();
        app.log.take();
        app.tunnelOutcome = c.outcome;
        dialogs.loginAnswers = {{true, "bob", "pw", false}};
        EXPECT_EQ(link.OnOpenDocument("dialog"), !c.connect.isEmpty());
        EXPECT_EQ(dialogs.log.take(), "login dialog Enter your login and password for 10.0.0.9 secure");
        EXPECT_TRUE(app.log.take().contains("tunnel bob pw to 10.0.0.9 port 2200 for 2003"));
        EXPECT_EQ(boxes.texts, c.boxes);
        // Joined into one string so that contains() looks for a part of the text. On the list
        // itself it would match whole entries only.
        const QString calls = transport().calls.join(' ');
        if (c.connect.isEmpty()) {
            EXPECT_FALSE(calls.contains("Connect")) << calls.toStdString();
            EXPECT_EQ(link.connection(), nullptr);
            // A tunnel that did not come up must leave the port of the profile in place.
            EXPECT_EQ(doc.hostPort, 2003);
        } else {
            EXPECT_TRUE(calls.contains(c.connect)) << calls.toStdString();
            EXPECT_EQ(doc.hostPort, c.outcome.localPort);
            EXPECT_TRUE(link.secureConnection());
            // Closing ends the helper of this tunnel, named by its local port, and puts 2003 back.
            // The next round depends on that, since its tunnel is again expected to be asked for
            // port 2003.
            link.OnFileClose();
            EXPECT_TRUE(app.log.take().contains("kill tunnel 3002"));
            EXPECT_EQ(doc.hostPort, 2003);
        }
        // Checked after success and failure alike: no way through the connect may leave the
        // nesting count changed, or handling of host data would be out of balance.
        EXPECT_EQ(doc.hostData.processNesting, 1);
    }
}

// A secure login needs a password from the user, which an automatic login would bypass. The
// refusal comes before any tunnel is started, so neither a tunnel nor a connect may be recorded.
TEST_F(SessionLinkTest, SecureProfileWithoutTheLoginDialogIsRefused)
{
    app.useLoginDialog = true;
    app.addProfile("auto", "10.0.0.9", true, "alice", "secret", {}, true);
    EXPECT_FALSE(link.OnOpenDocument("auto"));
    EXPECT_EQ(boxes.texts, QStringList({"Secure Connections will require a password on logins"}));
    EXPECT_FALSE(app.log.take().contains("tunnel alice"));
    EXPECT_FALSE(transport().calls.join(' ').contains("Connect"));
    EXPECT_EQ(link.connection(), nullptr);
}

TEST_F(SessionLinkTest, MissingProfileDoesNotConnect)
{
    EXPECT_FALSE(link.OnOpenDocument("nowhere"));
    EXPECT_EQ(link.connection(), nullptr);
    EXPECT_TRUE(transport().calls.isEmpty());
}

TEST_F(SessionLinkTest, FailedConnectIsReportedByTheTransportOnly)
{
    app.addProfile("demo", "10.0.0.9", true, "alice", "secret");
    ASSERT_TRUE(link.OnOpenDocument("demo"));
    // The close arrives before TransportWritable, so the link lets go of its connection without a
    // message of its own; the transport was opened with showErrors=1 and does the reporting.
    Event(link, TransportClosed, TransportErrorData(10061));
    EXPECT_EQ(link.connection(), nullptr);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(SessionLinkTest, DroppedLineIsReportedAndDisconnects)
{
    OpenConnected();
    app.log.take();
    Event(link, TransportClosed);
    EXPECT_EQ(boxes.texts, QStringList({"The connection has dropped."}));
    // The link and the document must both let go of the connection, as a pointer left in either
    // would outlive it. The status window of the unfinished login goes as well.
    EXPECT_EQ(link.connection(), nullptr);
    EXPECT_EQ(doc.connection(), nullptr);
    EXPECT_FALSE(dialogs.liveWindow());
}

TEST_F(SessionLinkTest, DropWithWatchedWordDocumentWarnsAboutTheDocument)
{
    OpenConnected();
    app.wordOpen = true;
    // Called directly to read its result. The 0 means this link dealt with the drop itself, in
    // contrast to the 1 in the test with a second window.
    EXPECT_EQ(link.OnConnectionDropped(1), 0);
    // Has to stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0],
              "The connection has dropped.  Brindlepax has lost connection, changes made to the document you "
              "have open in Microsoft Word will not be saved.  Please close Microsoft Word, reconnect "
              "Brindlepax, and check your document.");
    const QByteArray calls = app.log.take();
    EXPECT_TRUE(calls.contains("forget demo")) << calls.constData();
    EXPECT_TRUE(calls.contains("stop word watch")) << calls.constData();
}

TEST_F(SessionLinkTest, DropSharedWithAnotherWindowIsHandledThere)
{
    OpenConnected();
    CHalvaneDoc otherDoc;
    CSessionLink other(otherDoc, app, dialogs, timers, factory);
    // With another window registered as the first one, the drop is left to that window: the result
    // is 1 and this link keeps its connection for now.
    app.firstWindow = &other;
    EXPECT_EQ(link.OnConnectionDropped(0), 1);
    EXPECT_NE(link.connection(), nullptr);
    EXPECT_TRUE(app.log.take().contains("activate windows"));
    // The other link is local to this test while the application lives on in the fixture, so the
    // pointer is cleared before the link goes.
    app.firstWindow = nullptr;
    EXPECT_EQ(boxes.texts, QStringList({"The connection has dropped."})); // from the other window
}

TEST_F(SessionLinkTest, RefusedLoginDialogLoginIsNotReportedAsADrop)
{
    app.useLoginDialog = true;
    app.addProfile("demo", "10.0.0.9", false);
    // A single answer serves the first dialog. The one offered after the refusal finds the queue
    // empty and counts as cancelled, which is why the test ends without a connection.
    dialogs.loginAnswers = {{true, "bob", "bad", false}};
    ASSERT_TRUE(link.OnOpenDocument("demo"));
    Event(link, TransportWritable);
    Receive(link, "login: ");
    // The name waits for a timer, whereas the password follows its prompt at once, with no further
    // step of the clock.
    timers.elapse(500);
    Receive(link, "\r\nPassword:");
    EXPECT_EQ(transport().written, "bob\rbad\r");
    // The host refuses and prompts again. The user must see the denied message alone, without the
    // one for a dropped line, although the link disconnects here too.
    Receive(link, "\r\nLogin incorrect\r\nlogin: ");
    EXPECT_EQ(boxes.texts, QStringList({"Access Denied for server 10.0.0.9, Please Try Again. If the problem "
                                        "persists, contact your system administrator."}));
    // The dialog was offered again (and cancelled: no answer left).
    EXPECT_EQ(dialogs.log.take(), "login dialog Enter your login and password for 10.0.0.9 | "
                                  "login dialog Enter your login and password for 10.0.0.9");
    EXPECT_EQ(link.connection(), nullptr);
    EXPECT_EQ(doc.hostData.processNesting, 1);
}

TEST_F(SessionLinkTest, HostByteFfDropsTheLineAfterThePass)
{
    OpenConnected(false);
    doc.ProcessHostData(QByteArray("\xFF"));
    // The connection must survive the pass over the host data that contains the byte, since that
    // code is still using it. The drop follows from the event loop, hence the wait.
    EXPECT_NE(link.connection(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts.isEmpty(); }, 2000));
    EXPECT_EQ(boxes.texts, QStringList({"The connection has dropped."}));
    EXPECT_EQ(link.connection(), nullptr);
}

TEST_F(SessionLinkTest, FileCloseDisconnectsAndForgetsTheWindowId)
{
    OpenConnected();
    // Empties what opening the session recorded, so that the exact comparison below covers the
    // close alone.
    app.log.take();
    EXPECT_EQ(link.OnFileClose(), 0);
    EXPECT_EQ(link.connection(), nullptr);
    EXPECT_EQ(app.log.take(), "window id ''");
    EXPECT_TRUE(doc.pendingInput.isEmpty());
    // Sending after the close is harmless: with no connection the document reports 0.
    EXPECT_EQ(doc.Send("late"), 0);
}

TEST_F(SessionLinkTest, ConnectByNameMakesAPlainConnection)
{
    OpenConnected();
    // Replaces the connection the link already had. The new one is opened with ConnectTo and not
    // RLConnectTo, and the document counts as not connected until the new line reports in.
    CLoginConn* made = link.ConnectByName("10.0.0.7", 4000);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, link.connection());
    EXPECT_EQ(transport().calls.last(), "ConnectTo 10.0.0.7 4000");
    EXPECT_EQ(doc.connected, 0);
}

TEST_F(SessionLinkTest, TakeOverConnectionMovesInputKeysAndConnection)
{
    OpenConnected(false);
    CHalvaneDoc targetDoc;
    CSessionLink target(targetDoc, app, dialogs, timers, factory);
    doc.pendingInput = "abc";
    doc.terminal().fkeyStrings[3] = "F4!";
    doc.terminal().hostMessage = "hello";
    targetDoc.pendingInput = "xy";

    // Without a connection to take over the call returns 0 and must move nothing, as the second
    // call still finds "abc" waiting in the source document.
    EXPECT_EQ(target.TakeOverConnection(&link, nullptr), 0);
    CLoginConn* moved = link.connection();
    // ReleaseConnection() gives up the pointer without closing the line, so one link at a time
    // owns the connection. The source link is still passed, because its document holds the input,
    // function keys and host message to move.
    EXPECT_EQ(target.TakeOverConnection(&link, link.ReleaseConnection()), 1);
    EXPECT_EQ(target.connection(), moved);
    EXPECT_EQ(link.connection(), nullptr);
    // The moved input goes behind what the target already had waiting, so "xy" and "abc" become
    // "xyabc".
    EXPECT_EQ(targetDoc.pendingInput, "xyabc");
    EXPECT_TRUE(doc.pendingInput.isEmpty());
    EXPECT_EQ(targetDoc.terminal().fkeyStrings[3], "F4!");
    EXPECT_EQ(targetDoc.terminal().hostMessage, "hello");
    EXPECT_EQ(targetDoc.connected, 1);
    // Transport events find their link through this pointer. Left as it was, they would still
    // reach the link that gave the connection away.
    EXPECT_EQ(moved->socket()->user(), &target);
    targetDoc.pendingInput.clear();
    targetDoc.Send("k");
    EXPECT_EQ(transport().written, "k");
}

TEST_F(SessionLinkTest, DisconnectAndResetSizesTheScreen)
{
    OpenConnected();
    EXPECT_EQ(link.DisconnectAndReset(25, 132), 1);
    EXPECT_EQ(link.connection(), nullptr);
    EXPECT_EQ(doc.screen.screenCols, 132);
}

// Runs the same fixture as station function 1, where opening a profile shows the cart start dialog
// and the connect waits until that dialog closes.
class ChartCartLinkTest : public SessionLinkTest
{
protected:
    ChartCartLinkTest() : SessionLinkTest(1) {}
};

TEST_F(ChartCartLinkTest, StartDialogConnectsTheCartItShows)
{
    app.addProfile("carts", "10.0.0.9", false);
    ASSERT_TRUE(link.OnOpenDocument("carts"));
    // Opening again while the start dialog is up succeeds but must not put a second one on top of
    // it.
    ASSERT_TRUE(link.OnOpenDocument("carts"));
    EXPECT_EQ(dialogs.log.take(), "cart dialog 1"); // not a second one
    EXPECT_TRUE(link.chartCartStartOpen());
    EXPECT_TRUE(transport().calls.isEmpty());

    struct Case
    {
        int cart;
        QByteArray identity;
    };
    // The number is padded to two digits behind "tvcart", so 7 gives tvcart07. From three digits
    // on the prefix is shortened: 123 gives tvc123.
    for (const Case& c : {Case{7, "tvcart07\r"}, Case{99, "tvcart99\r"}, Case{123, "tvc123\r"}}) {
        SCOPED_TRACE(c.cart);
        ASSERT_TRUE(dialogs.closeChartCart);
        // The kept callback is emptied before it runs. The ASSERT at the top of the next round can
        // therefore pass only if Reconnect() has opened a new dialog.
        std::exchange(dialogs.closeChartCart, {})(c.cart, "cartpw");
        EXPECT_EQ(theLoginCredentials().loginName(), c.identity);
        EXPECT_EQ(theLoginCredentials().loginPassword(), "cartpw\r");
        EXPECT_EQ(doc.options.cartNumber, c.cart);
        EXPECT_TRUE(doc.pendingInput.startsWith('\xF7'));
        EXPECT_EQ(transport().calls.last(), "RLConnectTo 10.0.0.9 2003");
        EXPECT_FALSE(link.chartCartStartOpen());
        link.Reconnect(); // shows the start dialog again
        // The new dialog offers the cart used last and not the 1 of the first opening.
        EXPECT_EQ(dialogs.log.take(), "cart dialog " + QByteArray::number(c.cart));
    }
}

TEST_F(ChartCartLinkTest, DropReopensTheStartupSessionWithoutMessage)
{
    app.addProfile("carts", "10.0.0.9", false);
    // Names the session that a chart cart opens again after a drop. Its start dialog then appears
    // with cart 7 already filled in, and no message box is shown.
    IniFile::profile().writeString("SessionList", "Startup Session", "carts");
    ASSERT_TRUE(link.OnOpenDocument("carts"));
    std::exchange(dialogs.closeChartCart, {})(7, "cartpw");
    dialogs.log.take();
    Event(link, TransportClosed);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(dialogs.log.take(), "cart dialog 7");
    EXPECT_TRUE(link.chartCartStartOpen());
}

TEST_F(ChartCartLinkTest, SecureCartLogsInThroughTheTunnelAsItsCartIdentity)
{
    app.useLoginDialog = true;
    app.addProfile("carts", "10.0.0.9", false, {}, {}, {}, true);
    ASSERT_TRUE(link.OnOpenDocument("carts"));
    // Set before the dialog is closed, since closing it starts the tunnel within the same call.
    app.tunnelOutcome = {SecureTunnel::Result::Up, {}, 4242, 3005};
    std::exchange(dialogs.closeChartCart, {})(7, "cartpw");
    // The tunnel gets the cart's name and password without the carriage return that the stored
    // login credentials carry.
    EXPECT_TRUE(app.log.take().contains("tunnel tvcart07 cartpw to 10.0.0.9 port 2200 for 2003"));
    EXPECT_TRUE(transport().calls.contains("RLConnectTo localhost 3005")) << transport().calls.join('|').toStdString();

    link.OnFileClose();
    // The first callback has been used up, so the session is closed and opened again to get a new
    // start dialog for the failing tunnel.
    ASSERT_TRUE(link.OnOpenDocument("carts"));
    app.tunnelOutcome = {SecureTunnel::Result::Failed, QStringLiteral("Host key changed"), 0, 0};
    transport().calls.clear();
    std::exchange(dialogs.closeChartCart, {})(7, "cartpw");
    EXPECT_EQ(boxes.texts, QStringList({"Host key changed"}));
    EXPECT_FALSE(transport().calls.join(' ').contains("Connect"));
}

// Runs the fixture as station function 3, which shows its connect status while it waits for a
// caller.
class TimeClockLinkTest : public SessionLinkTest
{
protected:
    TimeClockLinkTest() : SessionLinkTest(3) {}
};

TEST_F(TimeClockLinkTest, ListeningAndHangUpShowTheConnectStatus)
{
    Event(link, TransportListening);
    EXPECT_EQ(app.log.take(), "time clock status TORV TimeClock Connect Status: Waiting for Connection...");
    // When the caller hangs up the status is closed and listening begins again, which the log
    // shows as "restart".
    Event(link, TransportPeerClosed);
    EXPECT_EQ(app.log.take(), "time clock status closed | restart");
    Event(link, TransportAccepted);
    EXPECT_EQ(app.log.take(), "time clock status TORV TimeClock Connect Status: Connection Complete!");
    // The completed status stays up for a moment and then closes by itself. That runs on real time
    // and not on the manual clock, so the event loop has to turn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.log.calls.contains("time clock status closed"); }, 5000));
    // Closing the status after a successful connect must not restart the listening, unlike the
    // hang-up above.
    EXPECT_FALSE(app.log.take().contains("restart"));
}

// Runs the fixture as station function 5, which ignores the automatic login that OpenConnected()
// asks for and lets go of a dropped line without a message.
class RemoteTimeClockLinkTest : public SessionLinkTest
{
protected:
    RemoteTimeClockLinkTest() : SessionLinkTest(5) {}
};

TEST_F(RemoteTimeClockLinkTest, DropShowsNoMessageAndNoLoginRuns)
{
    OpenConnected();
    EXPECT_TRUE(doc.pendingInput.isEmpty()); // a remote time clock's profile does not log in
    Event(link, TransportClosed);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(link.connection(), nullptr);
}

// Station function 0 gets the same two events and must record nothing, neither a status nor a
// restart.
TEST_F(SessionLinkTest, OtherStationsIgnoreTimeClockEvents)
{
    Event(link, TransportListening);
    Event(link, TransportAccepted);
    EXPECT_TRUE(app.log.take().isEmpty());
}

} // namespace
