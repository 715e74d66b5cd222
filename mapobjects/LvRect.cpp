/*
 * Stores, paints and hit-tests a rectangle with an optional fill and border, and gives the editor
 * its resize handles. The stored rectangle may be inverted, with right less than left or bottom
 * less than top; code that needs ordered edges normalises a copy and leaves rect as it is. Handle
 * numbers tie three steps together: BuildHandleRegions places the squares, the base's
 * HitTestHandles turns a point into a number, and GetModifyPointers turns that number into the
 * coordinates to change. The regions are a snapshot, so they have to be built again after rect
 * changes.
 */
#include "LvRect.h"

#include "MapDistances.h"
#include "ObjectColors.h"
#include "ObjectXml.h"
#include "ObjectPropertyTables.h"

#include <QPainter>

CLvRect::CLvRect()
{
    kindText = "rectangle";
    bordercolor = -1;
    mouseovercolor = -1;
}

void CLvRect::SerializeData(Archive& ar)
{
    CLvObject::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        ar.WriteInt(kLvRectVersion);
        ar.WriteInt(transparent);
        ar.WriteInt(std::int32_t(bgcolor));
        ar.WriteInt(defaultbg);
    } else {
        const int version = ar.ReadInt();
        if (version >= 1) {
            transparent = ar.ReadInt();
            bgcolor = ColorRef(ar.ReadInt());
        }
        if (version >= 2) {
            defaultbg = ar.ReadInt();
            // Runs after both values are read, as it works on the pair; version 1 records keep the
            // plain bgcolor.
            ApplyNamedColor(defaultbg, bgcolor);
        }
    }
    ar.CloseBlock(block);
    // SetOption brings the border back at this width after hiding it.
    savedWeight = weight;
}

void CLvRect::DrawRectangle(MapDC& dc)
{
    bool fill = !transparent;
    bool border = weight > 0;
    // On paper, bit 1 of printoption allows the fill and bit 2 the border. The default -1 has all
    // bits set and prints both; 2 prints the border alone.
    if (dc.printing) {
        fill = fill && (printoption & 1);
        border = border && (printoption & 2);
    }
    if (!fill && !border)
        return;
    QPainter& p = dc.painter;
    p.save();
    if (fill)
        p.fillRect(rect.ToQRect(), ToQColor(bgcolor));
    if (border) {
        // The pen is centred on its path, so the path moves in by half the weight to keep the
        // stroke inside. For 0 to 100 and weight 5 it runs at 2 and 97, covering pixels 0 to 99.
        const int half = weight / 2;
        const MapRect r = rect.Inflated(-half, -half);
        QPen pen(ToQColor(color), weight, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QPoint points[] = {{r.left, r.top},
                                 {r.right - 1, r.top},
                                 {r.right - 1, r.bottom - 1},
                                 {r.left, r.bottom - 1},
                                 {r.left, r.top}};
        p.drawPolyline(points, 5);
    }
    p.restore();
}

void CLvRect::Draw(MapDC& dc)
{
    if (drawSuspended)
        return;
    DrawRectangle(dc);
}

// Yields a ring outside the rectangle: width 6 around 100 x 50 reaches 112 x 62. GetBoundsRect
// takes its bounds from this ring.
void CLvRect::MakeBorderRegion(QRegion& region, const MapRect& r, int width)
{
    const MapRect n = r.Normalized();
    region = QRegion(n.Inflated(width, width).ToQRect()).subtracted(QRegion(n.ToQRect()));
}

// Measures to the nearest side, so a point well inside is not close: in a 100 x 50 rectangle, (50,
// 20) is 20 away. FilledHitTest returns 0 there instead.
int CLvRect::EdgeDistance(int x, int y) const
{
    const MapRect& r = rect;
    return std::min({SegmentDistance(r.left, r.top, r.right, r.top, x, y),
                     SegmentDistance(r.right, r.top, r.right, r.bottom, x, y),
                     SegmentDistance(r.left, r.bottom, r.right, r.bottom, x, y),
                     SegmentDistance(r.left, r.top, r.left, r.bottom, x, y)});
}

int CLvRect::FilledHitTest(int x, int y) const
{
    return rect.Normalized().Contains(x, y) ? 0 : EdgeDistance(x, y);
}

int CLvRect::HitTest(int x, int y)
{
    return EdgeDistance(x, y);
}

// Returns pointers into rect itself, so a write through them reshapes the object at once. A side
// handle leaves the other pointer null, and the caller must check for that. Handle 8, the whole
// body, gives the same pair as the top left corner.
void CLvRect::GetModifyPointers(int handle, int** x, int** y)
{
    *x = *y = nullptr;
    switch (handle) {
    case 0:
    case 8: *x = &rect.left; *y = &rect.top; break;
    case 1: *x = &rect.right; *y = &rect.top; break;
    case 2: *x = &rect.right; *y = &rect.bottom; break;
    case 3: *x = &rect.left; *y = &rect.bottom; break;
    case 4: *y = &rect.top; break;
    case 5: *x = &rect.right; break;
    case 6: *y = &rect.bottom; break;
    case 7: *x = &rect.left; break;
    default: break;
    }
}

void CLvRect::MatchPaletteColors(const QList<ColorRef>& palette)
{
    CLvObject::MatchPaletteColors(palette);
    // A transparent rectangle does not paint bgcolor, so the stored colour is left unmatched.
    if (!transparent)
        bgcolor = MatchPaletteColor(bgcolor, palette);
}

QByteArray CLvRect::GetXmlAttributes() const
{
    QByteArray out = CLvObject::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, RectPropertyTable(), *this);
    return out;
}

