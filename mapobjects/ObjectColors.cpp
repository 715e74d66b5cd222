/*
 * Finds the palette entry closest to a colour by linear search, and looks up named default colours
 * by index.
 */
#include "ObjectColors.h"

#include "DefaultColors.h"

ColorRef MatchPaletteColor(ColorRef c, const QList<ColorRef>& palette)
{
    const int r = int(c & 0xFF), g = int(c >> 8 & 0xFF), b = int(c >> 16 & 0xFF);
    qsizetype best = -1;
    long long bestDistance = 0;
    for (qsizetype i = 0; i < palette.size(); ++i) {
        const ColorRef e = palette[i];
        const long long dr = int(e & 0xFF) - r, dg = int(e >> 8 & 0xFF) - g,
                        db = int(e >> 16 & 0xFF) - b;
        const long long d = dr * dr + dg * dg + db * db;
        // Starting best at -1 accepts the first entry at any distance; the strict comparison then
        // keeps the earlier of equals.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    ColorRef out = c & 0xFFFFFF;
    if (best >= 0)
        out = palette[best] & 0xFFFFFF;
    // The masks above drop any old flag byte first: with an empty palette 0x010000FF becomes
    // 0x020000FF.
    return out | 0x02000000;
}

void ApplyNamedColor(int index, ColorRef& target)
{
    if (index >= 0 && index < theDefaultColors.size())
        target = theDefaultColors[index].GetColor();
}
