#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The arithmetic of the page view: zoom steps, the zoomed image size and
// the crop rectangle's way from view coordinates to bitmap rows.
namespace ViewRules {

constexpr int kMinZoom = 20;
constexpr int kMaxZoom = 200;
constexpr int kZoomStep = 20;

bool canEnlarge(bool pageShown, int zoom);
bool canReduce(bool pageShown, int zoom);
int enlarged(int zoom);
int reduced(int zoom);

QSize zoomedSize(const QSize& bitmapSize, int zoom);

// A trim rectangle with rows counted from the bitmap's bottom edge.
struct BottomUpRect
{
    int left, top, right, bottom;
    bool operator==(const BottomUpRect&) const = default;
};

// The crop rectangle (view coordinates at zoom, right and bottom exclusive)
// as bitmap columns and bottom-up rows: with H the bitmap height at zoom,
// top = (H - B) * 100 / zoom and bottom = (H - T) * 100 / zoom.
BottomUpRect cropTrim(const QRect& crop, int zoom, int bitmapHeight);
// The same rectangle with rows counted from the top, as QImage counts them.
QRect topDownRect(const BottomUpRect& trim, int bitmapHeight);

// The rectangle between two corners of a drag, whichever way it went.
QRect rectBetween(const QPoint& from, const QPoint& to);
// A dragged selection moved by the scroll position and clipped to the
// image at its zoomed size.
QRect selectionRect(const QRect& dragged, const QPoint& scroll, const QSize& zoomedImage);

} // namespace ViewRules
