/*
 * Changes the cells of a screen model and looks after its attribute cells. Such a cell has
 * character 0 and takes up a screen position, so placing one overwrites the character there.
 * FillArea and MoveBlock write the cells first, then use FixAttributeEdges and
 * DropRedundantAttributeCells to add and clear attribute cells; MoveBlock also carries hot spots
 * and text-size zones along. SameAttributeArea only reads.
 */
#include "ScreenEdits.h"

#include "LocalEditDoc.h"

#include <ScreenModel.h>

#include <vector>

namespace ScreenEdits {
namespace {

// Right and bottom are exclusive. A rectangle wholly off the screen comes out with crossed edges,
// such as left 90 and right 80 on 80 columns, and loops over it do nothing.
CellRect Clamped(const ScreenModel& s, CellRect r)
{
    r = r.normalized();
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, s.screenCols),
            std::min(r.bottom, s.screenRows)};
}

void PutAttributeCell(ScreenModel& s, int col, int row, const CellRect& keep)
{
    if (keep.contains(col, row))
        return;
    const int i = ScreenModel::index(col, row);
    s.screenChars[i] = 0;
    s.screenAttrs[i] = NormalAttribute;
    s.markChanged(col, row);
}

int TextSize(const ScreenModel& s, int col, int row)
{
    return s.getTextSize(col, row);
}

} // namespace

void FillArea(ScreenModel& s, CellRect rect, int attribute, int character)
{
    const CellRect r = Clamped(s, rect);
    for (int row = r.top; row < r.bottom; ++row) {
        for (int col = r.left; col < r.right; ++col) {
            const int i = ScreenModel::index(col, row);
            if (attribute >= 0) {
                // Turning attribute cells into spaces first lets the character step below fill
                // them too; with a character alone they stay as they are.
                if (s.screenChars[i] == 0)
                    s.screenChars[i] = ' ';
                s.screenAttrs[i] = static_cast<unsigned char>(attribute);
            }
            if (character >= 0 && s.screenChars[i] != 0)
                s.screenChars[i] = static_cast<unsigned char>(character);
            s.markChanged(col, row);
        }
    }
    if (attribute >= 0)
        FixAttributeEdges(s, r, true);
    DropRedundantAttributeCells(s);
}

void FixAttributeEdges(ScreenModel& s, CellRect rect, bool outside, CellRect keep)
{
    const CellRect r = Clamped(s, rect);
    if (r.isEmpty())
        return;
    for (int row = r.top; row < r.bottom; ++row) {
        const unsigned char first = s.attrAt(r.left, row);
        // Column 0 has no cell to its left, so the attribute cell takes the first column itself,
        // even with outside set.
        if (r.left == 0) {
            if (first != NormalAttribute)
                PutAttributeCell(s, 0, row, keep);
        } else if (s.attrAt(r.left - 1, row) != first) {
            PutAttributeCell(s, outside ? r.left - 1 : r.left, row, keep);
        }
        // At the screen's right edge there is no neighbour: with right = 80 on 80 columns, after
        // is 79, the rectangle's own last column, and no cell is placed.
        const int after = std::min(r.right, s.screenCols - 1);
        const unsigned char last = s.attrAt(r.right - 1, row);
        if (after != r.right - 1 && s.attrAt(after, row) != last)
            PutAttributeCell(s, outside ? after : r.right - 1, row, keep);
    }
}

void DropRedundantAttributeCells(ScreenModel& s)
{
    const int last = s.screenCols - 1;
    for (int row = 0; row < s.screenRows; ++row) {
        for (int col = 0; col <= last; ++col) {
            if (!s.isAttributeCell(col, row))
                continue;
            // A missing neighbour counts as normal. Neighbours are judged by attribute and only
            // characters change here, so the scan order does not matter.
            const bool leftNormal = col == 0 || s.attrAt(col - 1, row) == NormalAttribute;
            const bool rightNormal = col == last || s.attrAt(col + 1, row) == NormalAttribute;
            const bool redundant = col == 0 ? rightNormal : col == last ? leftNormal
                                                                       : leftNormal && rightNormal;
            if (!redundant)
                continue;
            s.screenChars[ScreenModel::index(col, row)] = ' ';
            s.markChanged(col, row);
        }
    }
}

void MoveBlock(CLocalEditDoc& doc, CellRect source, CellRect destination, bool copy)
{
    ScreenModel& s = doc.screen;
    const CellRect src = source.normalized();
    // Only the destination's top left corner is used; the size comes from the source. Columns 10
    // to 20 moved to left 15 give dx = 5 and columns 15 to 25.
    const int dx = destination.left - src.left;
    const int dy = destination.top - src.top;
    const CellRect dst{src.left + dx, src.top + dy, src.right + dx, src.bottom + dy};
    // A copy of the block first, so that overlapping rectangles come out
    // right whichever way the block moves.
    std::vector<std::pair<unsigned char, unsigned char>> cells;
    for (int row = src.top; row < src.bottom; ++row)
        for (int col = src.left; col < src.right; ++col)
            cells.emplace_back(s.charAt(col, row), s.attrAt(col, row));
    if (!copy) {
        for (int row = src.top; row < src.bottom; ++row)
            for (int col = src.left; col < src.right; ++col)
                if (!dst.contains(col, row) && ScreenModel::inGrid(col, row))
                    s.blankCell(col, row);
    }
    size_t n = 0;
    for (int row = dst.top; row < dst.bottom; ++row) {
        // n also advances for cells skipped as off the screen, which keeps it in step with the
        // saved block.
        for (int col = dst.left; col < dst.right; ++col, ++n) {
            if (!ScreenModel::inGrid(col, row) || col >= s.screenCols || row >= s.screenRows)
                continue;
            const int i = ScreenModel::index(col, row);
            s.screenChars[i] = cells[n].first;
            s.screenAttrs[i] = cells[n].second;
            s.markChanged(col, row);
        }
    }
    // The vacated area gets its edge cells inside itself, and dst is spared so that the moved
    // cells stay intact where the two overlap.
    if (!copy)
        FixAttributeEdges(s, src, false, dst);
    doc.hotSpots.MoveRect(src, dst, copy);
    doc.MoveTextSizeZones(src, dst, copy);
    DropRedundantAttributeCells(s);
    FixAttributeEdges(s, dst, true);
}

CellRect SameAttributeArea(const ScreenModel& s, int col, int row)
{
    const unsigned char attr = s.attrAt(col, row);
    const int size = TextSize(s, col, row);
    const auto same = [&](int c, int r) {
        return !s.isAttributeCell(c, r) && s.attrAt(c, r) == attr && TextSize(s, c, r) == size;
    };
    // The width is settled on the starting row first. A row above or below joins only if it
    // matches over that whole width, so the result is a rectangle holding at least the starting
    // cell.
    CellRect r{col, row, col + 1, row + 1};
    while (r.left > 0 && same(r.left - 1, row))
        --r.left;
    while (r.right < s.screenCols && same(r.right, row))
        ++r.right;
    const auto rowMatches = [&](int y) {
        for (int x = r.left; x < r.right; ++x)
            if (!same(x, y))
                return false;
        return true;
    };
    while (r.top > 0 && rowMatches(r.top - 1))
        --r.top;
    while (r.bottom < s.screenRows && rowMatches(r.bottom))
        ++r.bottom;
    return r;
}

} // namespace ScreenEdits
