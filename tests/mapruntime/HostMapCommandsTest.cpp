// The map and session-window host commands against a recording map display,
// with the real document and dispatcher.
#include "FakeProgramOnPath.h"
#include "HostCommandFakes.h"

#include <HostCommandSet.h>
#include <HostDialogs.h>
#include <HostMapDisplay.h>
#include <MessageBox.h>

#include <gtest/gtest.h>

namespace {

// Notes what the commands do to the display as short texts, in order, so that a test can compare
// the whole sequence at once. The plain fields are answers that a test sets beforehand; HasMap and
// CanShowBrowserPage leave no note.
class RecordingMapDisplay : public HostMapDisplay
{
public:
    QByteArrayList calls;
    bool shown = false;
    bool pageShown = false;
    int cachedVersion = 0;

    void SwitchView(int type, const QByteArray& name, bool viaHost, bool pending) override
    {
        // The two flags end up as neighbouring digits, viaHost first: 10 is a switch through the
        // session that is not pending, 11 one that is.
        calls.append(QByteArray("Switch(") + QByteArray::number(type) + "," + name + "," +
                     QByteArray::number(viaHost) + QByteArray::number(pending) + ")");
    }
    void CloseTemporaryView() override { calls.append("Close"); }
    bool HasMap() const override { return shown; }
    bool CanShowBrowserPage() const override { return true; }
    bool SendToPage(const QByteArray& t) override
    {
        // A refused text is not noted, so the object command cases without a page show no Page
        // entry in their expected calls.
        if (pageShown)
            calls.append("Page(" + t + ")");
        return pageShown;
    }
    void ExecuteObjectCommand(const QByteArray& t) override { calls.append("Object(" + t + ")"); }
    void ExecuteMapCommand(const QByteArray& t) override { calls.append("Map(" + t + ")"); }
    void QueueHeldEvent(const QByteArray& t) override { calls.append("Held(" + t + ")"); }
    int ReadCachedVersion(const QByteArray& name, int kind) override
    {
        calls.append("Version(" + name + "," + QByteArray::number(kind) + ")");
        return cachedVersion;
    }
    void SetMapServerHost(const QByteArray& name) override { calls.append("Host(" + name + ")"); }
    void SetMapServerPort(int port) override { calls.append("Port(" + QByteArray::number(port) + ")"); }
    void MoveFrameToOrigin() override { calls.append("Origin"); }
};

// Fills the dialogs' place in the command set without opening a window: the file dialog gives a
// default answer and the editor returns its text unchanged.
class NoHostDialogs : public HostDialogs
{
public:
    FileSelection::Answer runFileDialog(const FileSelection::Request&) override { return {}; }
    TextEditorAnswer runTextEditor(const TextEditorRequest& r) override { return {0, r.text}; }
};

class HostMapCommands : public ::testing::Test
{
protected:
    // The browser page of 0xAB goes to a recording desktop opener.
    FakeProgramOnPath opener;
    TemporarySettings settings;
    HostCommandSession session;
    NoHostDialogs dialogs;
    FakeStationConnection station;
    RecordingMapDisplay display;
    QStringList boxes;
    std::unique_ptr<HostCommandSet> commands;

    void SetUp() override
    {
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            boxes.append(r.text);
            return int(MessageBox::IdOk);
        });
        // The set is built on the session's own document and dispatcher, so bytes fed to the
        // session end up as calls on the display above.
        commands = std::make_unique<HostCommandSet>(HostCommandSet::Parts{
            session.doc, session.app, session.frame, session.dispatcher, dialogs, settings.ini(),
            nullptr, &station, &display});
    }
    void TearDown() override
    {
        // The commands go first, while the display, station and responder they work with still
        // exist.
        commands.reset();
        MessageBox::setResponder(nullptr);
    }
    QByteArray feed(const QByteArray& bytes)
    {
        // Drops what earlier bytes left in the connection, so the result is the answer to these
        // bytes alone.
        session.connection.take();
        session.feed(bytes);
        return session.connection.take();
    }
};

// One block from the host and its two visible results: the calls on the display, in order, and the
// exact bytes sent back, empty where no answer is expected.
struct Case
{
    const char* what;
    QByteArray block;
    bool mapShown;
    QByteArrayList calls;
    QByteArray sent;
};

