#pragma once

#include <QFont>
#include <QSize>

// The fixed-pitch font ("Courier New") that fills a host-drawn control's
// cells: each of rows lines gets the available height / rows, each of
// columns characters (available width - 2) / columns. Edits lose 3 pixels
// of height when they have several rows or are 20 pixels high or more.
QFont FitControlFont(QSize available, int columns, int rows, bool edit);
