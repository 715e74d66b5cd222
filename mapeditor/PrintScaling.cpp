/*
 * Chooses how a map is laid on the page. A non-empty backdrop in backdrop mode is stretched with
 * its margins over the whole page; every other case, backdrop mode without a backdrop included,
 * fills the page width from a reference size.
 */
#include "PrintScaling.h"

namespace {

int Fit(long long v)
{
    return MapRect::Clamp(v);
}

// The width-filling rule of Screen and Window mode for a reference size.
PrintScaling FillWidth(QSize reference, int scrollWidth, QSize page)
{
    // A width of 0 or less becomes 1 because the next line divides by it.
    const long long w = reference.width() > 0 ? reference.width() : 1;
    const long long h = reference.height();
    // An 800 x 600 reference on a page 612 wide gives a viewport 600 * 612 / 800 = 459 high; with
    // a scroll width of 600 the origin is -100, half the spare width.
    return {QSize(int(w), int(h)), QSize(page.width(), Fit(h * page.width() / w)),
            QPoint(Fit(-(w - scrollWidth) / 2), 0)};
}

} // namespace

PrintScaling ComputePrintScaling(const PrintSource& s, QSize page)
{
    if (s.mode == PrintBackdrop && !s.backdrop.isEmpty()) {
        const MapRect& m = s.margins;
        return {QSize(Fit((long long)s.backdrop.width() + m.left + m.right),
                      Fit((long long)s.backdrop.height() + m.top + m.bottom)),
                page, QPoint(Fit(-(long long)m.left), Fit(-(long long)m.top))};
    }
    if (s.mode == PrintWindow)
        return FillWidth(s.client, s.scrollWidth, page);
    return FillWidth(s.display, s.scrollWidth, page);
}
