#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class ListColumns;

// The sizes a list window takes from its style: frame width, header
// height and row height.
struct ListMetrics
{
    int frame = 0;
    int header = 0;
    int row = 0;
};

// Where the header sections, rows and cells of a list window lie, in the
// window's coordinates, for one state of its columns, size and scrolling.
// The window makes one whenever it places, paints or hits something; no
// widget is needed to compute it.
class ListLayout
{
public:
    struct State
    {
        QRect window; // the whole window
        ListMetrics metrics;
        bool headerShown = true;
        // The width of the vertical bar and the height of the horizontal
        // one, as shown (0: not shown).
        QSize scrollBars{0, 0};
        int topRow = 0; // the first row shown
        int left = 0;   // how far the columns are scrolled to the left
        bool stretchLast = false; // the last column shown fills the rest of the width
    };
    ListLayout(const ListColumns& columns, const State& state);

    // Inside the frame and below the header, with no room kept for bars.
    QRect contentArea() const;
    // The content area less the scroll bars shown: where the rows are.
    QRect rowArea() const;
    // The header's strip (the frame's width, the header's height).
    QRect headerArea() const;
    bool inHeader(const QPoint& point) const;
    int rowsThatFit() const;
    // A column's width as shown: the last column shown may stretch.
    int shownWidth(int column) const;
    // The left edge of a column, as scrolled.
    int columnLeft(int column) const;
    // The column at x; -1 when none.
    int columnAt(int x) const;
    // The visual index of the header section at x; -1 when none. With edge
    // given, a section whose right edge is within grip pixels of x wins,
    // and edge says so.
    int sectionAt(int x, bool* edge = nullptr, int grip = 0) const;
    // The row at a point of the row area; -1 outside it or past the last row.
    int rowAt(const QPoint& point, int rowCount) const;
    // A cell as drawn, within its grid lines when grid is set; also when
    // scrolled out of sight.
    QRect cellRect(int position, int column, bool grid) const;

private:
    const ListColumns& columns_;
    State state_;
};
