/*
 * Integer arithmetic for the page view, with zoom in percent: stepping it within its limits,
 * scaling sizes, and turning a drag into a clipped selection and then into bitmap rows. Divisions
 * drop the fraction.
 */
#include "ViewRules.h"

#include <algorithm>

namespace ViewRules {

bool canEnlarge(bool pageShown, int zoom)
{
    return pageShown && zoom < kMaxZoom;
}

bool canReduce(bool pageShown, int zoom)
{
    return pageShown && zoom > kMinZoom;
}

int enlarged(int zoom)
{
    return std::min(zoom + kZoomStep, kMaxZoom);
}

int reduced(int zoom)
{
    return std::max(zoom - kZoomStep, kMinZoom);
}

QSize zoomedSize(const QSize& bitmapSize, int zoom)
{
    return QSize(bitmapSize.width() * zoom / 100, bitmapSize.height() * zoom / 100);
}

BottomUpRect cropTrim(const QRect& crop, int zoom, int bitmapHeight)
{
    const int h = bitmapHeight * zoom / 100;
    const int l = crop.x();
    const int t = crop.y();
    const int r = crop.x() + crop.width();
    const int b = crop.y() + crop.height();
    // With a bitmap 1000 high at zoom 50, h is 500; a crop at (10, 20) of 100 by 50 gives left 20,
    // top 860, right 220, bottom 960, which topDownRect turns into row 40 and height 100.
    return {l * 100 / zoom, (h - b) * 100 / zoom, r * 100 / zoom, (h - t) * 100 / zoom};
}

QRect topDownRect(const BottomUpRect& trim, int bitmapHeight)
{
    return QRect(trim.left, bitmapHeight - trim.bottom, trim.right - trim.left, trim.bottom - trim.top);
}

QRect rectBetween(const QPoint& from, const QPoint& to)
{
    const int left = std::min(from.x(), to.x());
    const int top = std::min(from.y(), to.y());
    return QRect(left, top, std::max(from.x(), to.x()) - left, std::max(from.y(), to.y()) - top);
}

QRect selectionRect(const QRect& dragged, const QPoint& scroll, const QSize& zoomedImage)
{
    return dragged.translated(scroll).intersected(QRect(QPoint(0, 0), zoomedImage));
}

} // namespace ViewRules
