#pragma once

#include <QByteArray>

#include "MapDC.h"

class CLvObject;
class TabPages;

// How an object looks while the map is designed: every class drawn without
// a window of its own, in map coordinates, the same on the screen and on a
// printed page. Buttons show their up state, list and edit objects their
// placeholders, tab controls the page the editor shows.
void DrawDesignLook(CLvObject& object, MapDC& dc, const TabPages& pages);

// The texts a placeholder writes into its object ("Combo", "List",
// "Edit X(10)", "DatePicker", "Map: Main"...); empty for the classes that
// draw their own contents.
QByteArray PlaceholderText(const CLvObject& object);
