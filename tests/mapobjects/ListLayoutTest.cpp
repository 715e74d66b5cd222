/*
 * Checks the pixel arithmetic of a list view without opening a window. A fixture holds three
 * columns and a state; a test alters these, takes a layout from them and compares its rectangles,
 * hits and widths with numbers worked out by hand. Unscrolled, the columns start at x 2, 52 and
 * 112.
 */
#include <gtest/gtest.h>

#include "ListColumns.h"
#include "ListLayout.h"

namespace {

// A 200 x 100 window with a 2-pixel frame, a 20-pixel header, 10-pixel
// rows and columns 50, 60 and 70 wide.
struct Fixture
{
    ListColumns columns;
    ListLayout::State state;
    Fixture()
    {
        columns.setCount(3);
        columns.setWidth(0, 50);
        columns.setWidth(1, 60);
        columns.setWidth(2, 70);
        state.window = QRect(0, 0, 200, 100);
        state.metrics = {2, 20, 10};
    }
    // Builds a new layout from the columns and state as they stand at the call, so a test changes
    // them first.
    ListLayout layout() const { return ListLayout(columns, state); }
};

TEST(ListLayout, RowAreaLeavesRoomForFrameHeaderAndBars)
{
    const struct
    {
        bool header;
        QSize bars;
        QRect rows;
        int fit;
    } cases[] = {
        {true, {0, 0}, QRect(2, 22, 196, 76), 7},
        {false, {0, 0}, QRect(2, 2, 196, 96), 9},
        {true, {16, 16}, QRect(2, 22, 180, 60), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.height());
        Fixture f;
        f.state.headerShown = c.header;
        f.state.scrollBars = c.bars;
        const ListLayout layout = f.layout();
        EXPECT_EQ(layout.rowArea(), c.rows);
        // Scroll bars do not shrink the content area: it stays 196 by 76 where 16-pixel bars cut
        // the rows to 180 by 60.
        EXPECT_EQ(layout.contentArea(), c.header ? QRect(2, 22, 196, 76) : QRect(2, 2, 196, 96));
        EXPECT_EQ(layout.rowsThatFit(), c.fit);
        EXPECT_EQ(layout.inHeader({10, 5}), c.header);
    }
}

TEST(ListLayout, ColumnsFollowTheShownOrderAndTheScrolling)
{
    Fixture f;
    f.columns.move(2, 0); // shown: 2, 0, 1
    f.state.left = 30;
    const ListLayout layout = f.layout();
    // Widths 70, 50 and 60 run from 2 - 30 = -28, so the next columns start at 42 and 92 and the
    // last ends before 152.
    const struct
    {
        int column;
        int left;
    } lefts[] = {{2, -28}, {0, 42}, {1, 92}};
    for (const auto& c : lefts)
        EXPECT_EQ(layout.columnLeft(c.column), c.left) << c.column;
    const struct
    {
        int x;
        int column;
        int section;
    } hits[] = {{-29, -1, -1}, {-28, 2, 0}, {41, 2, 0}, {42, 0, 1}, {151, 1, 2}, {152, -1, -1}};
    for (const auto& c : hits) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(layout.columnAt(c.x), c.column);
        EXPECT_EQ(layout.sectionAt(c.x), c.section);
    }
}

TEST(ListLayout, ASectionEdgeWinsWithinTheGrip)
{
    Fixture f;
    const ListLayout layout = f.layout();
    // With grip 3 the edge at 52 catches 49 to 55 and names the section on its left, even from
    // inside the next one.
    const struct
    {
        int x;
        int section;
        bool edge;
    } cases[] = {{48, 0, false}, {49, 0, true}, {55, 0, true}, {56, 1, false}, {112, 1, true}, {300, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Starts true, so the cases expecting false, x 300 included, need the call to write it.
        bool edge = true;
        EXPECT_EQ(layout.sectionAt(c.x, &edge, 3), c.section);
        EXPECT_EQ(edge, c.edge);
    }
}

TEST(ListLayout, TheLastShownColumnStretchesToTheRightEdge)
{
    Fixture f;
    f.state.stretchLast = true;
    EXPECT_EQ(f.layout().shownWidth(2), 86); // 196 - 50 - 60
    EXPECT_EQ(f.layout().shownWidth(0), 50);
    f.columns.move(0, 2); // now column 0 is last
    EXPECT_EQ(f.layout().shownWidth(0), 66);
    EXPECT_EQ(f.layout().shownWidth(2), 70);
    f.columns.setWidth(0, 150); // wider than the rest: keeps its width
    EXPECT_EQ(f.layout().shownWidth(0), 150);
}

TEST(ListLayout, RowsAndCellsCountFromTheTopRowShown)
{
    Fixture f;
    f.state.topRow = 5;
    const ListLayout layout = f.layout();
    // y 41 lies (41 - 22) / 10 = 1 row below top row 5: row 6, which needs a count above 6.
    const struct
    {
        QPoint point;
        int rowCount;
        int row;
    } cases[] = {
        {{10, 22}, 20, 5}, {{10, 41}, 20, 6}, {{10, 41}, 6, -1}, {{10, 21}, 20, -1}, {{199, 30}, 20, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y() << " of " << c.rowCount);
        EXPECT_EQ(layout.rowAt(c.point, c.rowCount), c.row);
    }
    EXPECT_EQ(layout.cellRect(6, 1, false), QRect(52, 32, 60, 10));
    EXPECT_EQ(layout.cellRect(6, 1, true), QRect(52, 32, 59, 9));
    EXPECT_EQ(layout.cellRect(0, 0, false), QRect(2, -28, 50, 10)); // scrolled out of sight
}

} // namespace
