#pragma once

#include <MapRect.h>

#include <QPoint>
#include <QSize>

// How a map stands on a printed page, for the client's printing and the
// editor's PostScript alike. The map's print scaling mode decides: Screen
// (0) and Window (1) fill the page width keeping the proportions of the
// screen or of the view's client area, centred as on screen; Backdrop (2)
// stretches the backdrop area and its margins over the whole page. A map
// without a backdrop, or with a mode it does not know, prints as Screen.
struct MapPrintGeometry
{
    int scaleMode = 0;
    QSize client;           // the view's client area
    QSize scroll;           // the map's whole scrollable size
    QSize screen;           // the screen that shows the map
    QSize originalResolution; // the backdrop as designed; 0, 0 without one
    MapRect margins;        // the map rectangle: margins around the objects
};

// The map's window (logical extent, at least 1 x 1, from the logical
// origin) laid onto the viewport (device extent from the page's top-left
// corner). Sizes from a damaged map are clamped, never overflow.
struct MapPageMapping
{
    QSize window;
    QSize viewport;
    QPoint origin;
};

enum MapScaleMode { ScaleScreen = 0, ScaleWindow = 1, ScaleBackdrop = 2 };

MapPageMapping MapPageScaling(const MapPrintGeometry& geometry, const QSize& page);
