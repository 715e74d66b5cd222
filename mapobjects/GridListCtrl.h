#pragma once

#include "ListWindow.h"

// The list window of a grid list: grid lines and a cell cursor, a current
// column within the focused row that the arrow keys move and that is drawn
// as a sunken cell; rows show no selection. A second click on the current
// cell, or F2, asks the owner to edit that cell (editRequested); the owner
// places its cell editor with PositionEditor.
//
// The current column is a column index (what a click hits and what the map
// reports to the host); Left and Right step through the columns in the order
// the header shows them, so dragged columns move the cursor as they appear.
class CGridListCtrl : public CListWindow
{
    Q_OBJECT
public:
    explicit CGridListCtrl(QWidget* parent = nullptr);

    // -1 when there is no current cell.
    int CurrentColumn() const { return currentColumn_; }
    void SetCurrentColumn(int column);
    // Scrolls the cell into view and moves editor over it; FALSE when the
    // cell is not there or its column is 4 pixels wide or less.
    bool PositionEditor(QWidget* editor, int row, int column);
    // The row that has the focus state; -1 when none.
    int FocusedRow() const { return currentRow(); }

signals:
    void editRequested(int row, int column);

protected:
    void paintCell(QPainter& painter, QStyleOptionViewItem& option, int position, int column) override;
    bool showsSelection() const override { return false; }
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StepColumn(int step);

    int currentColumn_ = -1;
};
