#include "HandleGeometry.h"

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
    for (int i = 0; i < kHandleCount; ++i)
        if (squares[size_t(i)].Contains(x, y))
            return i;
    return -1;
}

int RectHandleEdges(int handle)
{
    static constexpr int kEdges[kHandleCount] = {9, 3, 6, 12, 1, 2, 4, 8, 15};
    return handle >= 0 && handle < kHandleCount ? kEdges[handle] : 0;
}

int RectHandleCursor(int handle)
{
    static constexpr int kCursors[kHandleCount] = {30983, 30984, 30983, 30984, 30985,
                                                   30986, 30985, 30986, 30987};
    return handle >= 0 && handle < kHandleCount ? kCursors[handle] : 0;
}
