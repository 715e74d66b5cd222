// Printable bytes written as one run, and the row operations that move and
// mark whole rows: the edges where a run must hand over to the byte path
// and what the changed-rows mask reports.
#include "TerminalFakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// ESC = row col with the row counted from the region's top (row 1 under
// the label line).
QByteArray At(int row, int col)
{
    return QByteArray("\x1b=") + char(32 + row - 1) + char(32 + col);
}

QByteArray RowText(const ScreenModel& s, int row, int from, int to)
{
    QByteArray text;
    for (int col = from; col < to; ++col)
        text += char(s.charAt(col, row));
    return text;
}

QByteArray RowAttrs(const ScreenModel& s, int row, int from, int to)
{
    QByteArray attrs;
    for (int col = from; col < to; ++col)
        attrs += char(s.attrAt(col, row));
    return attrs;
}

QByteArray ChangedCells(const ScreenModel& s, int row, int from, int to)
{
    QByteArray flags;
    for (int col = from; col < to; ++col)
        flags += s.screenChanged[ScreenModel::index(col, row)] ? '1' : '0';
    return flags;
}

struct RunCase
{
    const char* name;
    QByteArray setup; // fed before the changed flags are cleared
    QByteArray text;
    int row;
    QByteArray expectText;  // columns 0 to 15 of row
    QByteArray expectAttrs; // columns 0 to 15 of row
    QByteArray expectChanged;
    int cursorCol;
    int cursorRow;
};

class PlainRun : public testing::TestWithParam<RunCase>
{
};

