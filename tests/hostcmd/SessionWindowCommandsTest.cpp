// The session-window host commands (0x95, 0x9D-0xA0, 0xB3, 0xDB, 0xDD and
// the frame options of 0xB8 and 0xED) against a recording window table,
// and the browser view (0xAB) against a recording desktop opener, with the
// real document and dispatcher.
#include "FakeProgramOnPath.h"
#include "HostCommandFakes.h"
#include "ScreenText.h"

#include <HostCommandSet.h>
#include <HostDialogs.h>
#include <HostMapDisplay.h>
#include <HostSessionWindows.h>
#include <MessageBox.h>

#include <gtest/gtest.h>

namespace {

// Base of the window keys: the host's three-digit window number is added to it, so 007 becomes
// 5007 and M003 addresses 5003.
constexpr qintptr Owner = 5000;

// Writes each open, activate, close, reconnect and move as one line of text in calls, so a test
// can compare both the arguments and the order. The answers come from the public fields, which a
// test sets before it feeds a command.
class RecordingWindows : public HostSessionWindows
{
public:
    explicit RecordingWindows(CHalvaneDoc& doc) : m_doc(doc) {}

    QByteArrayList calls;
    // Makes opening return false and closing return 0; activation still succeeds.
    bool refuse = false;
    // Decides whether PrimaryDocument returns this document or null.
    bool primary = false;
    // The key reported as the document's own window. Setting it to the key a command closes makes
    // the document lose its window.
    qintptr ownKey = Owner;
    // Activating this key moves the connection out of the document.
    qintptr takesConnection = 0;
    // Events handed out as held by the primary window. Each carries its own newline and reaches
    // the host unchanged.
    QByteArrayList held = {"3\n", "4\n"};

    qintptr OwnerKeyOf(const CHalvaneDoc&) override { return Owner; }
    qintptr WindowKeyOf(const CHalvaneDoc&) override { return ownKey; }
    bool OpenSecondaryWindow(const OpenRequest& r) override
    {
        // The last field packs four flags without commas, in the order borderless, mapViaHost,
        // transferPending, child. For example, 1101 is a borderless child window whose map goes
        // via the host and which has no transfer pending.
        calls.append("Open(" + QByteArray::number(qlonglong(r.key)) + "," + QByteArray::number(r.rows) + "," +
                     QByteArray::number(r.cols) + "," + r.title + "," + QByteArray::number(qlonglong(r.ownerKey)) +
                     "," + QByteArray::number(r.viewType) + "," + r.mapName + "," +
                     QByteArray::number(r.borderless) + QByteArray::number(r.mapViaHost) +
                     QByteArray::number(r.transferPending) + QByteArray::number(r.child) + ")");
        return !refuse;
    }
    int ActivateSessionWindow(qintptr key) override
    {
        calls.append("Activate(" + QByteArray::number(qlonglong(key)) + ")");
        // The connection goes away inside the call, so the code that asked for the activation
        // finds the document without one as soon as this returns.
        if (key == takesConnection)
            m_doc.setConnection(nullptr);
        return 1;
    }
    int CloseSessionWindow(qintptr key) override
    {
        calls.append("Close(" + QByteArray::number(qlonglong(key)) + ")");
        return refuse ? 0 : 1;
    }
    bool ActivateWindowsOf(CHalvaneDoc&) override
    {
        calls.append("ActivateWindowsOf");
        return true;
    }
    void ReconnectWindow(qintptr key, const QByteArray& address, int port) override
    {
        calls.append("Reconnect(" + QByteArray::number(qlonglong(key)) + "," + address + "," +
                     QByteArray::number(port) + ")");
    }
    const CHalvaneDoc* PrimaryDocument() const override { return primary ? &m_doc : nullptr; }
    QByteArrayList PrimaryHeldEvents() const override { return held; }
    void MovePrimaryFrame(int x, int y, int px, int py) override
    {
        calls.append("Move(" + QByteArray::number(x) + "," + QByteArray::number(y) + "," + QByteArray::number(px) +
                     "," + QByteArray::number(py) + ")");
    }

private:
    CHalvaneDoc& m_doc;
};

// Only the shown map's held-event queue matters to these commands.
class HeldEventDisplay : public HostMapDisplay
{
public:
    // Reported by HasMap; with a map shown, the end of a pending transfer is announced to the
    // display.
    bool shown = false;
    QByteArrayList queued;

