/*
 * Chooses by the print mode which size becomes the logical window, then computes the viewport and
 * origin for the page. Sums and products run in 64 bits and are clamped to int at the end.
 */
#include "MapPageScaling.h"

#include <algorithm>
#include <climits>

namespace {

int ToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, INT_MIN, INT_MAX));
}

// At least 1, so the division by the width in FillPageWidth never meets a zero.
int Extent(qint64 v)
{
    return int(std::clamp<qint64>(v, 1, INT_MAX));
}

// The extent fills the page width; the height keeps the extent's
// proportions; the map is centred in the extent's width.
MapPageMapping FillPageWidth(const QSize& extent, int scrollWidth, const QSize& page)
{
    const int width = Extent(extent.width());
    const int height = Extent(extent.height());
    // An 800 x 600 extent, scroll width 1000 and page width 2000 give a 2000 x 1500 viewport and
    // origin x 100.
    return {QSize(width, height), QSize(page.width(), ToInt(qint64(height) * page.width() / width)),
            QPoint(ToInt((qint64(scrollWidth) - width) / 2), 0)};
}

} // namespace

MapPageMapping MapPageScaling(const MapPrintGeometry& g, const QSize& page)
{
    if (g.scaleMode == ScaleWindow)
        return FillPageWidth(g.client, g.scroll.width(), page);
    const QSize original = g.originalResolution;
    if (g.scaleMode == ScaleBackdrop && original.width() > 0 && original.height() > 0) {
        // Margins of 10 left and 20 right widen a 100 wide backdrop to 130, starting at x -10.
        const MapRect& m = g.margins;
        return {QSize(Extent(qint64(original.width()) + m.left + m.right),
                      Extent(qint64(original.height()) + m.top + m.bottom)),
                page, QPoint(ToInt(-qint64(m.left)), ToInt(-qint64(m.top)))};
    }
    return FillPageWidth(g.screen, g.scroll.width(), page);
}
