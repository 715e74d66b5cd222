#pragma once

#include <QPoint>
#include <QSize>

#include "MapRect.h"

// How a map is laid on a printed page: the map's window extent is mapped
// onto the viewport extent (page units) with the window origin at the
// page's top-left corner.
struct PrintScaling
{
    QSize window;
    QSize viewport;
    QPoint origin;
};

// The map header's print scaling modes.
enum PrintMode { PrintScreen = 0, PrintWindow = 1, PrintBackdrop = 2 };

struct PrintSource
{
    int mode = PrintScreen;
    QSize display;     // the screen the map is edited on
    QSize client;      // the editing window's client area
    QSize backdrop;    // empty without a backdrop
    MapRect margins;   // left, top, right, bottom
    int scrollWidth = 0; // the map's scroll extent width
};

// Screen and Window keep the aspect ratio and fill the page width, centring
// the map in the display or window width; Backdrop (with a backdrop)
// stretches the backdrop and its margins over the whole page.
PrintScaling ComputePrintScaling(const PrintSource& source, QSize page);