// Only the first and last characters count: "21" gives option 2, value 1, and a single "1" serves
// as both. A character that is no digit reads as 0, which SetOption ignores as an option.
bool CLvRect::ParseOption(const QByteArray& text, int* option, int* value)
{
    if (text.isEmpty())
        return false;
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    *option = digit(text.front());
    *value = digit(text.back());
    return true;
}

void CLvRect::SetOption(const QByteArray& text)
{
    int option, value;
    if (!ParseOption(text, &option, &value))
        return;
    switch (option) {
    // "10" hides the border and "11" restores the saved width, or 1 when none was saved.
    case 1: weight = value ? (savedWeight ? savedWeight : 1) : 0; break;
    case 2: transparent = value; break;
    case 3: helptextoption = value; break;
    default: break;
    }
}

void CLvRect::BuildHandleRegions(int build)
{
    // Old regions go even when none are built, and a count of 0 makes HitTestHandles find nothing.
    for (Handle& h : handles)
        h.region = QRegion();
    handleCount = 0;
    if (!build)
        return;
    const MapRect n = rect.Normalized();
    // The sums are done in 64 bits and clamped in square, so edges near the integer limits do not
    // overflow.
    const std::int64_t l = n.left, t = n.top, r = n.right, b = n.bottom;
    // Side squares sit at half the size grown by 5, from the left or top.
    const std::int64_t d = (r - l + 5) / 2, e = (b - t + 5) / 2;
    auto square = [](std::int64_t x, std::int64_t y) {
        return QRegion(MapRect{MapRect::Clamp(x), MapRect::Clamp(y), MapRect::Clamp(x + 5),
                               MapRect::Clamp(y + 5)}
                           .ToQRect());
    };
    // By screen position: corners, top, right, bottom, left; all 5 x 5 and
    // just outside the rectangle.
    QRegion s[8];
    // A corner changes both sizes, so one fixed size is enough to drop all four. Dropped squares
    // stay empty regions, which no point can hit, and the numbering stays intact.
    if (!fixedWidth && !fixedHeight) {
        s[0] = square(l - 5, t - 5);
        s[1] = square(r, t - 5);
        s[2] = square(r, b);
        s[3] = square(l - 5, b);
    }
    if (!fixedHeight) {
        // For left 10 and right 110, d is 52 and the square spans 57 to 62, around the middle at
        // 60.
        s[4] = square(l - 5 + d, t - 5);
        s[6] = square(l - 5 + d, b);
    }
    if (!fixedWidth) {
        s[5] = square(r, t - 5 + e);
        s[7] = square(l - 5, t - 5 + e);
    }
    // Each handle moves the stored coordinate drawn at its place, so an
    // inverted rectangle numbers its handles mirrored.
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
    for (int i = 0; i < 8; ++i)
        handles[i].region = s[i];
    // The body comes last, so the search from 0 upwards tries the squares first. It is set even
    // when both sizes are fixed.
    handles[8].region = QRegion(n.ToQRect());
    handleCount = 9;
}
