// Printing of the screen: one page in the print colours.

#include "ScreenPainter.h"

#include "DrawPass.h"
#include "HalvaneDoc.h"
#include "HalvaneView.h"

#include <QPainter>
#include <QPrinter>

void ScreenPainter::PaintForPrint(QPainter& p, const QRect& page)
{
    const QSize grid = m_view.cellGeometry().gridSize();
    // The 7 extra units widen the window, so the grid fills less of the page: a 640 by 400 grid on
    // a page 1294 wide gets a 647 by 400 window and a viewport 800 high, both directions scaled by
    // 2.
    const int extra = (m_settings.options().decreasePrintWidth && m_doc->screen.screenCols == 80) ? 7 : 0;
    const int windowWidth = grid.width() + extra;
    p.save();
    p.setWindow(0, 0, windowWidth, grid.height());
    p.setViewport(page.left(), page.top(), page.width(),
                  grid.height() * page.width() / std::max(1, windowWidth));
    DrawPass pass;
    // This also keeps blinking text visible in DrawFormatRects.
    pass.printing = true;
    Draw(p, pass);
    p.restore();
}

void ScreenPainter::PrintScreen(QPrinter& printer)
{
    QPainter p(&printer);
    PaintForPrint(p, QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
}
