/*
 * Turns a LogFont into a QFont sized in points or by cell height.
 */
#include "ObjectFont.h"

#include "FontFaces.h"

#include <cmath>

QFont MakeFont(const LogFont& lf, bool inPoints)
{
    if (!inPoints)
        return FontFromLogFont(lf);
    LogFont cell = lf;
    cell.height = 0;
    QFont f = FontFromLogFont(cell);
    // The sign is dropped: -120 gives 12 points.
    const double points = std::abs(double(lf.height)) / 10.0;
    if (points > 0)
        f.setPointSizeF(points);
    return f;
}
