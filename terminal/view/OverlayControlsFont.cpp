/*
 * Chooses a fixed-pitch font that fills a control's pixel area, with the size taken from the row
 * height and the width corrected by stretching.
 */
#include "OverlayControlsFont.h"

#include "FontFaces.h"

#include <QFontMetricsF>
#include <algorithm>

QFont FitControlFont(QSize available, int columns, int rows, bool edit)
{
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    int height = available.height();
    if (edit && (rows > 1 || height >= 20))
        height -= 3;
    const int charHeight = std::max(1, height / rows);
    const double charWidth = std::max(1.0, double(available.width() - 2) / columns);
    QFont font(LinuxFaceFor(QStringLiteral("Courier New")));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setWeight(QFont::Normal);
    font.setPixelSize(charHeight);
    // With a cell 8 pixels wide and an "x" of 10, the stretch is 80 percent; QFont accepts 1 to
    // 4000.
    const double natural = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
    if (natural > 0)
        font.setStretch(std::clamp(int(100.0 * charWidth / natural), 1, 4000));
    return font;
}
