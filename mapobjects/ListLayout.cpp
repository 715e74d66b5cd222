/*
 * Turns column widths, metrics and scroll offsets into rectangles, and points back into rows and
 * columns. The frame and header come off the window first (contentArea), then the bars (rowArea);
 * columns run from the row area's left edge, less the scroll offset, in the order shown.
 */
#include "ListLayout.h"

#include "ListColumns.h"

#include <algorithm>
#include <cstdlib>

ListLayout::ListLayout(const ListColumns& columns, const State& state) : columns_(columns), state_(state) {}

QRect ListLayout::contentArea() const
{
    const int frame = state_.metrics.frame;
    const int header = state_.headerShown ? state_.metrics.header : 0;
    return state_.window.adjusted(frame, frame + header, -frame, -frame);
}

QRect ListLayout::rowArea() const
{
    return contentArea().adjusted(0, 0, -state_.scrollBars.width(), -state_.scrollBars.height());
}

QRect ListLayout::headerArea() const
{
    const int frame = state_.metrics.frame;
    return QRect(frame, frame, state_.window.width() - 2 * frame, state_.metrics.header);
}

bool ListLayout::inHeader(const QPoint& point) const
{
    const ListMetrics& m = state_.metrics;
    return state_.headerShown && point.y() >= m.frame && point.y() < m.frame + m.header;
}

int ListLayout::rowsThatFit() const
{
    // Whole rows only: a height of 110 with rows of 20 gives 5.
    return state_.metrics.row > 0 ? rowArea().height() / state_.metrics.row : 0;
}

int ListLayout::shownWidth(int column) const
{
    const int width = columns_.width(column);
    if (!state_.stretchLast || columns_.order().isEmpty() || columns_.order().last() != column)
        return width;
    const int others = columns_.totalWidth() - width;
    // With a row area 300 wide and the other columns taking 100, a last column of 80 is shown 200
    // wide; it never shrinks below its own width.
    return std::max(width, rowArea().width() - others);
}

int ListLayout::columnLeft(int column) const
{
    const QList<int>& order = columns_.order();
    int x = rowArea().left() - state_.left;
    for (int v = 0; v < order.size() && order[v] != column; ++v)
        x += shownWidth(order[v]);
    return x;
}

int ListLayout::columnAt(int x) const
{
    int left = rowArea().left() - state_.left;
    for (int column : columns_.order()) {
        if (x >= left && x < left + shownWidth(column))
            return column;
        left += shownWidth(column);
    }
    return -1;
}

int ListLayout::sectionAt(int x, bool* edge, int grip) const
{
    if (edge)
        *edge = false;
    const QList<int>& order = columns_.order();
    int left = rowArea().left() - state_.left;
    for (int v = 0; v < order.size(); ++v) {
        const int right = left + shownWidth(order[v]);
        // The edge test comes first, so a point just past a border still belongs to the section on
        // its left: border 100, grip 3 and x 102 give the left one.
        if (edge && std::abs(x - right) <= grip) {
            *edge = true;
            return v;
        }
        if (x >= left && x < right)
            return v;
        left = right;
    }
    return -1;
}

int ListLayout::rowAt(const QPoint& point, int rowCount) const
{
    const QRect area = rowArea();
    if (!area.contains(point) || state_.metrics.row <= 0)
        return -1;
    // Rows of 20, topRow 10 and a point 45 below the area's top give 10 + 2 = 12.
    const int position = state_.topRow + (point.y() - area.top()) / state_.metrics.row;
    return position < rowCount ? position : -1;
}

QRect ListLayout::cellRect(int position, int column, bool grid) const
{
    // The grid line takes the cell's last pixel column and row.
    const int line = grid ? 1 : 0;
    const int row = state_.metrics.row;
    return QRect(columnLeft(column), rowArea().top() + (position - state_.topRow) * row, shownWidth(column) - line,
                 row - line);
}
