/*
 * Chooses which part of the map goes onto a page and how large it is drawn, by scale mode. A
 * backdrop of known size is stretched over the whole page; otherwise the window or the screen
 * extent fills the page width in proportion.
 */
#include "MapPageScaling.h"

#include <algorithm>
#include <climits>

namespace {

// The extent fills the page width; the height keeps the extent's proportions.
MapPageMapping FillPageWidth(const QSize& extent, int originX, const QSize& page)
{
    const int width = std::max(1, extent.width());
    const int height = std::max(1, extent.height());
    // An extent of 1000 by 500 on a page 2000 wide becomes 2000 by 1000. The product is taken in
    // 64 bits so that it cannot overflow.
    return {QRect(originX, 0, width, height),
            QSize(page.width(), int(qint64(height) * page.width() / width))};
}

} // namespace

MapPageMapping MapPageScaling(const MapPrintGeometry& g, const QSize& page)
{
    if (g.scaleMode == ScaleWindow)
        return FillPageWidth(g.client, (g.scroll.width() - g.client.width()) / 2, page);
    const QSize original = g.originalResolution;
    if (g.scaleMode == ScaleBackdrop && !original.isNull() && original.width() > 0 && original.height() > 0) {
        const MapRect& m = g.margins;
        const qint64 width = qint64(original.width()) + m.left + m.right;
        const qint64 height = qint64(original.height()) + m.top + m.bottom;
        // With an 800 wide backdrop and margins of 10 left and 20 right, the origin is -10 and the
        // width 830.
        return {QRect(-m.left, -m.top, int(std::clamp<qint64>(width, 1, INT_MAX)),
                      int(std::clamp<qint64>(height, 1, INT_MAX))),
                page};
    }
    return FillPageWidth(g.screen, (g.scroll.width() - g.screen.width()) / 2, page);
}
