#pragma once

#include <array>

#include "MapRect.h"

// The nine handles of a selected rectangle object, by number: 0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right, 6 bottom,
// 7 left, 8 body (move).
inline constexpr int kHandleCount = 9;
inline constexpr int kMoveHandle = 8;

// The handle squares (5 x 5, outside the rectangle) and the body, as a
// rectangle object builds its handle regions; an empty
// rectangle for a handle not shown. The numbers follow the stored
// coordinates, so an inverted rectangle shows its handles mirrored.
std::array<MapRect, kHandleCount> HandleSquares(const MapRect& rect, bool fixedWidth,
                                                bool fixedHeight);
// The first handle, in number order, holding the point; -1 when none.
int HitTestHandleSquares(const std::array<MapRect, kHandleCount>& squares, int x, int y);
// The edge bits (1 top, 2 right, 4 bottom, 8 left) a handle moves.
int RectHandleEdges(int handle);
// The tracker cursor of a handle.
int RectHandleCursor(int handle);
