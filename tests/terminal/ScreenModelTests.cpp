/*
 * Exercises the screen state without a window: text size zones, reset, highlighting, touch
 * positions, the hot spot table and the toolbar's refresh. Rectangles are written as left, top,
 * right, bottom with the last two exclusive, so {5, 5, 6, 6} is one cell. Most checks prepare
 * cells or spots directly, run one operation and then look at the cells, the count or the
 * registered keys, including what had to stay unchanged. Refusals that show a message are caught
 * by a recorder in place of a real box.
 */
#include "TerminalFakes.h"

#include <MessageBox.h>

#include <gtest/gtest.h>

namespace {

// Collects message box texts for as long as it lives. Declare it before the document, so that it
// is destroyed after it and still catches messages from there.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        // Captures this, so the recorder must stay at its address while the responder is set.
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            texts.append(r.text);
            return answer;
        });
    }
    // Removing the responder here also covers a test that a failed ASSERT leaves early.
    ~MessageRecorder() { MessageBox::setResponder({}); }
    QStringList texts;
    int answer = MessageBox::IdOk;
};

struct ZoneFailure
{
    CellRect rect;
    int format;
    const char* message;
};

class ZoneFailures : public ::testing::TestWithParam<ZoneFailure>
{
};

TEST_P(ZoneFailures, AreReportedAndChangeNothing)
{
    MessageRecorder messages;
    CHalvaneDoc doc;
    // An existing zone on the same cells as some of the bad ones shows that a refusal does not
    // first remove what it would have replaced.
    ASSERT_TRUE(doc.terminal().AddTextSizeZone({0, 0, 4, 4}, 2));
    EXPECT_FALSE(doc.terminal().AddTextSizeZone(GetParam().rect, GetParam().format));
    EXPECT_EQ(messages.texts, QStringList{QString::fromLatin1(GetParam().message)});
    EXPECT_EQ(doc.screen.zones().size(), 1);
    EXPECT_EQ(doc.screen.getTextSize(1, 1), 2);
}

// Size 2 needs two rows, and {10, 10, 12, 11} has one. {130, 0, 134, 3} would reach column 133,
// past the last one, 131.
INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneFailures,
    ::testing::Values(ZoneFailure{{0, 0, 4, 4}, 4, "Unrecognized text size"},
                      ZoneFailure{{0, 0, 4, 4}, 0, "Unrecognized text size"},
                      ZoneFailure{{10, 10, 12, 11}, 2, "Text size too big for area"},
                      ZoneFailure{{130, 0, 134, 3}, 2, "Rect too big!"},
                      ZoneFailure{{0, 23, 3, 26}, 3, "Rect too big!"}));

TEST(Zones, TheFiftyFirstIsRefusedAndTheOthersStay)
{
    MessageRecorder messages;
    CHalvaneDoc doc;
    // Two bands of 25 blocks, 2 by 2 cells each and 4 columns apart, so that none overlaps: i = 26
    // gives {4, 2, 6, 4}.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(doc.terminal().AddTextSizeZone({(i % 25) * 4, i / 25 * 2, (i % 25) * 4 + 2, i / 25 * 2 + 2}, 2));
    // These cells are free, so only the number of zones can be the reason for the refusal.
    EXPECT_FALSE(doc.terminal().AddTextSizeZone({0, 10, 2, 12}, 2));
    EXPECT_EQ(messages.texts, QStringList{"Too many font rects."});
    EXPECT_EQ(doc.screen.zones().size(), 50);
}

TEST(Zones, SnapWidensToBlockBoundaries)
{
    CHalvaneDoc doc;
    doc.terminal().AddTextSizeZone({10, 4, 16, 10}, 3);
    const CellRect snapped = doc.screen.snapRectToZones({11, 5, 14, 6});
    // The zone's blocks are 3 by 3 from (10, 4): left 11 goes back to 10 and top 5 to 4, right 14
    // goes on to 16 and bottom 6 to 7.
    EXPECT_EQ(snapped, (CellRect{10, 4, 16, 7}));
    int col = 0;
    int row = 0;
    // Positions off the screen are clamped to its edges before the lookup.
    doc.screen.getZoneCell(200, -5, col, row);
    EXPECT_EQ(col, 131);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(doc.screen.findTextSizeZone(0, 0), (CellRect{-1, -1, -1, -1}));
}

