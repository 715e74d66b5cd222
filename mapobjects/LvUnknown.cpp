#include "LvUnknown.h"

CLvUnknown::CLvUnknown()
{
    ID = 1;
    kindText = "unknown object";
    hastext = 1;
    text = "Unknown Object";
    // No class part is read, so the placeholder brings its own look: black
    // text on an opaque white face, readable on any map background.
    transparent = 0;
    bgcolor = MakeColorRef(255, 255, 255);
    textcolor = MakeColorRef(0, 0, 0);
    savedTextColor = textcolor;
}
