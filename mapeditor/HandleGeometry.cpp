/*
 * Answers where an object's handles lie, which edges each one moves and which cursor it shows.
 * Lines take their own branch with three handles; other objects share the nine-handle rectangle
 * tables. The handle number is the common key: the index a hit test returns is what the edge and
 * cursor functions take, so the order of the squares and tables must agree.
 */
#include "HandleGeometry.h"

#include "LvLine.h"
#include "LvRect.h"

std::array<MapRect, kHandleCount> HandleSquares(const MapRect& rect, bool fixedWidth,
                                                bool fixedHeight)
{
    // The rectangle object's own handle regions are the one geometry.
    CLvRect probe;
    probe.rect = rect;
    probe.fixedWidth = fixedWidth;
    probe.fixedHeight = fixedHeight;
    probe.BuildHandleRegions(1);
    std::array<MapRect, kHandleCount> s{};
    for (int i = 0; i < kHandleCount; ++i)
        if (!probe.handles[i].region.isEmpty())
            s[size_t(i)] = MapRect::FromQRect(probe.handles[i].region.boundingRect());
    return s;
}

int HitTestHandleSquares(const std::array<MapRect, kHandleCount>& squares, int x, int y)
{
    // The lowest number wins, so a corner or side square is hit before the body, number 8, where
    // they overlap.
    for (int i = 0; i < kHandleCount; ++i)
        if (squares[size_t(i)].Contains(x, y))
            return i;
    return -1;
}

int RectHandleEdges(int handle)
{
    // Sums of edge bits: handle 0 has 9, which is top 1 plus left 8. A handle out of range moves
    // no edge.
    static constexpr int kEdges[kHandleCount] = {9, 3, 6, 12, 1, 2, 4, 8, 15};
    return handle >= 0 && handle < kHandleCount ? kEdges[handle] : 0;
}

int RectHandleCursor(int handle)
{
    static constexpr int kCursors[kHandleCount] = {30983, 30984, 30983, 30984, 30985,
                                                   30986, 30985, 30986, 30987};
    return handle >= 0 && handle < kHandleCount ? kCursors[handle] : 0;
}

namespace {

constexpr int kLineMoveHandle = 2;

bool IsLine(const CLvObject& object)
{
    return dynamic_cast<const CLvLine*>(&object) != nullptr;
}

MapRect SquareAround(int x, int y, int size)
{
    // An odd size puts the extra pixel on the far side: size 5 around 10 runs from 8 to 13.
    const int d = size / 2;
    return {x - d, y - d, x - d + size, y - d + size};
}

} // namespace

SelectionHandles HandlesOf(const CLvObject& object)
{
    SelectionHandles h;
    if (IsLine(object)) {
        const MapRect& ends = object.rect;
        const int size = object.weight + 5;
        h.squares[0] = SquareAround(ends.left, ends.top, size);
        h.squares[1] = SquareAround(ends.right, ends.bottom, size);
        h.squares[2] = SquareAround((ends.left + ends.right) / 2, (ends.top + ends.bottom) / 2, size);
        h.drawn = 3;
        h.moveHandle = kLineMoveHandle;
        return h;
    }
    // An object that is not a CLvRect counts as fixed in neither direction.
    const auto* rect = dynamic_cast<const CLvRect*>(&object);
    h.squares = HandleSquares(object.rect, rect && rect->fixedWidth, rect && rect->fixedHeight);
    return h;
}

int HandleEdgesOf(const CLvObject& object, int handle)
{
    if (!IsLine(object))
        return RectHandleEdges(handle);
    // Handle 0 moves the stored left and top, handle 1 the right and bottom, and the midpoint all
    // four.
    static constexpr int kLineEdges[] = {9, 6, 15};
    return handle >= 0 && handle <= kLineMoveHandle ? kLineEdges[handle] : 0;
}

int HandleCursorOf(const CLvObject& object, int handle)
{
    if (!IsLine(object))
        return RectHandleCursor(handle);
    return handle >= 0 && handle <= kLineMoveHandle ? RectHandleCursor(kMoveHandle) : 0;
}
