#pragma once

#include "CellRect.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the terminal view's cells lie in its pixels: a grid of columns x
// rows cells of one size, centred across the view's width; in label-line
// mode row 0 spans the whole width instead. A value taken from the view as
// it is now.
struct CellGeometry
{
    int columns = 80;
    int rows = 25;
    int cellWidth = 9;
    int cellHeight = 17;
    int viewWidth = 0;
    bool labelLine = false;
    // A pixel of row 0 of the label line finds its column over the whole
    // width (false while painting: then the grid's columns count).
    bool labelHitsByViewWidth = true;

    QSize gridSize() const;
    // The margin left of the grid when the view is wider than it.
    int gridOffset() const;
    QPoint CellToPixel(int col, int row) const;
    void PixelToCell(int x, int y, int& col, int& row) const;
    QRect CellRectToPixels(const CellRect& rect) const;
    // A pixel rectangle moved to whole cells: each edge to the nearest cell
    // border (a move under half a cell stays where it was); with grow the
    // rectangle takes in every cell it touches.
    QRect SnapRectToCells(const QRect& rect, bool grow) const;
};
