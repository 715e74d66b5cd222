// The view's background picture, the pictures the host shows over the
// screen and the pictures of hot spots.

#include "HalvaneView.h"

#include "HalvaneDoc.h"
#include "IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

void CHalvaneView::DrawHotSpotPicture(QPainter& p, int row, int start, const QRect& run)
{
    const HotSpot* hotSpot = m_doc->hotSpots.RectAt(start, row);
    if (!hotSpot || hotSpot->picture.isEmpty())
        return;
    const QImage& picture = m_screenPictures.HotSpotPicture(hotSpot->picture);
    if (picture.isNull())
        return;
    QRect area;
    // Both areas grow leftwards from the run: for a run at x 100, 10 wide, this one spans 60 to
    // 109, five run widths.
    if (hotSpot->picture == "torv20.png") {
        const int left = run.left() - 4 * run.width();
        area = QRect(QPoint(left, run.top()), run.bottomRight());
    } else {
        const int left = run.left() - run.width();
        // The same run gives 90 to 109 here, and 94 to 105 after the inset.
        area = QRect(QPoint(left, run.top()), run.bottomRight()).adjusted(4, 3, -4, -3);
    }
    p.drawImage(area, picture);
    // The lines take their height from the run, which the inset leaves alone, and their width from
    // the area.
    p.fillRect(QRect(area.left(), run.top() - 2, area.width(), 1), Qt::black);
    p.fillRect(QRect(area.left(), run.bottom() + 1, area.width(), 1), Qt::black);
}