    void SwitchView(int, const QByteArray&, bool, bool) override {}
    void CloseTemporaryView() override {}
    bool HasMap() const override { return shown; }
    // Another view holds the frame: web pages go to the desktop's browser.
    bool CanShowBrowserPage() const override { return false; }
    bool SendToPage(const QByteArray&) override { return false; }
    void ExecuteObjectCommand(const QByteArray&) override {}
    void ExecuteMapCommand(const QByteArray&) override {}
    void QueueHeldEvent(const QByteArray& text) override { queued.append(text); }
    int ReadCachedVersion(const QByteArray&, int) override { return 0; }
    void SetMapServerHost(const QByteArray&) override {}
    void SetMapServerPort(int) override {}
    void MoveFrameToOrigin() override {}
};

class NoHostDialogs : public HostDialogs
{
public:
    FileSelection::Answer runFileDialog(const FileSelection::Request&) override { return {}; }
    TextEditorAnswer runTextEditor(const TextEditorRequest& r) override { return {0, r.text}; }
};

// Joins a real document, dispatcher and command set to the recording objects. The windows object
// keeps a reference to session.doc, so session has to be declared before it; commands refers to
// all of them and is declared last.
class SessionWindowCommands : public ::testing::Test
{
protected:
    TemporarySettings settings;
    HostCommandSession session;
    NoHostDialogs dialogs;
    FakeStationConnection station;
    HeldEventDisplay display;
    RecordingWindows windows{session.doc};
    QStringList boxes;
    std::unique_ptr<HostCommandSet> commands;

    void SetUp() override
    {
        // Answers every box with OK and keeps its text, so no test blocks on a box and unexpected
        // messages can be checked.
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            boxes.append(r.text);
            return int(MessageBox::IdOk);
        });
        commands = std::make_unique<HostCommandSet>(HostCommandSet::Parts{
            session.doc, session.app, session.frame, session.dispatcher, dialogs, settings.ini(), nullptr,
            &station, &display, &windows});
    }
    void TearDown() override
    {
        // The command set goes first, while everything it was given still exists. The responder
        // captures this fixture and must not stay installed after it.
        commands.reset();
        MessageBox::setResponder(nullptr);
    }
    QByteArray feed(const QByteArray& bytes)
    {
        // Throws away what earlier steps sent, so the result holds only what these bytes caused.
        session.connection.take();
        session.feed(bytes);
        return session.connection.take();
    }
    QByteArray QueuedReplies()
    {
        // The next two map-level 112 commands without a map release one line each.
        return feed(Block(0xB7, "0011200000")) + feed(Block(0xB7, "0011200000"));
    }
};

// Builds the argument shared by the window codes: three digits for the window, a title filled with
// blanks to 40 columns, then the map name and an optional position. The blanks behind title and
// map name must be gone in the recorded call, which shows "Ward window" and "clinical/ward".
QByteArray WindowArgument(const QByteArray& position = {})
{
    return "007" + QByteArray("Ward window").leftJustified(40, ' ') + "clinical/ward  " + position;
}

TEST_F(SessionWindowCommands, EachWindowCodeOpensItsKindOfWindow)
{
    struct Case
    {
        unsigned char code;
        QByteArray open;
        QByteArray sent;
    };
    // The codes differ in the four flags and in the reply. 0xDB and 0xDD open the same window, but
    // 0xDD does not send the map name back between carriage returns.
    const Case cases[] = {
        {0x95, "Open(5007,1,1,Ward window,5000,2,clinical/ward,0000)", "\rclinical/ward\r"},
        {0x9D, "Open(5007,1,1,Ward window,5000,2,clinical/ward,1101)", "\rclinical/ward\r"},
        {0x9F, "Open(5007,1,1,Ward window,5000,2,clinical/ward,0101)", "\rclinical/ward\r"},
        {0xB3, "Open(5007,1,1,Ward window,5000,2,clinical/ward,1001)", "\rclinical/ward\r"},
        {0xDB, "Open(5007,1,1,Ward window,5000,2,clinical/ward,0001)", "\rclinical/ward\r"},
        {0xDD, "Open(5007,1,1,Ward window,5000,2,clinical/ward,0001)", ""},
    };
    // Without a status line the window asks for one row; the next test covers the two-row request.
    session.doc.screen.statusLineMode = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        windows.calls.clear();
        EXPECT_EQ(feed(Block(c.code, WindowArgument())), c.sent);
        EXPECT_EQ(windows.calls, QByteArrayList{c.open});
    }
}

