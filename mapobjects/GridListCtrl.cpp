/*
 * Adds a cell cursor to CListWindow: mouse and keys change currentColumn_, paintCell draws that
 * cell of the focused row sunken, and a repaint is requested after each change. The cursor is kept
 * as a logical column index and turned into a header position just for stepping. Clicks and F2
 * send editRequested, after which the owner can have PositionEditor place its editor.
 */
#include "GridListCtrl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

void drawFrame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the two corners shared with the first pair of lines take this colour.
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void drawSunkenFrame(QPainter& p, const QRect& r, const QPalette& palette)
{
    p.save();
    drawFrame(p, r, palette.color(QPalette::Dark), palette.color(QPalette::Button));
    drawFrame(p, r.adjusted(1, 1, -1, -1), palette.color(QPalette::Shadow), palette.color(QPalette::Light));
    p.restore();
}

} // namespace

CGridListCtrl::CGridListCtrl(QWidget* parent)
    : CListWindow(parent)
{
    setShowGrid(true);
}

void CGridListCtrl::SetCurrentColumn(int column)
{
    currentColumn_ = column;
    update();
}

// The current cell of the focused row is drawn sunken on the button face.
void CGridListCtrl::paintCell(QPainter& painter, QStyleOptionViewItem& option, int position, int column)
{
    if (position != FocusedRow() || column != currentColumn_) {
        CListWindow::paintCell(painter, option, position, column);
        return;
    }
    const QPalette& palette = option.palette;
    // A copy, because option.rect is narrowed below while the frame still needs the full cell.
    const QRect whole = option.rect;
    const int blank = option.fontMetrics.horizontalAdvance(QLatin1Char(' '));
    painter.fillRect(whole, palette.button());
    option.backgroundBrush = palette.button();
    option.palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
    // Two blanks of room on each side: with a blank 4 pixels wide, a 100-pixel cell leaves 84 for
    // its content.
    option.rect = whole.adjusted(2 * blank, 0, -2 * blank, 0);
    CListWindow::paintCell(painter, option, position, column);
    // The frame comes last so that the cell's content cannot paint over it.
    drawSunkenFrame(painter, whole, palette);
}

void CGridListCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !rowArea().contains(point)) {
        CListWindow::mousePressEvent(event);
        return;
    }
    const int row = rowAt(point);
    const int hit = row < 0 ? -1 : columnAt(point.x());
    // The old column and focus are taken before the base handler runs, since that press can move
    // the focused row; read later, a first click would already count as a second one.
    const int previous = currentColumn_;
    const bool wasFocused = hit >= 0 && row == FocusedRow();
    currentColumn_ = hit;
    if (hit >= 0)
        scrollColumnIntoView(hit);
    CListWindow::mousePressEvent(event);
    update();
    // The first click picks the row and cell, a further one on the same
    // cell edits it.
    if (wasFocused && currentColumn_ != -1 && currentColumn_ == previous)
        emit editRequested(row, currentColumn_);
}

void CGridListCtrl::StepColumn(int step)
{
    // Steps count in header positions, with -1 for no cell. If the header shows columns 2, 0, 1,
    // the cursor on column 0 stands at position 1, and Right takes it to position 2, which is
    // column 1.
    const int shown = currentColumn_ < 0 ? -1 : columns().visual(currentColumn_);
    const int next = shown + step;
    if (next < -1 || next >= columns().count())
        return; // before "no cell" or past the last column: nothing moves
    currentColumn_ = next < 0 ? -1 : columns().logical(next);
    if (currentColumn_ >= 0)
        scrollColumnIntoView(currentColumn_);
    update();
}

void CGridListCtrl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Left and Right end here even when StepColumn moves nothing, so the base class does not get
    // them.
    case Qt::Key_Left: StepColumn(-1); return;
    case Qt::Key_Right: StepColumn(1); return;
    case Qt::Key_F2:
        if (FocusedRow() >= 0 && currentColumn_ >= 0)
            emit editRequested(FocusedRow(), currentColumn_);
        return;
    case Qt::Key_Space:
        // A check below 0 marks a cell without a check box; Space then goes on to the base class.
        if (FocusedRow() >= 0 && cell(FocusedRow(), currentColumn_).check >= 0) {
            toggleCheck(FocusedRow(), currentColumn_);
            return;
        }
        break;
    default: break;
    }
    CListWindow::keyPressEvent(event);
}

bool CGridListCtrl::PositionEditor(QWidget* editor, int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns().count() || columns().width(column) <= 4)
        return false;
    // Both scrolls must come before cellRect, whose result depends on the scroll position.
    scrollToRow(row);
    scrollColumnIntoView(column);
    const QRect area = rowArea();
    const QRect cell = cellRect(row, column);
    if (!cell.intersects(area))
        return false;
    // One past the editor's last pixel, cut at the row area's edge. A cell at x 10 in a column 50
    // wide gives 61, so the editor covers 14 to 60.
    const int right = std::min(cell.left() + columns().width(column) + 1, area.right() + 1);
    // The geometry is in the grid's coordinates, so the grid must be the parent. Qt hides a widget
    // when its parent changes; the caller has to show it afterwards.
    if (editor->parentWidget() != this)
        editor->setParent(this);
    editor->setGeometry(QRect(QPoint(cell.left() + 4, cell.top()), QPoint(right - 1, cell.bottom())));
    return true;
}
