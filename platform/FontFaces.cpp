/*
 * Turns a stored font description into a QFont, replacing known face names on the way and leaving
 * Qt's defaults where height or weight is zero.
 */
#include "FontFaces.h"

#include <algorithm>
#include <cstdlib>

QString LinuxFaceFor(const QString& windowsFace)
{
    static const struct
    {
        const char* windows;
        const char* replacement;
    } faces[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& f : faces)
        if (windowsFace.compare(QLatin1String(f.windows), Qt::CaseInsensitive) == 0)
            return QLatin1String(f.replacement);
    return windowsFace;
}

QFont FontFromLogFont(const LogFont& lf)
{
    // The name may fill all 32 bytes without a terminator, so its length is bounded.
    QFont font(LinuxFaceFor(QString::fromLatin1(lf.faceName, int(qstrnlen(lf.faceName, 32)))));
    if (lf.height != 0)
        font.setPixelSize(std::abs(lf.height));
    // Rounded down to a multiple of ten, then kept in range: 655 gives 650, 50 gives 100.
    if (lf.weight > 0)
        font.setWeight(QFont::Weight(std::clamp(lf.weight / 10 * 10, 100, 900)));
    font.setItalic(lf.italic);
    font.setUnderline(lf.underline);
    font.setStrikeOut(lf.strikeOut);
    if ((lf.pitchAndFamily & 3) == 1)
        font.setFixedPitch(true);
    return font;
}
