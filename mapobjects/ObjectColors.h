#pragma once

#include <QList>

#include "Gdi.h"

// Colour helpers of map objects.

// The palette entry nearest to color (by squared RGB distance, the first
// of equals), as a palette-relative colour; color itself, palette-relative,
// when the palette is empty.
ColorRef MatchPaletteColor(ColorRef color, const QList<ColorRef>& palette);
// The named default colour at index into target, when index is valid.
void ApplyNamedColor(int index, ColorRef& target);
