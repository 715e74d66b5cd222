#pragma once

#include "Gdi.h"

class QFont;

// A LOGFONT from a painter font, its height in pixels.
LogFont LogFontFromQFont(const QFont& font);
// The desktop's general font as a LOGFONT: the font a new map starts with.
LogFont SystemLogFont();