TEST_F(SessionWindowCommands, StatusLineModeAsksForTwoRows)
{
    // Guards the premise: a new session must start with a status line mode other than 0, or the
    // expected two rows would have no cause.
    ASSERT_NE(session.doc.screen.statusLineMode, 0);
    feed(Block(0x95, WindowArgument()));
    EXPECT_EQ(windows.calls, QByteArrayList{"Open(5007,2,1,Ward window,5000,2,clinical/ward,0000)"});
}

// A position moves the primary frame only after a borderless window was opened. P0100R0200 is
// counted from one, so it gives 99 and 199; the second pair is the given numbers plus ten, 110 and
// 210.
TEST_F(SessionWindowCommands, BorderlessWindowWithAPositionMovesThePrimaryFrame)
{
    struct Case
    {
        unsigned char code;
        QByteArray position;
        QByteArrayList after;
    };
    // A position of zeros counts as none, just like a missing one. 0x95 opens a window with a
    // frame, so its position is ignored.
    const Case cases[] = {
        {0x9D, "|P0100R0200", {"Move(99,199,110,210)"}},
        {0xB3, "|P0100R0200", {"Move(99,199,110,210)"}},
        {0xB3, "|P0000R0000", {}},
        {0xB3, "", {}},
        {0x95, "|P0100R0200", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.position.constData());
        windows.calls.clear();
        feed(Block(c.code, WindowArgument(c.position)));
        // The first call is the open itself, so the comparison starts at the second. Without this
        // check, an open that never happened would pass for the cases that expect no move.
        ASSERT_FALSE(windows.calls.isEmpty());
        EXPECT_EQ(windows.calls.mid(1), c.after);
    }
}

// Both codes open the window and close it again within the same command. The primary window's held
// events then become replies, which leave one at a time as later map commands ask for them.
TEST_F(SessionWindowCommands, PendingTransferWindowGoesAgainAndPassesTheHeldEventsOn)
{
    for (const unsigned char code : {0x9E, 0xA0}) {
        SCOPED_TRACE(code);
        windows.calls.clear();
        // Unlike the other window codes, these send no map name back.
        EXPECT_EQ(feed(Block(code, WindowArgument())), "");
        ASSERT_EQ(windows.calls.size(), 2);
        EXPECT_EQ(windows.calls[1], "Close(5007)");
        EXPECT_TRUE(display.queued.isEmpty());
        // Reading both replies also empties the queue, so the second code starts without leftovers
        // from the first.
        EXPECT_EQ(QueuedReplies(), "3\n4\n");
    }
}

// When the primary document is this one and it shows a map, the display is told "done" in place of
// receiving the held events 3 and 4.
TEST_F(SessionWindowCommands, PendingTransferWindowOfThePrimaryMapQueuesDone)
{
    windows.primary = true;
    display.shown = true;
    feed(Block(0x9E, WindowArgument()));
    EXPECT_EQ(display.queued, QByteArrayList{"done\n"});
}

// A failed open must skip both later steps: no close for a window that was never made, and no held
// events released to the host.
TEST_F(SessionWindowCommands, RefusedPendingWindowClosesNothing)
{
    windows.refuse = true;
    feed(Block(0x9E, WindowArgument()));
    ASSERT_EQ(windows.calls.size(), 1);
    EXPECT_TRUE(windows.calls[0].startsWith("Open("));
    EXPECT_EQ(QueuedReplies(), "");
}

