#pragma once

#include <CellRect.h>

class CLocalEditDoc;
class ScreenModel;

// The editor's changes to a screen's cells, without any window: filling,
// the attribute cells at the edges of a changed area, and moving blocks.
namespace ScreenEdits {

inline constexpr unsigned char NormalAttribute = '0';

// Clamps the rectangle to the screen; with an attribute (>= 0) every cell
// takes it (attribute cells become spaces), with a character (>= 0) every
// cell that is not an attribute cell takes it. Attribute edges are fixed
// and redundant attribute cells dropped afterwards.
void FillArea(ScreenModel& s, CellRect rect, int attribute, int character);

// Where the attribute changes across the left or right edge of the
// rectangle, a normal attribute cell goes outside the rectangle (outside)
// or on its first / last cell. Cells inside keep are left alone.
void FixAttributeEdges(ScreenModel& s, CellRect rect, bool outside, CellRect keep = {});

// An attribute cell between cells of the normal attribute becomes a space.
void DropRedundantAttributeCells(ScreenModel& s);

// Moves (or copies) the characters, attributes, hot spots and text-size
// zones of source to the same-sized destination; a moved source is left
// blank with the normal attribute.
void MoveBlock(CLocalEditDoc& doc, CellRect source, CellRect destination, bool copy);

// The cells around (col, row) in its row and column run that share its
// attribute and text size.
CellRect SameAttributeArea(const ScreenModel& s, int col, int row);

} // namespace ScreenEdits
