#pragma once

#include <QRect>
#include <algorithm>
#include <cstdint>
#include <limits>

// A rectangle as maps store it: left, top, right, bottom, with right and
// bottom outside the rectangle; it may be stored inverted.
struct MapRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const MapRect&) const = default;

    MapRect Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // Extents as 64-bit values: stored coordinates may be anything.
    std::int64_t Width() const { return std::int64_t(right) - left; }
    std::int64_t Height() const { return std::int64_t(bottom) - top; }

    MapRect Inflated(std::int64_t dx, std::int64_t dy) const
    {
        return {Clamp(left - dx), Clamp(top - dy), Clamp(right + dx), Clamp(bottom + dy)};
    }
    MapRect Offset(std::int64_t dx, std::int64_t dy) const
    {
        return {Clamp(left + dx), Clamp(top + dy), Clamp(right + dx), Clamp(bottom + dy)};
    }
    bool Contains(int x, int y) const
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
    // Qt's rectangle of the same pixels (of the normalised form), within
    // the range Qt's geometry can compute with.
    QRect ToQRect() const
    {
        const MapRect n = Normalized();
        const int l = QtCoord(n.left), t = QtCoord(n.top);
        return QRect(l, t, QtCoord(n.right) - l, QtCoord(n.bottom) - t);
    }
    static constexpr int kQtCoordLimit = 1 << 28;
    static int QtCoord(std::int64_t v)
    {
        return int(std::clamp<std::int64_t>(v, -kQtCoordLimit, kQtCoordLimit));
    }
    static MapRect FromQRect(const QRect& r)
    {
        return {r.left(), r.top(), Clamp(std::int64_t(r.left()) + r.width()),
                Clamp(std::int64_t(r.top()) + r.height())};
    }

    static int Clamp(std::int64_t v)
    {
        return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
    }
    // A floating-point result truncated toward zero, kept within int.
    static int Trunc(double v)
    {
        if (!(v == v))
            return 0;
        if (v >= double(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (v <= double(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return int(v);
    }
};