TEST_F(SessionWindowCommands, FrameOptionsDriveTheWindowTable)
{
    struct Case
    {
        const char* what;
        unsigned char code;
        QByteArray argument;
        QByteArrayList calls;
        QByteArray sent;
    };
    const Case cases[] = {
        {"open owned", 0xED, "A00724080Chart", {"Open(5007,24,80,Chart,5000,0,,0001)"}, ""},
        {"open without owner", 0xED, "I01212040Lab", {"Open(5012,12,40,Lab,0,0,,0001)"}, ""},
        {"too short to open", 0xED, "A007240", {}, ""},
        {"activate", 0xED, "M003", {"Activate(5003)"}, ""},
        {"activate, second letter", 0xB8, "S003", {"Activate(5003)"}, "\rframecmd=S003\r"},
        {"close another window", 0xB8, "D004", {"Close(5004)"}, "\rframecmd=D004\r"},
        {"back to the first window", 0xED, "R000", {"ActivateWindowsOf"}, ""},
        {"reconnect", 0xED, "C00610.1.2.3.2011", {"Reconnect(5006,10.1.2.3,2011)"}, ""},
        {"reconnect without a port", 0xED, "C00610.1.2.3", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.calls.clear();
        EXPECT_EQ(feed(Block(c.code, c.argument)), c.sent);
        EXPECT_EQ(windows.calls, c.calls);
    }
    // Refused arguments are dropped quietly; none of them raises a box.
    EXPECT_TRUE(boxes.isEmpty());
}

// A command can take away the window or connection that its own input came through. The rest of
// the bytes must then not be drawn, so each case puts text behind the command and looks for it on
// the screen.
TEST_F(SessionWindowCommands, HostDataStopsWhenTheDocumentLostItsWindowOrConnection)
{
    struct Case
    {
        const char* what;
        QByteArray argument;
        qintptr ownKey;
        qintptr takesConnection;
        bool stops;
    };
    // M003 activates key 5003, so only the case whose takesConnection is 5003 loses the
    // connection. D004 closes key 5004, which matters only where that is also the document's own
    // key.
    const Case cases[] = {
        {"activating a window of the same connection", "M003", Owner, 0, false},
        {"the connection moved to the activated window", "M003", Owner, 5003, true},
        {"closing another window", "D004", Owner, 0, false},
        {"closing the document's own window", "D004", 5004, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have removed the connection and left its text on the screen; both
        // are put back so that each case is judged alone.
        session.doc.setConnection(&session.connection);
        session.doc.terminal().ClearAll();
        windows.ownKey = c.ownKey;
        windows.takesConnection = c.takesConnection;
        // Command and text go in one feed, because the question is whether the running pass
        // continues.
        feed(Block(0xED, c.argument) + "AFTER");
        EXPECT_EQ(ScreenText(session.doc).contains("AFTER"), !c.stops);
    }
}

// Sends addresses with the browser command and compares the replies with what the desktop opener
// was started with. Only web addresses with a host and mail links with a recipient get through;
// local files, scripts, program options and paths do not.
TEST_F(SessionWindowCommands, BrowserViewOpensOnlyWebAndMailLinksOnTheDesktop)
{
    FakeProgramOnPath opener;
    const struct
    {
        QByteArray address;
        // The form handed to the opener, which can differ from the address sent: the scheme HTTPS
        // arrives in lower case, while the reply repeats the host's own spelling.
        QByteArray opened; // empty: refused
    } cases[] = {
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://files.example/report", ""},
        {"--help", ""},
        {"/usr/bin/xterm", ""},
        {"http:///no-host", ""},
        {"mailto:", ""},
        {"http://ward.example/chart?id=7", "http://ward.example/chart?id=7"},
        {"HTTPS://ward.example/", "https://ward.example/"},
        {"mailto:desk@ward.example", "mailto:desk@ward.example"},
    };
    QByteArrayList expected;
    for (const auto& c : cases) {
        // Two blanks are put behind each address below; they must be missing from both the reply
        // and the opened link.
        SCOPED_TRACE(c.address.constData());
        // Only what the desktop opened is acknowledged.
        EXPECT_EQ(feed(Block(0xAB, c.address + "  ")), c.opened.isEmpty() ? QByteArray() : "\r" + c.address + "\r");
        if (!c.opened.isEmpty())
            expected.append(c.opened);
    }
    // The opener records its arguments asynchronously, so the test waits for the last address and
    // then for the full count. An extra entry from a refused address makes the counts differ and
    // fails the test.
    ASSERT_TRUE(opener.waitFor(expected.back()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opener.arguments().size() == expected.size(); }, 5000));
    QByteArrayList opened = opener.arguments();
    // The started programs may record in another order than they were launched, so only the sets
    // of addresses are compared.
    std::sort(opened.begin(), opened.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
}

} // namespace
