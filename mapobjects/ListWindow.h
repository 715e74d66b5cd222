#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include "ListColumns.h"
#include "ListLayout.h"
#include "TypeAheadSearch.h"

class QPainter;
class QScrollBar;
class QStyleOptionViewItem;

// One cell of a list window: its text, an optional check box, the colours
// and strike-out the host may give it, and the chosen item of a combo cell.
struct ListCell
{
    QString text;
    int check = -1;    // -1 no check box, 0 clear, 1 ticked
    int choice = -1;   // the chosen item of a combo cell
    QColor background; // invalid: the window's own
    QColor foreground;
    bool strikeOut = false;
};

// A report list that paints itself, with no item view behind it: a header
// of column sections (titles, widths, a sort indicator, an order the user
// may drag, edges the user may drag), rows of cells that each keep a row
// number, a single or extended selection with a current row, and scroll bars
// made only once rows or columns overflow the window.
//
// Rows are addressed by position (as shown), columns by index; the header
// may show the columns in another order (the visual index).
class CListWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CListWindow(QWidget* parent = nullptr);
    ~CListWindow() override;

    // Columns: titles, widths, the order shown and the sort indicator.
    const ListColumns& columns() const { return columns_; }
    // Empties titles and widths.
    void setColumnCount(int count);
    void setColumnTitle(int column, const QString& title, Qt::Alignment alignment = Qt::AlignLeft);
    // The image the column's header shows before its title (none: null).
    void setColumnIcon(int column, const QIcon& icon);
    void setColumnWidth(int column, int width);
    // Moves the column shown at visual index from to visual index to.
    void moveColumn(int from, int to);
    // direction 1 ascending, -1 descending, 0 no indicator.
    void setSortIndicator(int column, int direction);
    void setColumnsMovable(bool on) { movable_ = on; }
    void setHeaderClickable(bool on) { clickable_ = on; }
    void setHeaderVisible(bool on);
    void setShowGrid(bool on);
    bool showGrid() const { return grid_; }
    // Single: one row at most. Extended: a click selects one row, Ctrl adds
    // or removes rows, Shift a range. Toggle: a click adds or removes a row.
    enum SelectionMode { SingleSelection, ExtendedSelection, ToggleSelection };
    void setSelectionMode(SelectionMode mode) { mode_ = mode; }
    // The last column shown fills the rest of the window's width.
    void setStretchLastColumn(bool on) { stretchLast_ = on; }

    // Rows.
    int rowCount() const { return int(rows_.size()); }
    // A row of empty cells at position that keeps rowNumber.
    void insertRow(int position, int rowNumber);
    void removeRow(int position);
    void clearRows();
    // -1 when there is no such row.
    int rowNumber(int position) const;
    // The rows in a new order: the row shown at p is the one that was at from[p].
    void reorderRows(const QList<int>& from);
    // An empty cell outside the rows and columns.
    const ListCell& cell(int position, int column) const;
    void setCell(int position, int column, const ListCell& cell);
    void setCellText(int position, int column, const QString& text);

    // Selection and the current row (-1 when none).
    int currentRow() const { return current_; }
    void setCurrentRow(int position);
    // In single selection a selected row is the only one. Changes of the
    // selection (the program's and the user's) send selectionChanged.
    void selectRow(int position, bool on);
    bool isRowSelected(int position) const;
    QList<int> selectedRows() const;
    // Every row; nothing in single selection.
    void selectAll();
    void clearSelection();
    void scrollToRow(int position);
    void scrollToBottom();
    void scrollColumnIntoView(int column);

    // Geometry, in the window's coordinates: a cell as it is drawn (within
    // its grid lines), also when scrolled out of sight; the area the rows
    // are shown in; the check box of a check cell.
    QRect cellRect(int position, int column) const;
    QRect rowArea() const;
    QRect checkRect(int position, int column) const;
    // The row and column at a point of the row area; -1 when none.
    int rowAt(const QPoint& point) const;
    int columnAt(int x) const;
    // None until the rows or columns overflow the window.
    QScrollBar* verticalScrollBar() const { return vbar_; }
    QScrollBar* horizontalScrollBar() const { return hbar_; }

signals:
    void cellClicked(int position, int column);
    void cellDoubleClicked(int position, int column);
    void headerClicked(int column);
    void currentRowChanged(int position);
    void selectionChanged();
    // The user ticked or cleared a check box.
    void checkToggled(int position, int column);

protected:
    // Draws one cell; option holds its rectangle, state, text and colours.
    virtual void paintCell(QPainter& painter, QStyleOptionViewItem& option, int position, int column);
    // Whether rows show their selection and the current row its focus frame.
    virtual bool showsSelection() const { return true; }
    void toggleCheck(int position, int column);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Row
    {
        int number = -1;
        bool selected = false;
        QList<ListCell> cells;
    };
    const ListMetrics& metrics() const;
    // The window's layout as it is now, with the scroll bars shown.
    ListLayout layout() const;
    void layoutScrollBars();
    void scrollTo(int topRow, int left);
    enum Selecting { Only, Toggle, Range, Keep };
    // Makes the row current, then selects by how.
    void moveTo(int position, Selecting how);
    void moveCurrent(int position, Qt::KeyboardModifiers modifiers);
    void selectionWasChanged();
    // Whether a click or key with these modifiers adds or removes a row
    // rather than selecting it alone.
    bool toggles(Qt::KeyboardModifiers modifiers) const;
    void selectRange(int from, int to);
    void paintHeader(QPainter& painter);
    void paintRows(QPainter& painter);

    ListColumns columns_;
    QList<Row> rows_;
    int current_ = -1;
    int anchor_ = -1;
    bool movable_ = false;
    bool clickable_ = true;
    bool headerShown_ = true;
    bool grid_ = false;
    SelectionMode mode_ = SingleSelection;
    bool stretchLast_ = false;
    int topRow_ = 0;
    int left_ = 0;
    QScrollBar* vbar_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    mutable ListMetrics metrics_;
    mutable bool metricsValid_ = false;

    // Mouse state: the pressed cell, the pressed header section, a column
    // being resized or dragged.
    int pressedRow_ = -1;
    int pressedColumn_ = -1;
    int pressedSection_ = -1;
    int resizing_ = -1;
    int resizeFrom_ = 0;
    int resizeWidth_ = 0;
    bool draggingSection_ = false;
    QPoint pressPoint_;
    TypeAheadSearch search_;
};