TEST(ScreenReset, At80ColumnsEveryOneOf132ColumnsIsBlank)
{
    CHalvaneDoc doc;
    doc.screen.screenChars[ScreenModel::index(131, 24)] = 'x';
    doc.screen.screenAttrs[ScreenModel::index(100, 3)] = '4';
    // Cleared so that the count below comes from the reset alone.
    doc.screen.clearChangedFlags();
    doc.ResetScreen();
    EXPECT_EQ(doc.screen.charAt(131, 24), ' ');
    EXPECT_EQ(doc.screen.attrAt(100, 3), '0');
    EXPECT_EQ(doc.screen.changedCellCount(), ScreenModel::CellCount);
    // The width in use beyond the shown columns stays 132 even when 80 are shown.
    EXPECT_EQ(doc.screen.wideCols, 132);
    doc.ResetScreen(25, 132);
    EXPECT_EQ(doc.screen.screenCols, 132);
    EXPECT_EQ(doc.screen.wideCols, 132);
}

TEST(Highlight, MarksTheHotAreaAndClearsOnlyTheBitsItSet)
{
    FakeSession s;
    s.view.hot.insert('h');
    // Row 2 gets an attribute cell at column 0, "OK" at columns 1 and 2 and another attribute cell
    // at column 3.
    s.push("\x1b=! \x1bGhOK\x1bG0");
    s.doc.screen.screenAttrs[ScreenModel::index(3, 2)] = 0x85; // not part of the area
    s.doc.terminal().HighlightHotArea(1, 2);
    EXPECT_EQ(s.doc.screen.highlight, (CellRect{1, 2, 3, 3}));
    EXPECT_EQ(s.doc.screen.attrAt(1, 2), 'h' + 0x80);
    EXPECT_EQ(s.doc.screen.attrAt(2, 2), 'h' + 0x80);
    // The area now includes column 3, whose high bit was there before, while column 2 loses its
    // bit by hand. Clearing must mask the bit off, not flip it: 'h' stays 'h' and 0x85 becomes
    // 0x05.
    s.doc.screen.highlight = {1, 2, 4, 3};
    s.doc.screen.screenAttrs[ScreenModel::index(2, 2)] = 'h';
    s.doc.terminal().ClearHighlight();
    EXPECT_EQ(s.doc.screen.attrAt(1, 2), 'h');
    EXPECT_EQ(s.doc.screen.attrAt(2, 2), 'h');
    EXPECT_EQ(s.doc.screen.attrAt(3, 2), 0x05);
    EXPECT_TRUE(s.doc.screen.highlight.isEmpty());
}

TEST(Highlight, WithoutViewTheAreaIsTheCell)
{
    CHalvaneDoc doc;
    EXPECT_EQ(doc.terminal().GetAttributeArea(5, 5), (CellRect{5, 5, 6, 6}));
}

TEST(TouchPosition, PermilleOfTheCell)
{
    CHalvaneDoc doc;
    int x = 0;
    int y = 0;
    doc.terminal().CellToPermille(40, 12, x, y);
    EXPECT_EQ(x, 500);
    // Permille counts upward from the bottom: row 12 of 25 is 480 from the top, and 999 - 480 =
    // 519. Row 25 would fall below zero and gives 0.
    EXPECT_EQ(y, 519);
    doc.terminal().CellToPermille(0, 0, x, y);
    EXPECT_EQ(y, 999);
    doc.terminal().CellToPermille(79, 25, x, y);
    EXPECT_EQ(x, 987);
    EXPECT_EQ(y, 0);
}

TEST(HotSpotList, OverlapsReplaceAndTheTableHoldsTwoHundred)
{
    CHotSpotList list;
    // An empty rectangle is refused with 0.
    EXPECT_EQ(list.Add(0, 0, 0, 0, -1, -1, "X", {}, 1, {}), 0);
    EXPECT_EQ(list.Add(0, 0, 4, 1, -1, -1, "A", {}, 1, {}), 1);
    // Columns 2 and 3 are shared with "A", so "A" goes and the count stays 1.
    EXPECT_EQ(list.Add(2, 0, 6, 1, -1, -1, "B", {}, 1, {}), 1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.RectAt(3, 0)->command, "B");
    list.RemoveAll();
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(list.Add(i % 100, i / 100, i % 100 + 1, i / 100 + 1, -1, -1, "C", {}, 1, {}), 1);
    // Overlaps nothing, so it cannot free an entry by replacing one.
    EXPECT_EQ(list.Add(0, 5, 1, 6, -1, -1, "D", {}, 1, {}), 0);
    EXPECT_EQ(list.GetCount(), 200);
}

