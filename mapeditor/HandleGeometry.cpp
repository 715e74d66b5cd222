#include "HandleGeometry.h"

#include <utility>

std::array<MapRect, kHandleCount> HandleSquares(const MapRect& rect, bool fixedWidth,
                                                bool fixedHeight)
{
    const MapRect n = rect.Normalized();
    const long long w = n.Width(), h = n.Height();
    const int d = MapRect::Clamp((w + 5) / 2), e = MapRect::Clamp((h + 5) / 2);
    auto square = [](long long x, long long y) {
        return MapRect{MapRect::Clamp(x), MapRect::Clamp(y), MapRect::Clamp(x + 5),
                       MapRect::Clamp(y + 5)};
    };
    // By screen position: corners, then top, right, bottom, left.
    std::array<MapRect, kHandleCount> s{};
    if (!fixedWidth && !fixedHeight) {
        s[0] = square(n.left - 5LL, n.top - 5LL);
        s[1] = square(n.right, n.top - 5LL);
        s[2] = square(n.right, n.bottom);
        s[3] = square(n.left - 5LL, n.bottom);
    }
    if (!fixedHeight) {
        s[4] = square(n.left - 5LL + d, n.top - 5LL);
        s[6] = square(n.left - 5LL + d, n.bottom);
    }
    if (!fixedWidth) {
        s[7] = square(n.left - 5LL, n.top - 5LL + e);
        s[5] = square(n.right, n.top - 5LL + e);
    }
    s[kMoveHandle] = n;
    if (rect.right < rect.left) {
        std::swap(s[0], s[1]);
        std::swap(s[2], s[3]);
        std::swap(s[5], s[7]);
    }
    if (rect.bottom < rect.top) {
        std::swap(s[0], s[3]);
        std::swap(s[1], s[2]);
        std::swap(s[4], s[6]);
    }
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
