/*
 * Converts between cells and pixels for drawing, hit tests and snapping. The grid is centred by
 * gridOffset, which is added on the way to pixels and subtracted on the way back; the label line
 * bypasses it and divides the view's width.
 */
#include "CellGeometry.h"

#include <algorithm>

QSize CellGeometry::gridSize() const
{
    return {columns * cellWidth, rows * cellHeight};
}

int CellGeometry::gridOffset() const
{
    return std::max(0, (viewWidth - gridSize().width()) / 2);
}

QPoint CellGeometry::CellToPixel(int col, int row) const
{
    const QSize grid = gridSize();
    // Label columns can differ by a pixel: at width 1000 and 80 columns, columns 1 and 2 start at
    // 12 and 25.
    if (labelLine && row == 0)
        return {viewWidth * col / columns, 0};
    return {grid.width() * col / columns + gridOffset(), grid.height() * row / rows};
}

// The result is not clamped: points outside the grid can give negative cells or cells past the
// end. A missing size gives 0 instead of a division by zero.
void CellGeometry::PixelToCell(int x, int y, int& col, int& row) const
{
    const QSize grid = gridSize();
    row = grid.height() > 0 ? y * rows / grid.height() : 0;
    if (labelLine && row == 0 && labelHitsByViewWidth)
        col = viewWidth > 0 ? columns * x / viewWidth : 0;
    else
        col = grid.width() > 0 ? columns * (x - gridOffset()) / grid.width() : 0;
}

QRect CellGeometry::CellRectToPixels(const CellRect& rect) const
{
    // Columns by the geometry of the top row (the label line spans the
    // whole width).
    const QPoint topLeft = CellToPixel(rect.left, rect.top);
    // right and bottom of the cell rectangle are exclusive, while QRect corners are inclusive,
    // hence the minus one.
    const int right = CellToPixel(rect.right, rect.top).x();
    const int bottom = CellToPixel(rect.left, rect.bottom).y();
    return QRect(topLeft, QPoint(right - 1, bottom - 1));
}

QRect CellGeometry::SnapRectToCells(const QRect& rect, bool grow) const
{
    const QRect r = rect.normalized();
    const int offset = gridOffset();
    const int w = std::max(cellWidth, 1);
    const int h = std::max(cellHeight, 1);
    // With cells of 9 pixels, an edge at 13 snaps to 9 and one at 14 to 18. With grow, pixels 10
    // to 19 become 9 to 26.
    const auto nearest = [](int pixels, int cell) { return (pixels + cell / 2) / cell; };
    const auto down = [](int pixels, int cell) { return pixels / cell; };
    const auto up = [](int pixels, int cell) { return (pixels + cell - 1) / cell; };
    const int left = grow ? down(r.left() - offset, w) : nearest(r.left() - offset, w);
    const int top = grow ? down(r.top(), h) : nearest(r.top(), h);
    const int right = grow ? up(r.right() + 1 - offset, w) : nearest(r.right() + 1 - offset, w);
    const int bottom = grow ? up(r.bottom() + 1, h) : nearest(r.bottom() + 1, h);
    return QRect(QPoint(left * w + offset, top * h), QPoint(right * w + offset - 1, bottom * h - 1));
}
