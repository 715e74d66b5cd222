#include "GridListCtrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Draws the current cell of the focused row sunken on the button face; the
// other cells as usual, but unselected: a grid shows its cell cursor, not a
// selected row.
class CurrentCellDelegate : public QStyledItemDelegate
{
public:
    explicit CurrentCellDelegate(CGridListCtrl* grid)
        : QStyledItemDelegate(grid)
        , grid_(grid)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.row() != grid_->FocusedRow() || index.column() != grid_->CurrentColumn()) {
            QStyleOptionViewItem plain = option;
            plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            QStyledItemDelegate::paint(painter, plain, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QPalette& palette = option.palette;
        cell.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        cell.backgroundBrush = palette.button();
        cell.palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
        const int blank = option.fontMetrics.horizontalAdvance(QLatin1Char(' '));
        painter->fillRect(option.rect, palette.button());
        cell.rect = option.rect.adjusted(2 * blank, 0, -2 * blank, 0);
        cell.textElideMode = Qt::ElideRight;
        cell.features &= ~QStyleOptionViewItem::WrapText;
        QStyledItemDelegate::paint(painter, cell, index);
        drawSunkenFrame(painter, option.rect, palette);
    }

private:
    static void drawFrame(QPainter* p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
    {
        p->setPen(topLeft);
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.topLeft(), r.bottomLeft());
        p->setPen(bottomRight);
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->drawLine(r.topRight(), r.bottomRight());
    }
    static void drawSunkenFrame(QPainter* p, const QRect& r, const QPalette& palette)
    {
        p->save();
        drawFrame(p, r, palette.color(QPalette::Dark), palette.color(QPalette::Button));
        drawFrame(p, r.adjusted(1, 1, -1, -1), palette.color(QPalette::Shadow), palette.color(QPalette::Light));
        p->restore();
    }

    CGridListCtrl* grid_;
};

} // namespace

CGridListCtrl::CGridListCtrl(QWidget* parent)
    : QTableWidget(parent)
{
    setItemDelegate(new CurrentCellDelegate(this));
    // Nor does the view paint the selected row's panel.
    QPalette plain = palette();
    plain.setColor(QPalette::Highlight, plain.color(QPalette::Base));
    setPalette(plain);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // the owner's editor edits
    // A scroll bar takes the focus first, so that an open cell editor ends.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::actionTriggered, this, [this] {
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
        });
}

int CGridListCtrl::FocusedRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void CGridListCtrl::SetCurrentColumn(int column)
{
    currentColumn_ = column;
    viewport()->update();
}

void CGridListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    const QModelIndex hit = indexAt(event->position().toPoint());
    const int previous = currentColumn_;
    currentColumn_ = hit.isValid() ? hit.column() : -1;
    if (hit.isValid())
        ScrollColumnIntoView(hit.column());
    const bool wasFocused = hit.isValid() && hit.row() == FocusedRow();
    QTableWidget::mousePressEvent(event);
    viewport()->update();
    // The first click picks the row and cell, a further one on the same
    // cell edits it.
    if (wasFocused && currentColumn_ != -1 && currentColumn_ == previous)
        emit editRequested(hit.row(), currentColumn_);
}

void CGridListCtrl::StepColumn(int step)
{
    const QHeaderView* header = horizontalHeader();
    const int shown = currentColumn_ < 0 ? -1 : header->visualIndex(currentColumn_);
    const int next = shown + step;
    if (next < -1 || next >= columnCount())
        return; // before "no cell" or past the last column: nothing moves
    currentColumn_ = next < 0 ? -1 : header->logicalIndex(next);
    if (currentColumn_ >= 0)
        ScrollColumnIntoView(currentColumn_);
    viewport()->update();
}

void CGridListCtrl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        StepColumn(-1);
        return;
    case Qt::Key_Right:
        StepColumn(1);
        return;
    case Qt::Key_F2:
        if (FocusedRow() >= 0 && currentColumn_ >= 0)
            emit editRequested(FocusedRow(), currentColumn_);
        break;
    default:
        break;
    }
    QTableWidget::keyPressEvent(event);
}

void CGridListCtrl::focusOutEvent(QFocusEvent*)
{
    viewport()->update();
}

void CGridListCtrl::ScrollColumnIntoView(int column)
{
    const int left = columnViewportPosition(column);
    if (left < 0 || left + columnWidth(column) > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left);
}

bool CGridListCtrl::PositionEditor(QWidget* editor, int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() || columnWidth(column) <= 4)
        return false;
    const QModelIndex index = model()->index(row, column);
    scrollTo(index);
    QRect cell = visualRect(index);
    if (!cell.intersects(viewport()->rect()))
        return false;
    if (cell.left() < 0 || cell.right() >= viewport()->width()) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + cell.left());
        cell = visualRect(index);
    }
    const int right = std::min(cell.left() + columnWidth(column) + 1, viewport()->width());
    if (editor->parentWidget() != viewport())
        editor->setParent(viewport());
    editor->setGeometry(QRect(QPoint(cell.left() + 4, cell.top()), QPoint(right - 1, cell.bottom())));
    return true;
}
