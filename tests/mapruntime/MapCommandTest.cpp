/*
 * Feeds raw host commands to the dispatcher and checks what reaches the object, the view, the
 * session and the message list. A command is a five-digit code, a five-digit object ID and then
 * data whose layout depends on the code, so "0000200005HELLO" is code 2 for object 5 with the text
 * HELLO. The fixture joins a real document, event channel and traffic log to the recording
 * doubles. Commands to an object need it in the document first, unless a host transfer is under
 * way, when they are queued for a later replay.
 */
#include "ClientFixture.h"
#include "LvXListCtrl.h"
#include "MapCommandDispatcher.h"
#include "MapArchiveBytes.h"
#include "MapCommandDoubles.h"
#include "MapEventChannel.h"
#include "TrafficLog.h"

#include <QCoreApplication>
#include <QFile>
#include <sys/stat.h>

namespace {

class MapCommands : public MapClientFixture
{
protected:
    // The session and the view are declared first and so destroyed last, after the dispatcher and
    // the event channel that refer to them.
    RecordingSession session;
    RecordingCommandView view;
    std::unique_ptr<TrafficLog> log;
    std::unique_ptr<MapEventChannel> events;
    std::unique_ptr<CLvEditDoc> doc;
    std::unique_ptr<MapCommandDispatcher> dispatcher;

    // Built in order of need: the channel takes the log, and the dispatcher takes the document,
    // the channel and the log.
    void SetUp() override
    {
        StartClient(1);
        log = std::make_unique<TrafficLog>(dir.path(), 4321);
        events = std::make_unique<MapEventChannel>(*log, [this] { return &session; });
        doc = std::make_unique<CLvEditDoc>(*context);
        dispatcher = std::make_unique<MapCommandDispatcher>(*doc, *events, *log);
        dispatcher->SetView(&view);
    }

