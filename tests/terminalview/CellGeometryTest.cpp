#include "CellGeometry.h"

#include <gtest/gtest.h>

namespace {

// 80 x 25 cells of 9 x 17 in a view 160 pixels wider than the grid.
CellGeometry Wide(bool labelLine, bool labelHitsByViewWidth = true)
{
    return {80, 25, 9, 17, 80 * 9 + 160, labelLine, labelHitsByViewWidth};
}

} // namespace

TEST(CellGeometry, CellsAndPixelsMapBothWays)
{
    struct Case
    {
        const char* name;
        CellGeometry g;
        int col, row;
        QPoint pixel;
    };
    const Case cases[] = {
        {"the grid is centred", Wide(false), 0, 0, {80, 0}},
        {"a cell inside the grid", Wide(false), 10, 3, {80 + 90, 51}},
        {"the label line spans the view", Wide(true), 40, 0, {(80 * 9 + 160) / 2, 0}},
        {"rows below the label line are the grid's", Wide(true), 40, 1, {80 + 360, 17}},
        {"no margin in a narrow view", {80, 25, 9, 17, 300, false, true}, 5, 2, {45, 34}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.g.CellToPixel(c.col, c.row), c.pixel) << c.name;
        int col = -1, row = -1;
        c.g.PixelToCell(c.pixel.x(), c.pixel.y(), col, row);
        EXPECT_EQ(QPoint(col, row), QPoint(c.col, c.row)) << c.name;
    }
}

TEST(CellGeometry, LabelLinePixelsFindGridColumnsWhilePainting)
{
    int col = -1, row = -1;
    const int x = 80 + 10 * 9; // the grid's column 10
    Wide(true).PixelToCell(x, 2, col, row);
    EXPECT_EQ(col, 15);
    Wide(true, false).PixelToCell(x, 2, col, row);
    EXPECT_EQ(col, 10);
}

TEST(CellGeometry, RectanglesTakeWholeCells)
{
    const CellGeometry g = Wide(false);
    const QRect pixels = g.CellRectToPixels({2, 3, 5, 6});
    EXPECT_EQ(pixels, QRect(QPoint(80 + 18, 51), QPoint(80 + 45 - 1, 102 - 1)));
    // Its last pixel lies in the last cell, the pixel after it in the next.
    int col = -1, row = -1;
    g.PixelToCell(pixels.right(), pixels.bottom(), col, row);
    EXPECT_EQ(QPoint(col, row), QPoint(4, 5));
    g.PixelToCell(pixels.right() + 1, pixels.bottom() + 1, col, row);
    EXPECT_EQ(QPoint(col, row), QPoint(5, 6));
    // The label line's cells are wider than the grid's.
    const QRect label = Wide(true).CellRectToPixels({0, 0, 80, 1});
    EXPECT_EQ(label.width(), 80 * 9 + 160);
}
