#include "PrintScaling.h"

namespace {

// The width-filling rule of Screen and Window mode for a reference size.
PrintScaling FillWidth(QSize reference, int scrollWidth, QSize page)
{
    const int w = reference.width() > 0 ? reference.width() : 1;
    const int h = reference.height();
    return {QSize(w, h), QSize(page.width(), int((long long)h * page.width() / w)),
            QPoint(-(w - scrollWidth) / 2, 0)};
}

} // namespace

PrintScaling ComputePrintScaling(const PrintSource& s, QSize page)
{
    if (s.mode == PrintBackdrop && !s.backdrop.isEmpty()) {
        const MapRect& m = s.margins;
        return {QSize(s.backdrop.width() + m.left + m.right, s.backdrop.height() + m.top + m.bottom),
                page, QPoint(-m.left, -m.top)};
    }
    if (s.mode == PrintWindow)
        return FillWidth(s.client, s.scrollWidth, page);
    return FillWidth(s.display, s.scrollWidth, page);
}
