#pragma once

#include <array>

#include "MapRect.h"

class CLvObject;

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

// The handles a selected object shows, hits and drags by: a rectangle
// object's nine (the body moves it, the other eight are drawn), or a line's
// three squares of its weight + 5 around its first end point, its second
// and its midpoint (handle 2 moves it; all three are drawn).
struct SelectionHandles
{
    std::array<MapRect, kHandleCount> squares{};
    int moveHandle = kMoveHandle;
    int drawn = kMoveHandle;
};
SelectionHandles HandlesOf(const CLvObject& object);
// The edge bits a handle of the object moves, for grid snapping.
int HandleEdgesOf(const CLvObject& object, int handle);
// The cursor over a handle of the object.
int HandleCursorOf(const CLvObject& object, int handle);
