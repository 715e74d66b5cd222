#pragma once

#include <QFont>

#include "Gdi.h"

// A painter font for a map object's LOGFONT: tenths of a point when
// inPoints is set, else a cell height in pixels.
QFont MakeFont(const LogFont& logFont, bool inPoints);