TEST_P(PlainRun, WritesAsTheByteRulesDo)
{
    const RunCase& c = GetParam();
    FakeSession s;
    s.push(c.setup);
    s.doc.screen.clearChangedFlags();
    s.push(c.text);
    const ScreenModel& m = s.doc.screen;
    EXPECT_EQ(RowText(m, c.row, 0, 16), c.expectText);
    EXPECT_EQ(RowAttrs(m, c.row, 0, 16), c.expectAttrs);
    EXPECT_EQ(ChangedCells(m, c.row, 0, 16), c.expectChanged);
    EXPECT_EQ(m.cursorCol, c.cursorCol);
    EXPECT_EQ(m.cursorRow, c.cursorRow);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PlainRun,
    testing::Values(
        RunCase{"plain", {}, At(3, 2) + "HELLO", 3, "  HELLO         ", "0000000000000000",
                "0011111000000000", 7, 3},
        // An attribute cell in the way: the run stops there and the byte
        // path gives the cell the attribute before it and carries it on to
        // the region's end, marking the rows above and below (so row 2
        // from its first column through the row below).
        RunCase{"attributeCellInTheWay", At(2, 6) + "\x1bG4" + At(2, 0) + "\x1bG8", At(2, 1) + "ABCDEFGH", 2,
                QByteArray(1, '\0') + "ABCDEFGH       ", "0888888888888888", "1111111111111111", 9, 2},
        // Horizontal lines on either side of the run are marked; cells
        // further away are not.
        RunCase{"linesBesideTheRun", At(4, 3) + "\x1bH:" + At(4, 9) + "\x1bH:", At(4, 4) + "abcde", 4,
                "   \xc4" "abcde\xc4      ", "0000000000000000", "0001111111000000", 9, 4},
        // Runs longer than a word stop at the attribute cell, control byte
        // or byte with the high bit set inside them.
        RunCase{"longRunAttributeCell", At(7, 0) + "\x1bG4" + At(7, 13) + "\x1bG8",
                At(7, 1) + "ABCDEFGHIJKLMNOPQRS", 7, QByteArray(1, '\0') + "ABCDEFGHIJKLMNO",
                "0444444444444444", "1111111111111111", 20, 7},
        RunCase{"longRunControlByte", {}, At(8, 0) + "ABCDEFGHIJK\bLMNO", 8, "ABCDEFGHIJLMNO  ",
                "0000000000000000", "1111111111111100", 14, 8},
        RunCase{"longRunDeleteIsPrintable", {}, At(9, 0) + "ABCDEFGHIJ\x7fLMNO", 9,
                "ABCDEFGHIJ\x7fLMNO ", "0000000000000000", "1111111111111110", 15, 9},
        RunCase{"longRunPrivateByte", {}, At(10, 0) + "ABCDEFGHIJ\x80LMNOPQ", 10, "ABCDEFGHIJLMNOPQ",
                "0000000000000000", "1111111111111111", 16, 10},
        // In insert mode every byte pushes the row right.
        RunCase{"insertMode", At(5, 0) + "xyz", "\x1bq" + At(5, 0) + "AB", 5, "ABxyz           ",
                "0000000000000000", "1111111111111111", 2, 5},
        // The graphics table maps the run's bytes.
        RunCase{"graphicsTable", {}, At(6, 0) + "\x1bH\x02" "0:?" "\x1bH\x03" "0", 6,
                "\xc2\xc4\xb0" "0            ", "0000000000000000", "1111000000000000", 4, 6}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(PlainRunWrap, TheLastColumnWrapsAndScrollsAtTheRegionBottom)
{
    FakeSession s;
    s.push(At(24, 0) + "bottom" + At(23, 0) + "above" + At(24, 76));
    s.push("ABCDEFG");
    const ScreenModel& m = s.doc.screen;
    // "ABCD" filled the row to its last column; "EFG" went on the next line,
    // which scrolled the region up one.
    EXPECT_EQ(RowText(m, 22, 0, 5), "above");
    EXPECT_EQ(RowText(m, 23, 0, 6), "bottom");
    EXPECT_EQ(RowText(m, 23, 76, 80), "ABCD");
    EXPECT_EQ(RowText(m, 24, 0, 4), "EFG ");
    EXPECT_EQ(m.cursorCol, 3);
    EXPECT_EQ(m.cursorRow, 24);
}

class SteppedView : public FakeView
{
public:
    void cursorStepped(int col, int row) override { steps.push_back({col, row}); }
    std::vector<std::pair<int, int>> steps;
};

TEST(PlainRunSteps, TheViewSeesEveryCursorPositionOfARun)
{
    FakeSession s;
    SteppedView view;
    s.doc.setViewHooks(&view);
    s.push(At(2, 10) + "abc\r");
    const std::vector<std::pair<int, int>> expected = {{10, 2}, {11, 2}, {12, 2}, {13, 2}, {0, 2}};
    EXPECT_EQ(view.steps, expected);
}

struct RowOperation
{
    const char* name;
    std::function<void(ScreenModel&)> run;
    std::uint32_t changedRows;
};

std::uint32_t Rows(int top, int bottom)
{
    std::uint32_t mask = 0;
    for (int row = top; row <= bottom; ++row)
        mask |= std::uint32_t(1) << row;
    return mask;
}

class RowMarks : public testing::TestWithParam<RowOperation>
{
};

TEST_P(RowMarks, MarkTheRowsTheyMoveOrBlank)
{
    CHalvaneDoc doc;
    ScreenModel& m = doc.screen;
    m.regionTopRow = 1;
    m.regionBottomRow = 20;
    m.clearChangedFlags();
    EXPECT_EQ(m.changedRowMask(), 0u);
    GetParam().run(m);
    EXPECT_EQ(m.changedRowMask(), GetParam().changedRows);
    for (int row = 0; row < ScreenModel::MaxRows; ++row)
        EXPECT_EQ(m.rowChanged(row), (GetParam().changedRows >> row & 1) != 0) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RowMarks,
    testing::Values(RowOperation{"scroll", [](ScreenModel& m) { m.scrollRegionUp(); }, Rows(1, 20)},
                    RowOperation{"insertRow", [](ScreenModel& m) { m.insertRowAt(7); }, Rows(7, 20)},
                    RowOperation{"deleteRow", [](ScreenModel& m) { m.deleteRowAt(12); }, Rows(12, 20)},
                    RowOperation{"deleteBottomRow", [](ScreenModel& m) { m.deleteRowAt(20); }, Rows(20, 20)},
                    RowOperation{"rowBelowRegion", [](ScreenModel& m) { m.insertRowAt(21); }, 0},
                    RowOperation{"insertBlank", [](ScreenModel& m) { m.insertBlankAt(5, 3); }, Rows(3, 3)},
                    RowOperation{"deleteChar", [](ScreenModel& m) { m.deleteCharAt(79, 4); }, Rows(4, 4)},
                    RowOperation{"clearToRegionEnd", [](ScreenModel& m) { m.blankToRegionEnd(40, 9); },
                                 Rows(9, 20)},
                    RowOperation{"oneCell", [](ScreenModel& m) { m.markChanged(131, 24); }, Rows(24, 24)}),
    [](const testing::TestParamInfo<RowOperation>& info) { return info.param.name; });

TEST(RowMoves, WholeRowsMoveBeyondTheShownColumnsAndTheBottomKeepsItsAttribute)
{
    CHalvaneDoc doc;
    ScreenModel& m = doc.screen;
    m.regionTopRow = 1;
    m.regionBottomRow = 5;
    for (int row = 1; row <= 5; ++row) {
        m.screenChars[ScreenModel::index(0, row)] = char('a' + row);
        m.screenChars[ScreenModel::index(120, row)] = char('A' + row);
    }
    m.screenAttrs[ScreenModel::index(m.screenCols - 1, 5)] = '4';
    m.highlight = {2, 3, 6, 5};
    m.scrollRegionUp();
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(m.charAt(0, row), 'a' + row + 1) << row;
        EXPECT_EQ(m.charAt(120, row), 'A' + row + 1) << row;
    }
    EXPECT_EQ(RowText(m, 5, 0, 3), "   ");
    EXPECT_EQ(m.charAt(120, 5), ' ');
    EXPECT_EQ(RowAttrs(m, 5, 0, 3), "444");
    EXPECT_EQ(m.attrAt(131, 5), '4');
    EXPECT_EQ(m.highlight, (CellRect{2, 2, 6, 4}));
    EXPECT_EQ(m.charAt(0, 6), ' '); // below the region nothing moved

    m.insertRowAt(2);
    EXPECT_EQ(RowText(m, 2, 0, 1), " ");
    EXPECT_EQ(RowAttrs(m, 2, 0, 2), "00");
    EXPECT_EQ(m.charAt(0, 3), 'd');
    EXPECT_EQ(m.charAt(120, 5), 'F');
}

} // namespace
