#pragma once

class QPainter;

// The device context an object paints into: a painter in map coordinates,
// and whether the output goes to a printer.
struct MapDC
{
    QPainter& painter;
    bool printing = false;
};