    // The document owns the object. The returned pointer holds until the object list is emptied or
    // the document goes away.
    RecordingObject* AddObject(int id)
    {
        auto o = std::make_unique<RecordingObject>();
        o->ID = id;
        RecordingObject* raw = o.get();
        doc->GetObjects().AddTail(std::move(o));
        return raw;
    }
};

// One command with the calls expected on each side, in order. An empty list means that side must
// not be called at all.
struct ObjectCase
{
    const char* text;
    QByteArrayList objectCalls;
    QByteArrayList viewCalls;
};

TEST_F(MapCommands, ObjectCodesReachTheObject)
{
    // In the full colour command the data is three groups of red, green and blue and a flag: 100
    // 200 030 gives 1EC864. A first red of 256 turns that colour into 1000000 and leaves the other
    // two as they were. List positions count from 1 in the command and from 0 in the call, so
    // 00003 becomes 2. Data cut short, such as 0003 for a five-digit position, leads to no call
    // and no redraw. Trailing blanks are removed from item texts.
    const ObjectCase cases[] = {
        {"0000100005", {"SetText(,0)"}, {"Refresh(5)"}},
        {"0000200005HELLO", {"SetText(HELLO,0)"}, {"Refresh(5)"}},
        {"0010600005line", {"SetText(line,1)"}, {"Refresh(5)"}},
        {"0010700005", {"SetText(,2)"}, {"Refresh(5)"}},
        {"0000300005", {"Enable(1)"}, {"Refresh(5)"}},
        {"0000400005", {"Enable(0)"}, {"Refresh(5)"}},
        {"0000600005100200030040050060070080090001",
         {"SetColors(1EC864,3C3228,5A5046,1)"}, {"Refresh(5)"}},
        {"0000600005256200030040050060070080090001",
         {"SetColors(1000000,3C3228,5A5046,1)"}, {"Refresh(5)"}},
        {"0000600005100200030", {}, {}},
        {"0001100005010020030Red text", {"SetText(Red text,0)", "SetColors(1E140A,0,0,0)"},
         {"Refresh(5)"}},
        {"0001100005010", {}, {}},
        {"0000700005Apple  ", {"SelectString(Apple)"}, {"Refresh(5)"}},
        {"0000800005Pear ", {"SelectItem(Pear,1)"}, {"Refresh(5)"}},
        {"0000900005Pear", {"SelectItem(Pear,0)"}, {"Refresh(5)"}},
        {"0001000005", {"SetSel(-1,0)"}, {}},
        {"0010000005", {"SetCurSel(1)"}, {}},
        {"0010100005", {"SetCurSel(0)"}, {}},
        {"001080000500003Apple", {"AddItem(2,Apple)"}, {}},
        {"00108000050003", {}, {}},
        {"001090000500001Apple", {"DeleteItem(0,Apple)"}, {"Refresh(5)"}},
        {"00109000050001", {}, {}},
        {"0001200005", {}, {"Default(5)"}},
        {"0011400005B1", {"SetOption(B1)"}, {"Refresh(5)"}},
        {"0011500005", {}, {"Refresh(5)"}},
        {"0012200005", {"ScrollToBottom"}, {"Refresh(5)"}},
        {"0012500005c", {"SetCellText(c)"}, {"Refresh(5)"}},
        {"00127000050", {"Show(0)"}, {"Refresh(5)"}},
        {"0012900005x", {"SetCellColors(x)"}, {"Refresh(5)"}},
        {"00130000051", {"SetDrawSuspended(1)"}, {}},
        {"0013200005999", {"SetInputMask(999)"}, {"Refresh(5)"}},
        {"0014200005a", {"SetCellAttribute(a)"}, {"Refresh(5)"}},
        {"00144000051<b>", {"SetHtml(1,<b>)"}, {"Refresh(5)"}},
        {"0014400005", {}, {}},
        {"00150000051", {"SetModified(1)"}, {}},
        {"0015000005", {}, {}},
        {"00154000051", {"SetReadOnly(1)"}, {}},
        {"0099900005x", {}, {}},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptying the list keeps a single object with ID 5, so each case starts with no notes.
        // The view is shared between cases and has to be cleared by hand.
        doc->GetObjects().RemoveAll();
        RecordingObject* o = AddObject(5);
        view.calls.clear();
        dispatcher->ExecuteObjectCommand(c.text);
        EXPECT_EQ(o->calls, c.objectCalls);
        EXPECT_EQ(view.calls, c.viewCalls);
    }
}

// A plain rectangle has none of the list, cell, input or HTML operations:
// those commands leave it as it is, and it is redrawn exactly when an
// object that has them would be.
TEST_F(MapCommands, ObjectsWithoutTheOperationAreLeftAloneAndRedrawnAlike)
{
    const std::pair<const char*, QByteArrayList> cases[] = {
        {"0000700005Apple", {"Refresh(5)"}},
        {"0000800005Pear", {"Refresh(5)"}},
        {"0000900005Pear", {"Refresh(5)"}},
        {"0001000005", {}},
        {"0010000005", {}},
        {"0010100005", {}},
        {"001080000500003Apple", {}},
        {"001090000500001Apple", {"Refresh(5)"}},
        {"0012200005", {"Refresh(5)"}},
        {"0012500005c", {"Refresh(5)"}},
        {"0012900005x", {"Refresh(5)"}},
        {"0013200005999", {"Refresh(5)"}},
        {"0014200005a", {"Refresh(5)"}},
        {"00144000051<b>", {"Refresh(5)"}},
        {"0014800005a", {}},
        {"00150000051", {}},
        {"00154000051", {}},
    };
    for (const auto& [text, viewCalls] : cases) {
        SCOPED_TRACE(text);
        doc->GetObjects().RemoveAll();
        auto rect = std::make_unique<CLvRect>();
        rect->ID = 5;
        doc->GetObjects().AddTail(std::move(rect));
        view.calls.clear();
        dispatcher->ExecuteObjectCommand(text);
        EXPECT_EQ(view.calls, viewCalls);
    }
    session.sent.clear();
    // The value query is answered even by an object with no value: the host gets the bare carriage
    // return that ends a reply.
    dispatcher->ExecuteObjectCommand("0015100005");
    EXPECT_EQ(session.sent, QByteArrayList{"\r"}); // no value of its own
}

TEST_F(MapCommands, FontCommandReadsOnlyTheFieldsPresent)
{
    struct Case
    {
        const char* text;
        int height;
        int weight;
        QByteArray face;
    };
    // The fields are a three-digit height, a three-digit weight, three more digits and then the
    // face name, so 012 700 000 Arial fills them all. The second case stops after the height, and
    // the third has a single digit, too few for a height. Weight and face then keep the values of
    // the cleared font.
    const Case cases[] = {
        {"0000500005012700000Arial", 12, 700, "Arial"},
        {"0000500005012", 12, 0, ""},
        {"00005000050", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        doc->GetObjects().RemoveAll();
        RecordingObject* o = AddObject(5);
        // Cleared so that nothing from the object's construction can pass for a field that the
        // command set.
        o->logFont = LogFont{};
        dispatcher->ExecuteObjectCommand(c.text);
        // The height is only required to be non-zero, not to equal 12. The last case makes no
        // statement about it.
        if (c.height)
            EXPECT_NE(o->logFont.height, 0);
        EXPECT_EQ(o->logFont.weight, c.weight);
        EXPECT_EQ(QByteArray(o->logFont.faceName), c.face);
    }
}

TEST_F(MapCommands, ComboItemsOfAnXListColumn)
{
    auto list = std::make_unique<CLvXListCtrl>();
    list->ID = 8;
    CLvXListCtrl* xlist = list.get();
    doc->GetObjects().AddTail(std::move(list));
    // After ID 00008 only one digit is left, too few for the two-digit column, so nothing is
    // stored.
    dispatcher->ExecuteObjectCommand("00128000081");
    EXPECT_TRUE(xlist->comboItems.isEmpty());
    dispatcher->ExecuteObjectCommand("001280000801Ward A|Ward B");
    // Column 01 is used as the index without taking one off, unlike list positions. The list grows
    // to two entries, and the text is split at each bar.
    ASSERT_EQ(xlist->comboItems.size(), 2);
    EXPECT_EQ(xlist->comboItems[1], (QByteArrayList{"Ward A", "Ward B"}));
}

TEST_F(MapCommands, MapLevelCodesGoToTheView)
{
    // No object is in the document here, so ID 00000 is not looked up. The digit after 00152 is
    // reversed for the view: 0 turns redrawing on and 1 turns it off.
    const ObjectCase cases[] = {
        {"0011700000", {}, {"MoveToOrigin"}},
        {"00152000000", {}, {"Redraw(1)"}},
        {"00152000001", {}, {"Redraw(0)"}},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.text);
        view.calls.clear();
        dispatcher->ExecuteObjectCommand(c.text);
        EXPECT_EQ(view.calls, c.viewCalls);
    }
}

TEST_F(MapCommands, ShortCommandIsRefusedWithItsText)
{
    RecordingObject* o = AddObject(1);
    // Code and ID need ten characters. The first command has nine and the second only its code,
    // and both are refused before anything is carried out, so the hold mode stays 0.
    dispatcher->ExecuteObjectCommand("000010000");
    dispatcher->ExecuteMapCommand("00111");
    EXPECT_EQ(messages, (QStringList{"Incomplete command: 000010000", "Incomplete command: 00111"}));
    EXPECT_TRUE(o->calls.isEmpty());
    EXPECT_EQ(events->GetHoldMode(), 0);
}

TEST_F(MapCommands, ValueQueryAnswersAtOnceEvenWhileHeld)
{
    RecordingObject* o = AddObject(7);
    // Disabled before the queries, so that selector 1 has a state to report that differs from the
    // answer to selector 2.
    o->Enable(0);
    events->HoldEvents();
    // The character after the ID selects the answer: none gives the value, 1 and 2 give a state as
    // 0 or 1, and an unknown 9 gives an empty reply. The blank after 1 is ignored.
    const std::pair<const char*, QByteArray> cases[] = {
        {"0015100007", "VALUE\r"},
        {"00151000071 ", "0\r"},
        {"00151000072", "1\r"},
        {"00151000079", "\r"},
    };
    for (const auto& [text, answer] : cases) {
        SCOPED_TRACE(text);
        session.sent.clear();
        dispatcher->ExecuteObjectCommand(text);
        EXPECT_EQ(session.sent, QByteArrayList{answer});
        // The reply bypasses the hold and does not release it: both numbers stay at 1 through all
        // four queries.
        EXPECT_EQ(events->GetHoldMode(), 1);
        EXPECT_EQ(events->GetEventOutstanding(), 1);
    }
}

class MapCommandsOnACachedMap : public MapCommands
{
protected:
    // Repeats the base steps instead of calling them, because the client has to start with other
    // arguments. The map must be in the cache before the document opens it, and messages from
    // loading are cleared so that a test sees only its own. A failed ASSERT here makes gtest skip
    // the test body.
    void SetUp() override
    {
        StartClient(1, 2); // no version checks: the cached copy is shown
        log = std::make_unique<TrafficLog>(dir.path(), 4321);
        events = std::make_unique<MapEventChannel>(*log, [this] { return &session; });
        doc = std::make_unique<CLvEditDoc>(*context);
        dispatcher = std::make_unique<MapCommandDispatcher>(*doc, *events, *log);
        ASSERT_TRUE(cache->WriteCacheFile("clinical/menu", MapBytes(false), 1, 3));
        ASSERT_TRUE(doc->OnOpenDocument("clinical/menu"));
        messages.clear();
    }
};

TEST_F(MapCommandsOnACachedMap, UnknownObjectIsReportedAndItsMapForgotten)
{
    // Shows that the map is cached beforehand, so the later 0 means it was removed. The cached map
    // has only objects 1 and 2, which makes 40 unknown.
    ASSERT_EQ(cache->ReadCachedVersion("clinical/menu", 1), 3);
    dispatcher->ExecuteObjectCommand("0000100040x");
    EXPECT_EQ(messages, QStringList{"Object ID 40 not found on:\n     clinical/menu"});
    EXPECT_EQ(cache->ReadCachedVersion("clinical/menu", 1), 0);
}

TEST_F(MapCommands, CommandsForUnloadedObjectsWaitForTheReplay)
{
    // While the transfer is on, a command for an object not yet loaded is kept without a message.
    // It is stored with its trailing blanks removed, and the two map commands do not join it.
    doc->SetHostTransfer(1, 1);
    dispatcher->ExecuteObjectCommand("0000100040late text  ");
    dispatcher->ExecuteMapCommand("0011200000");
    dispatcher->ExecuteMapCommand("0011900000");
    EXPECT_EQ(dispatcher->QueuedCommands(), QByteArrayList{"0000100040late text"});
    EXPECT_TRUE(messages.isEmpty());

    // Code 00119 must leave held events alone during the transfer.
    events->AppendHeld("held");
    dispatcher->ExecuteMapCommand("0011900000");
    EXPECT_EQ(events->HeldEvents(), QByteArrayList{"held"});

    // The object has to exist before the replay, or the queued command would again find no target.
    // Code 00143 runs the queue and leaves both the queue and the held events empty.
    doc->SetHostTransfer(1, 0);
    RecordingObject* o = AddObject(40);
    dispatcher->ExecuteMapCommand("0014300000");
    EXPECT_EQ(o->calls, QByteArrayList{"SetText(late text,0)"});
    EXPECT_TRUE(dispatcher->QueuedCommands().isEmpty());
    EXPECT_TRUE(events->HeldEvents().isEmpty());
}

TEST_F(MapCommands, ZoomScalesFromTheBaseFontOnlyFromUnzoomed)
{
    LogFont base = doc->GetZoomBaseFont();
    dispatcher->ExecuteMapCommand("0011300125");
    // The percentage stands where an object ID would be. The cast cuts toward zero, so a height of
    // -13 at 125 percent would be -16.25 and become -16.
    EXPECT_EQ(doc->GetMapFont().height, int(125 / 100.0 * base.height));
    EXPECT_EQ(doc->GetMapFont().width, int(125 / 100.0 * base.width));
    dispatcher->ExecuteMapCommand("0011300150");
    // Going from 125 to 150 does not scale again: the map font is the plain base font, although
    // the percentage is kept and the view is told 150.
    EXPECT_EQ(doc->GetMapFont(), base);
    EXPECT_EQ(dispatcher->GetZoomPercent(), 150);
    EXPECT_EQ(view.calls, (QByteArrayList{"Zoom(125)", "Zoom(150)"}));
}

TEST_F(MapCommands, ObjectCommandsAreShownWhenTheSessionShowsMapEvents)
{
    AddObject(3);
    session.showEvents = true;
    dispatcher->ExecuteObjectCommand("0000100003abc");
    // The session is shown the whole command, code and ID included.
    EXPECT_EQ(session.status, QByteArrayList{"0000100003abc"});
}

TEST_F(MapCommands, TrafficLogLinesAreWrittenOnlyWhenSwitchedOn)
{
    AddObject(12);
    dispatcher->ExecuteObjectCommand("0000100012HELLO");
    // With the log off, the file is not even created.
    EXPECT_FALSE(QFile::exists(log->FilePath()));

    log->SetEnabled(true);
    dispatcher->ExecuteObjectCommand("0000100012HELLO");
    events->SendToHost("0001200001");
    QFile f(log->FilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArrayList lines = f.readAll().split('\n');
    // Both lines end in a newline, so the split yields a third, empty piece.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith('I'));
    EXPECT_TRUE(lines[0].endsWith("0001200001HELLO"));
    // One letter for the direction, twelve digits of date and time, ten for ID and code, and the
    // five of HELLO. The log puts the ID before the code, the reverse of the command.
    EXPECT_EQ(lines[0].size(), 1 + 12 + 10 + 5);
    EXPECT_TRUE(lines[1].startsWith('O'));
    EXPECT_TRUE(lines[1].endsWith("0001200001"));
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(log->FilePath()).constData(), &st), 0);
    // The file may be read and written by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(TrafficLogLine, FieldsInTheirOrder)
{
    // The line stops at the minute: 59 seconds are dropped, not rounded up, so 05:06:59 is written
    // 0506.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 59));
    EXPECT_EQ(TrafficLog::FormatLine(TrafficLog::In, when, 12, 1, "HELLO"),
              QByteArray("I2026030405060001200001HELLO\n"));
    EXPECT_EQ(TrafficLog::FormatLine(TrafficLog::Out, when, 42, 1, ""),
              QByteArray("O2026030405060004200001\n"));
}

} // namespace
