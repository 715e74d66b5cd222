/*
 * Checks ListColumns, which holds the columns' titles, widths, alignments, icons and sort
 * indicator, together with the order in which they are shown. Logical and visual translate between
 * a column and its place in that order and must stay each other's inverse after a move. An index
 * out of range changes nothing and reads as an empty value, 0 or -1. A new count resets the
 * columns and keeps the sort indicator only if its column still exists.
 */
#include <gtest/gtest.h>

#include "ListColumns.h"

namespace {

ListColumns ThreeColumns()
{
    ListColumns columns;
    columns.setCount(3);
    columns.setWidth(0, 50);
    columns.setWidth(1, 60);
    columns.setWidth(2, 70);
    return columns;
}

// Reads the order place by place through logical, so that it can be compared with the list that
// order returns.
QList<int> Shown(const ListColumns& columns)
{
    QList<int> shown;
    for (int v = 0; v < columns.count(); ++v)
        shown << columns.logical(v);
    return shown;
}

TEST(ListColumns, MovesKeepLogicalAndVisualIndexesInStep)
{
    // From and to are places in the shown order. A move takes the column out and puts it in again:
    // 0 to 2 gives 1 2 0, where a swap would give 2 1 0.
    const struct
    {
        int from;
        int to;
        bool moved;
        QList<int> shown;
    } cases[] = {
        {0, 2, true, {1, 2, 0}},
        {2, 0, true, {2, 0, 1}},
        {1, 1, false, {0, 1, 2}},
        {-1, 0, false, {0, 1, 2}},
        {0, 3, false, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        ListColumns columns = ThreeColumns();
        EXPECT_EQ(columns.move(c.from, c.to), c.moved);
        EXPECT_EQ(Shown(columns), c.shown);
        EXPECT_EQ(columns.order(), c.shown);
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(columns.visual(columns.logical(v)), v);
    }
    const ListColumns columns = ThreeColumns();
    EXPECT_EQ(columns.logical(3), -1);
    EXPECT_EQ(columns.visual(7), -1);
}

TEST(ListColumns, WidthsAreNeverNegativeAndReportAChange)
{
    ListColumns columns = ThreeColumns();
    EXPECT_FALSE(columns.setWidth(1, 60)); // unchanged
    // The width becomes 0, which differs from 60, so a change is reported. The -9 below also
    // becomes 0 and therefore changes nothing.
    EXPECT_TRUE(columns.setWidth(1, -5));
    EXPECT_EQ(columns.width(1), 0);
    EXPECT_FALSE(columns.setWidth(1, -9)); // still 0
    EXPECT_FALSE(columns.setWidth(3, 10));
    EXPECT_EQ(columns.width(3), 0);
    // 50 + 0 + 70, since the width for column 3 was refused.
    EXPECT_EQ(columns.totalWidth(), 120);
}

TEST(ListColumns, OutOfRangeColumnsReadAsEmptyAndTakeNothing)
{
    ListColumns columns = ThreeColumns();
    EXPECT_TRUE(columns.setTitle(2, "Dose", Qt::AlignRight));
    EXPECT_EQ(columns.title(2), "Dose");
    EXPECT_TRUE(columns.alignment(2) == Qt::AlignRight);
    EXPECT_FALSE(columns.setTitle(3, "None", Qt::AlignRight));
    EXPECT_FALSE(columns.setTitle(-1, "None", Qt::AlignRight));
    EXPECT_EQ(columns.title(3), QString());
    EXPECT_TRUE(columns.alignment(-1) == Qt::AlignLeft);
    EXPECT_FALSE(columns.setIcon(3, QIcon()));
    EXPECT_TRUE(columns.icon(3).isNull());
}

TEST(ListColumns, ANewCountStartsOverAndDropsALostSortIndicator)
{
    ListColumns columns = ThreeColumns();
    columns.setTitle(0, "Name", Qt::AlignLeft);
    columns.move(0, 2);
    // Column 1 still exists after the cut to two columns and keeps its indicator, but is gone
    // after the cut to one.
    columns.setSortIndicator(1, -1);
    // Columns that remain lose their title, width and place too, so a caller has to set them up
    // again after each new count.
    columns.setCount(2);
    EXPECT_EQ(Shown(columns), (QList<int>{0, 1}));
    EXPECT_EQ(columns.title(0), QString());
    EXPECT_EQ(columns.totalWidth(), 0);
    EXPECT_EQ(columns.sortColumn(), 1); // still there
    columns.setSortIndicator(1, 1);
    columns.setCount(1);
    EXPECT_EQ(columns.sortColumn(), -1);
    // A negative count is taken as 0.
    columns.setCount(-4);
    EXPECT_EQ(columns.count(), 0);
}

TEST(ListColumns, NoDirectionMeansNoIndicator)
{
    ListColumns columns = ThreeColumns();
    columns.setSortIndicator(2, 1);
    EXPECT_EQ(columns.sortColumn(), 2);
    EXPECT_EQ(columns.sortDirection(), 1);
    // Direction 0 clears the column as well, so a sort column is not left without a direction.
    columns.setSortIndicator(2, 0);
    EXPECT_EQ(columns.sortColumn(), -1);
    EXPECT_EQ(columns.sortDirection(), 0);
}

} // namespace
