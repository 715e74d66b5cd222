/*
 * Fills a LogFont from a Qt font; the desktop's general font goes through the same conversion.
 */
#include "FontConversion.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

LogFont LogFontFromQFont(const QFont& font)
{
    LogFont out;
    const QFontInfo info(font);
    // A font sized in points reports -1 pixels, so the resolved size from QFontInfo is used
    // instead.
    out.height = -(font.pixelSize() > 0 ? font.pixelSize() : info.pixelSize());
    out.weight = font.bold() ? 700 : 400;
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeOut = font.strikeOut();
    const QByteArray face = font.family().toLatin1().left(31);
    std::copy(face.begin(), face.end(), out.faceName);
    return out;
}

LogFont SystemLogFont()
{
    return LogFontFromQFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}