TEST(HotSpotList, HotKeysFollowTheirEntryWhenEarlierOnesGo)
{
    CHotSpotList list;
    QList<int> keys; // the ids registered now
    // The list mirrors the live registrations, so an id that is never released would remain in it.
    list.registerHotKey = [&](int id, int) { keys.append(id); };
    list.unregisterHotKey = [&](int id) { keys.removeAll(id); };
    list.Add(0, 0, 2, 1, -1, -1, "A", {}, 1, {});
    list.Add(5, 0, 7, 1, -1, -1, "B", {}, 1, {});
    list.Add(10, 0, 12, 1, -1, -1, "C", {}, 1, {});
    list.SetLabel(1, "1.b");
    list.SetLabel(2, "2.c");
    // The id is 1000 plus the index of the entry, and the key is the character after the dot in
    // the label.
    EXPECT_EQ(keys, (QList<int>{1001, 1002}));
    // Touching one cell of "A" removes all of it. "B" and "C" move down one index and must be
    // registered again under their new ids.
    list.RemoveInRect({0, 0, 1, 1});
    EXPECT_EQ(keys, (QList<int>{1000, 1001}));
    EXPECT_EQ(list.At(0).command, "B");
    EXPECT_EQ(list.At(0).hotKeyChar, 'b');
    list.RemoveInRect({5, 0, 6, 1});
    EXPECT_EQ(keys, (QList<int>{1000}));
    EXPECT_EQ(list.At(0).hotKeyChar, 'c');
}

TEST(HotSpotList, QueriesByIdsTextAndLabel)
{
    CHotSpotList list;
    QList<std::pair<int, int>> registered;
    list.registerHotKey = [&](int id, int c) { registered.append({id, c}); };
    list.Add(0, 0, 2, 1, 10, 5, "PU\r", {}, 1, {});
    list.Add(5, 0, 7, 1, -1, -1, "pd", {}, 0, {});
    EXPECT_NE(list.FindAt(1, 0, 10, 5), nullptr);
    EXPECT_EQ(list.FindAt(1, 0, -1, -1), nullptr);
    EXPECT_EQ(list.FindAt(5, 0, -1, -1), nullptr); // disabled
    // The carriage return at the end of the stored command does not count in the comparison.
    EXPECT_NE(list.FindByText(10, 5, "PU"), nullptr);
    EXPECT_EQ(list.FindByTextNoCase(-1, -1, "PD", true), nullptr); // disabled
    // The only spot at (5, 0) is disabled and (20, 20) has none, so both count as no spot and
    // compare equal.
    EXPECT_TRUE(list.SameHotSpot(5, 0, 20, 20));
    EXPECT_FALSE(list.SameHotSpot(0, 0, 20, 20));
    list.SetLabel(1, "1.k");
    EXPECT_EQ(registered, (QList<std::pair<int, int>>{{1001, 'k'}}));
    EXPECT_EQ(list.GetHotKeyAt(6, 0), 'k');
    EXPECT_EQ(list.GetKindAt(50, 20), 6);
    int c = 0;
    int r = 0;
    // No entry has index 7; the ids then come back as -1.
    list.GetIds(7, c, r);
    EXPECT_EQ(c, -1);
    list.MoveRect({0, 0, 2, 1}, {10, 3, 12, 4}, false);
    EXPECT_EQ(list.IndexAt(0, 0), -1);
    ASSERT_NE(list.RectAt(11, 3), nullptr);
    EXPECT_EQ(list.RectAt(11, 3)->command, "PU\r");
}

} // namespace

namespace {

TEST(ToolbarRefresh, UnavailableButtonsTakeTheirUnavailableFormAndComeBack)
{
    FakeSession s;
    s.view.hot.insert('t');
    s.push("\x1b*");
    s.doc.hotSpots.Add(20, 5, 22, 6, -1, -1, "GO", {}, 1, {}); // plain cells, not hot
    s.doc.RefreshToolbarHotSpots();
    // The unavailable form of an attribute is its code plus 16.
    EXPECT_EQ(s.doc.screen.attrAt(11, 0), 't' + 16); // HELP without help target
    EXPECT_EQ(s.doc.screen.attrAt(9, 0), 't');       // PRINT always
    EXPECT_EQ(s.doc.screen.attrAt(7, 0), 't' + 16);  // ESC without a "0" hot spot
    s.environment.helpTarget = true;
    s.doc.RefreshToolbarHotSpots();
    EXPECT_EQ(s.doc.screen.attrAt(11, 0), 't');
    EXPECT_EQ(s.doc.screen.attrAt(20, 5), '0');
    // A repeated refresh must not shift an attribute again.
    s.doc.RefreshToolbarHotSpots();
    EXPECT_EQ(s.doc.screen.attrAt(20, 5), '0');
}

TEST(DocumentPointers, SettersReturnThePreviousDocument)
{
    CHalvaneDoc doc;
    QObject map;
    EXPECT_EQ(doc.SetMapDoc(&map), nullptr);
    EXPECT_EQ(doc.SetMapDoc(nullptr), &map);
    EXPECT_FALSE(doc.connection());
    EXPECT_EQ(doc.GetInstanceKey(), 2003);
}

} // namespace
