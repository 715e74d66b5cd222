#pragma once

#include "Gdi.h"

// The desktop colours that map objects start from.
constexpr ColorRef kButtonTextColor = MakeColorRef(0, 0, 0);
constexpr ColorRef kButtonFaceColor = MakeColorRef(240, 240, 240);
constexpr ColorRef kWindowColor = MakeColorRef(255, 255, 255);
// "No colour": a background given so is transparent.
constexpr ColorRef kNoColor = 0x1000000;
