/*
 * Draws, hit-tests and outlines a line whose two end points are the corners of rect. The outline
 * has two forms: a box for a horizontal or vertical line and a four-cornered band for a slanted
 * one. MakeBorderRegion and GetBoundsRect both ask IsStraight first and then call the matching
 * helper, so bounds and regions rest on the same geometry.
 */
#include "LvLine.h"

#include "MapDistances.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kOutlineLimit = 1 << 15;

} // namespace

CLvLine::CLvLine()
{
    kindText = "line";
    weight = 1;
    securityexempt = 1;
    handleCount = 3;
    for (int i = 0; i < 3; ++i)
        handles[i].cursorId = kTrackMoveCursor;
}

void CLvLine::SerializeData(Archive& ar)
{
    CLvObject::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring())
        ar.WriteInt(kLvLineVersion);
    else
        ar.ReadInt();
    ar.CloseBlock(block);
}

void CLvLine::Draw(MapDC& dc)
{
    if (drawSuspended)
        return;
    QPainter& p = dc.painter;
    p.save();
    // A negative weight becomes 0, which QPen draws as a one-pixel line.
    p.setPen(QPen(ToQColor(color), std::max(weight, 0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(rect.left, rect.top, rect.right, rect.bottom);
    p.restore();
}

int CLvLine::HitTest(int x, int y)
{
    return SegmentDistance(rect.left, rect.top, rect.right, rect.bottom, x, y);
}

bool CLvLine::IsStraight(const MapRect& r)
{
    return r.left == r.right || r.top == r.bottom;
}

MapRect CLvLine::StraightBox(const MapRect& r, int w)
{
    return r.Normalized().Inflated(w, w);
}

// Needs a slanted line, since a horizontal one would divide by zero here. From (0,0) to (10,10)
// with w = 6, g is -1, h is 0, k is 20 and d is 4, giving the corners (4,-4), (14,6), (6,14) and
// (-4,4).
QPolygon CLvLine::OutlinePolygon(const MapRect& r, int w)
{
    const double x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
    // The perpendicular through each end point: slope g, intercepts h and k.
    const double g = -1.0 / ((y2 - y1) / (x2 - x1));
    const double h = y1 - g * x1;
    const double k = y2 - g * x2;
    // Polygon regions cost a scan line per pixel of height: corners are kept
    // within a range far beyond any map.
    auto T = [](double v) { return std::clamp(MapRect::Trunc(v), -kOutlineLimit, kOutlineLimit); };
    // At least 1, so that a thin line still has a band with some area.
    auto halfWidth = [w](double s) { return std::max(1, MapRect::Trunc(w / std::sqrt(s * s + 1))); };
    QPolygon polygon;
    // Steps along the axis in which the perpendicular runs faster, so that one pixel of d moves
    // the other coordinate by at most one.
    if (std::abs(g) > 1) {
        const int d = halfWidth(double(MapRect::Trunc((y1 + 1 - h) / g)) - x1);
        polygon << QPoint(T((y1 + d - h) / g), T(y1 + d)) << QPoint(T((y2 + d - k) / g), T(y2 + d))
                << QPoint(T((y2 - d - k) / g), T(y2 - d)) << QPoint(T((y1 - d - h) / g), T(y1 - d));
    } else {
        const int d = halfWidth(double(MapRect::Trunc(h + g * (x1 + 1))) - y1);
        polygon << QPoint(T(x1 + d), T(g * (x1 + d) + h)) << QPoint(T(x2 + d), T(g * (x2 + d) + k))
                << QPoint(T(x2 - d), T(g * (x2 - d) + k)) << QPoint(T(x1 - d), T(g * (x1 - d) + h));
    }
    return polygon;
}

void CLvLine::MakeBorderRegion(QRegion& region, const MapRect& r, int w)
{
    if (IsStraight(r))
        region = QRegion(StraightBox(r, w).ToQRect());
    else
        region = QRegion(OutlinePolygon(r, w), Qt::OddEvenFill);
}

// The box of the outline at weight + 5, from its corners.
void CLvLine::GetBoundsRect(MapRect& out)
{
    // Added in 64 bits, so that a huge weight is clamped and does not overflow.
    const int w = MapRect::Clamp(std::int64_t(weight) + 5);
    if (IsStraight(rect)) {
        out = StraightBox(rect, w);
        return;
    }
    const QRect box = OutlinePolygon(rect, w).boundingRect();
    out = {box.left(), box.top(), box.right(), box.bottom()};
}

// Handles 0 and 2 both move the first end point, and handle 1 the second. Other handles leave both
// pointers null.
void CLvLine::GetModifyPointers(int handle, int** x, int** y)
{
    *x = *y = nullptr;
    if (handle == 0 || handle == 2) {
        *x = &rect.left;
        *y = &rect.top;
    } else if (handle == 1) {
        *x = &rect.right;
        *y = &rect.bottom;
    }
}
