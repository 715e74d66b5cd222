#pragma once

#include <CellRect.h>

class CHalvaneDoc;

// Marks the cells of the rectangle (view rows) changed and asks for their
// repaint.
void MarkCellsChanged(CHalvaneDoc& doc, const CellRect& rect);
