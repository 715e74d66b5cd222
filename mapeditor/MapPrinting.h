#pragma once

#include <QSize>
#include <QSizeF>

class EditDocument;
class QPainter;

// Every visible, printable object on the page its tab shows, drawn as the
// editing view draws it, in map coordinates, without the hover look; empty
// text areas show "TORVNMOBJECTID=%05.05d" with their ID.
void PaintPrintedObjects(QPainter& painter, const EditDocument& document);

// The map on a printed page: laid out on the page (in points) as the map's
// print scaling mode says, the painter's device having dotsPerPoint pixels
// per point from the page's top-left corner; client is the editing
// window's size (the design size when empty).
void PaintMapPage(QPainter& painter, const EditDocument& document, QSize client, QSizeF page,
                  double dotsPerPoint);
