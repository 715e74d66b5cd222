#include "LvRect.h"

#include "ObjectXml.h"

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
            ApplyNamedColor(defaultbg, bgcolor);
        }
    }
    ar.CloseBlock(block);
    savedWeight = weight;
}

void CLvRect::DrawRectangle(MapDC& dc)
{
    bool fill = !transparent;
    bool border = weight > 0;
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

void CLvRect::MakeBorderRegion(QRegion& region, const MapRect& r, int width)
{
    const MapRect n = r.Normalized();
    region = QRegion(n.Inflated(width, width).ToQRect()).subtracted(QRegion(n.ToQRect()));
}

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
    if (!transparent)
        bgcolor = MatchPaletteColor(bgcolor, palette);
}

QByteArray CLvRect::GetXmlAttributes() const
{
    QByteArray out = CLvObject::GetXmlAttributes() + " ";
    AppendXmlAttribute(out, "transparent", transparent);
    AppendXmlAttribute(out, "defaultbg", defaultbg);
    if (!transparent)
        AppendXmlAttribute(out, "bgcolor", bgcolor);
    return out;
}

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
    case 1: weight = value ? (savedWeight ? savedWeight : 1) : 0; break;
    case 2: transparent = value; break;
    case 3: helptextoption = value; break;
    default: break;
    }
}

void CLvRect::BuildHandleRegions(int build)
{
    for (Handle& h : handles)
        h.region = QRegion();
    handleCount = 0;
    if (!build)
        return;
    const MapRect n = rect.Normalized();
    const int midX = int((std::int64_t(n.left) + n.right) / 2);
    const int midY = int((std::int64_t(n.top) + n.bottom) / 2);
    auto square = [](int x, int y) { return QRegion(x, y, 5, 5); };
    // Corners just outside the rectangle, by the tracker's numbering.
    QRegion corners[4] = {square(n.left - 5, n.top - 5), square(n.right, n.top - 5),
                          square(n.right, n.bottom), square(n.left - 5, n.bottom)};
    const bool mirroredX = rect.right < rect.left;
    const bool mirroredY = rect.bottom < rect.top;
    if (mirroredX) {
        std::swap(corners[0], corners[1]);
        std::swap(corners[2], corners[3]);
    }
    if (mirroredY) {
        std::swap(corners[0], corners[3]);
        std::swap(corners[1], corners[2]);
    }
    const bool noCorners = fixedWidth || fixedHeight;
    for (int i = 0; i < 4; ++i)
        handles[i].region = noCorners ? QRegion() : corners[i];
    handles[4].region = fixedHeight ? QRegion() : square(midX - 2, n.top - 5);
    handles[6].region = fixedHeight ? QRegion() : square(midX - 2, n.bottom);
    handles[5].region = fixedWidth ? QRegion() : square(n.right, midY - 2);
    handles[7].region = fixedWidth ? QRegion() : square(n.left - 5, midY - 2);
    handles[8].region = QRegion(n.ToQRect());
    handleCount = 9;
}
