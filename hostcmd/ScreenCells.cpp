/*
 * Walks the rectangle with right and bottom exclusive; an empty one marks nothing and requests no
 * repaint.
 */
#include "ScreenCells.h"

#include <HalvaneDoc.h>

void MarkCellsChanged(CHalvaneDoc& doc, const CellRect& rect)
{
    int count = 0;
    for (int row = rect.top; row < rect.bottom; ++row)
        for (int col = rect.left; col < rect.right; ++col, ++count)
            doc.screen.markChanged(col, row);
    if (count > 0)
        doc.terminal().RequestRepaint(count);
}
