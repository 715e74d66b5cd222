/*
 * Makes a colour mask, turns it into a bitmap, then a region.
 */
#include "PictureRegion.h"

#include <QBitmap>

QRegion OpaqueRegion(const QImage& picture, ColorRef transparent)
{
    return QRegion(QBitmap::fromImage(picture.createMaskFromColor(ToQColor(transparent).rgb(), Qt::MaskInColor)));
}
