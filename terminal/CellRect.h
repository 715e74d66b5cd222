/*
 * Holds a half-open rectangle of cells and the tests and combinations on it. Nothing forces the
 * edges into order, so inverted rectangles can occur and count as empty.
 */
#pragma once

#include <algorithm>

// A rectangle of screen cells: columns left to right - 1, rows top to
// bottom - 1 (right and bottom exclusive).
struct CellRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int col, int row) const
    {
        return col >= left && col < right && row >= top && row < bottom;
    }
    bool intersects(const CellRect& o) const
    {
        return !isEmpty() && !o.isEmpty() && left < o.right && o.left < right && top < o.bottom
            && o.top < bottom;
    }
    CellRect normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    }
    CellRect intersected(const CellRect& o) const
    {
        // Rectangles that do not meet give an inverted result: columns 0 to 5 and 8 to 10 give
        // left 8, right 5, which isEmpty() reports.
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    bool operator==(const CellRect&) const = default;
};
