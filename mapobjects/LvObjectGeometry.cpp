#include "LvObject.h"

#include <cmath>

// Distances, bounds, handles, moving and scaling of map objects.

int CLvObject::PointDistance(int x1, int y1, int x2, int y2)
{
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    return std::abs(MapRect::Trunc(std::sqrt(dx * dx + dy * dy)));
}

int CLvObject::SegmentDistance(int x1, int y1, int x2, int y2, int px, int py)
{
    if (x1 != x2 || y1 != y2) {
        const double length = MapRect::Trunc(std::sqrt((double(x2) - x1) * (double(x2) - x1)
                                                       + (double(y2) - y1) * (double(y2) - y1)));
        if (length > 0) {
            const double t = ((double(px) - x1) * (double(x2) - x1)
                              + (double(py) - y1) * (double(y2) - y1))
                / (length * length);
            if (t >= 0 && t <= 1)
                return PointDistance(px, py, MapRect::Trunc(x1 + t * (double(x2) - x1)),
                                     MapRect::Trunc(y1 + t * (double(y2) - y1)));
        }
    }
    return std::min(PointDistance(px, py, x1, y1), PointDistance(px, py, x2, y2));
}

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
    if (neighbor.left != -1)
        neighbor.left = MapRect::Clamp(std::int64_t(neighbor.left) + dx);
    if (neighbor.top != -1)
        neighbor.top = MapRect::Clamp(std::int64_t(neighbor.top) + dy);
}

ColorRef CLvObject::MatchPaletteColor(ColorRef c, const QList<ColorRef>& palette)
{
    const int r = int(c & 0xFF), g = int(c >> 8 & 0xFF), b = int(c >> 16 & 0xFF);
    qsizetype best = -1;
    long long bestDistance = 0;
    for (qsizetype i = 0; i < palette.size(); ++i) {
        const ColorRef e = palette[i];
        const long long dr = int(e & 0xFF) - r, dg = int(e >> 8 & 0xFF) - g,
                        db = int(e >> 16 & 0xFF) - b;
        const long long d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    ColorRef out = c & 0xFFFFFF;
    if (best >= 0)
        out = palette[best] & 0xFFFFFF;
    return out | 0x02000000;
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
            if (high == low)
                return newLow;
            if (near == -1)
                return MapRect::Clamp(std::int64_t(MapRect::Trunc((double(high) - 1) * s)) + 1);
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