TEST_F(HostMapCommands, EveryCodeReachesTheMapDisplay)
{
    // Spaces after a name are cut before it is used: "clinical/menu" with two spaces is shown and
    // acknowledged without them, and a name of three spaces counts as empty.
    const Case cases[] = {
        {"show and acknowledge", Block(0xDC, "clinical/menu  "), false,
         {"Switch(2,clinical/menu,00)"}, "\rclinical/menu\r"},
        {"reuse the shown view", Block(0xD4, "clinical/ward"), true, {"Switch(3,clinical/ward,00)"},
         "\rclinical/ward\r"},
        {"show without acknowledgement", Block(0xE3, "clinical/menu"), false,
         {"Switch(2,clinical/menu,00)"}, ""},
        {"data through the session, pending", Block(0xA1, "clinical/menu"), false,
         {"Switch(2,clinical/menu,11)"}, ""},
        {"replace through the session", Block(0xA5, "clinical/menu"), true,
         {"Close", "Switch(2,clinical/menu,10)"}, "\rclinical/menu\r"},
        {"an empty name closes and answers CR CR", Block(0xDC, "   "), true, {"Close"}, "\r\r"},
        {"0xA5 without a name closes without an answer", Block(0xA5, ""), true, {"Close"}, ""},
        {"browser page", Block(0xAB, "http://ward/ "), false, {"Switch(7,http://ward/,00)"}, "\rhttp://ward/\r"},
        {"an empty browser page closes and answers CR CR", Block(0xAB, ""), false, {"Close"}, "\r\r"},
        {"object command with a map", Block(0xE0, "0000100043Ward"), true, {"Object(0000100043Ward)"}, ""},
        {"object command without a map: 117 only", Block(0xE0, "0011700000"), false, {"Origin"}, ""},
        {"object command without a map: others ignored", Block(0xE0, "0000100043Ward"), false, {}, ""},
        {"map command with a map", Block(0xB7, "0011100000"), true, {"Map(0011100000)"}, ""},
        {"cached version, no map", Block(0xA2, "1clinical/menu"), false, {"Version(clinical/menu,1)"},
         "7\n"},
        {"cached version, map shown", Block(0xA2, "1clinical/menu"), true,
         {"Version(clinical/menu,1)", "Held(7\n)"}, ""},
        {"server port", Block(0xC2, "2011"), false, {"Port(2011)"}, ""},
        {"server name", Block(0xD3, "maps.ward "), false, {"Host(maps.ward)"}, ""},
        {"frame command echo", Block(0xB8, "M001"), false, {}, "\rframecmd=M001\r"},
    };
    // Both 0xA2 cases answer with this number. In "1clinical/menu" the leading 1 is the kind and
    // the rest is the name. Without a map, 7 and a newline are sent directly; with a map shown
    // they join the held events and the direct answer is empty.
    display.cachedVersion = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The session and the command set carry on from case to case, so the notes of the previous
        // case have to go.
        display.calls.clear();
        display.shown = c.mapShown;
        EXPECT_EQ(feed(c.block), c.sent);
        EXPECT_EQ(display.calls, c.calls);
    }
}

TEST_F(HostMapCommands, ObjectCommandGoesToTheShownPage)
{
    // No map is shown here. In the table above the same command then gives Origin; a page that
    // accepts the text takes it instead, and the frame is not moved.
    display.pageShown = true;
    EXPECT_EQ(feed(Block(0xE0, "0011700000")), "");
    EXPECT_EQ(display.calls, QByteArrayList{"Page(0011700000)"});
}

TEST_F(HostMapCommands, WindowCommandsAcknowledgeTheirMap)
{
    // The title is padded to 40 characters after the three digits, so the map name starts at index
    // 43. It ends at the bar, and its two trailing spaces are not part of the acknowledged name.
    const QByteArray argument =
        "007" + QByteArray("Ward window").leftJustified(40, ' ') + "clinical/ward  |P0100R0200";
    // The argument is the same for all the codes, so a different answer comes from the code alone:
    // 0x9E, 0xA0 and 0xDD send nothing.
    const std::pair<unsigned char, QByteArray> cases[] = {
        {0x95, "\rclinical/ward\r"}, {0x9D, "\rclinical/ward\r"}, {0x9E, ""},
        {0x9F, "\rclinical/ward\r"}, {0xA0, ""},  {0xB3, "\rclinical/ward\r"},
        {0xDB, "\rclinical/ward\r"}, {0xDD, ""},
    };
    for (const auto& [code, sent] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(feed(Block(code, argument)), sent);
    }
}

TEST_F(HostMapCommands, UnknownFrameOptionIsReported)
{
    feed(Block(0xED, "Q001"));
    // Comparing the whole list also proves that a single box was shown.
    EXPECT_EQ(boxes, QStringList{"Unknown frame option."});
}

} // namespace
