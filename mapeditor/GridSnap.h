#pragma once

#include <QSize>

#include "MapRect.h"

// Edge bits of a rectangle that snapping may move.
enum EdgeBits : int
{
    kEdgeTop = 1,
    kEdgeRight = 2,
    kEdgeBottom = 4,
    kEdgeLeft = 8,
    kEdgeAll = 15,
};

// The editing view's grid settings, in the order the options dialog and the
// profile keep them.
struct GridOptions
{
    int showGrid = 0;
    int markEvery = 25;
    int snapToGrid = 0;
    int snapPixels = 4;
    int centerGrid = 0;
    int gridOption = 1; // 0 over the objects, 1 under them
};

// Grid placement and the snapping rule the tracking calls for every mouse
// position of a drag.
class GridSnapper
{
public:
    GridOptions options;
    // Client area size (for the centred grid) and the view's centring
    // offset (the amount the window is wider/taller than the map).
    QSize clientSize;
    QPoint centeringOffset;

    // (0, 0) unless the grid is centred in the window.
    QPoint GridOffset() const;
    // Signed distance moving the coordinate of one axis (0 x, 1 y) onto a
    // grid line.
    int GridSnapDelta(int coordinate, int axis) const;
    // Moves the chosen edges in place; true when the rectangle changed.
    bool SnapRectToGrid(MapRect& rect, int edges) const;
};
