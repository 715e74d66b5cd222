/*
 * Works out bounds, handle hits and corners of an object, and moves and scales its rectangle and
 * font size. Scaling with keep set stores the result as the design state; later scaling without
 * keep starts again from there. ScaleToResolution raises designSaved for both, so ScaleFontSize
 * goes back to a kept font size only once a rectangle has been kept too.
 */
#include "LvObject.h"

#include "ObjectColors.h"

#include <cmath>

// Distances, bounds, handles, moving and scaling of map objects.

void CLvObject::GetBoundsRect(MapRect& out)
{
    QRegion region;
    MakeBorderRegion(region, rect, MapRect::Clamp(std::int64_t(weight) + 5));
    out = MapRect::FromQRect(region.boundingRect());
}

int CLvObject::HitTestHandles(int x, int y)
{
    for (int i = 0; i < handleCount && i < 9; ++i)
        if (handles[i].region.contains(QPoint(x, y)))
            return i;
    return -1;
}

QPoint CLvObject::GetCorner(bool bottomRight) const
{
    const MapRect n = rect.Normalized();
    return bottomRight ? QPoint(n.right, n.bottom) : QPoint(n.left, n.top);
}

void CLvObject::Offset(int dx, int dy)
{
    rect = rect.Offset(dx, dy);
    // The value -1 marks an axis without a neighbour. Only left and top are coordinates; right and
    // bottom hold gaps, which a move leaves alone.
    if (neighbor.left != -1)
        neighbor.left = MapRect::Clamp(std::int64_t(neighbor.left) + dx);
    if (neighbor.top != -1)
        neighbor.top = MapRect::Clamp(std::int64_t(neighbor.top) + dy);
}

void CLvObject::MatchPaletteColors(const QList<ColorRef>& palette)
{
    color = MatchPaletteColor(color, palette);
}

namespace {

int scaled(int value, int from, int to)
{
    return MapRect::Trunc(double(value) * double(to) / double(from));
}

} // namespace

// A zero resolution has no scale; the object then keeps its size.
void CLvObject::ScaleFontSize(int fromX, int fromY, int toX, int toY, int keep)
{
    // Starting from the design size keeps truncation from adding up: 13 halved gives 6, and a
    // return to full size gives 13, not 12.
    if (!keep && designSaved) {
        logFont.width = designFontWidth;
        logFont.height = designFontHeight;
    }
    if (fromX != 0 && fromY != 0 && (fromX != toX || fromY != toY)) {
        logFont.width = scaled(logFont.width, fromX, toX);
        logFont.height = scaled(logFont.height, fromY, toY);
    }
    if (keep) {
        designFontWidth = logFont.width;
        designFontHeight = logFont.height;
    }
}

void CLvObject::ScaleToResolution(int fromX, int fromY, int toX, int toY, int keep)
{
    if (!keep && designSaved)
        rect = designRect;
    if (fromX != 0 && fromY != 0 && (fromX != toX || fromY != toY)) {
        const double sx = double(toX) / fromX;
        const double sy = double(toY) / fromY;
        const MapRect old = rect;
        auto scaleEdge = [](int low, int high, int newLow, int near, int gap, double s) {
            // An empty extent stays empty; the formula below would turn 10 to 10 at scale 2 into
            // 20 to 19.
            if (high == low)
                return newLow;
            // The last covered pixel is scaled, not the exclusive edge: 21 at scale 2 becomes 20 *
            // 2 + 1 = 41.
            if (near == -1)
                return MapRect::Clamp(std::int64_t(MapRect::Trunc((double(high) - 1) * s)) + 1);
            // The neighbour's coordinate is scaled but the gap is not: near 30, gap 5 at scale 1.5
            // gives 45 - 5 + 1 = 41.
            return MapRect::Clamp(std::int64_t(MapRect::Trunc(near * s)) - gap + 1);
        };
        rect.left = MapRect::Trunc(old.left * sx);
        rect.top = MapRect::Trunc(old.top * sy);
        rect.right = scaleEdge(old.left, old.right, rect.left, neighbor.left, neighbor.right, sx);
        rect.bottom = scaleEdge(old.top, old.bottom, rect.top, neighbor.top, neighbor.bottom, sy);
        AfterRectScaled(old);
    }
    Rescale(fromX, fromY, toX, toY);
    if (keep) {
        designRect = rect;
        designSaved = 1;
    }
}
