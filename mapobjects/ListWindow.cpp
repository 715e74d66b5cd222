/*
 * Draws and runs a scrolling list with a header on a bare QWidget. Geometry comes from a
 * ListLayout that layout() makes afresh from the columns, the scroll position and the bars, so
 * painting and hit tests work from the same sums. Presses on rows and the arrow and page keys end
 * in moveTo, which sets the current row, then the selection, then the scroll position, and reports
 * the move last. Changes of rows, widths or size go through layoutScrollBars, and scrolling by
 * bar, key or wheel through scrollTo.
 */
#include "ListWindow.h"

#include "ListWindowAccessible.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>

namespace {

// How close to a section's edge a press resizes the column.
constexpr int kResizeGrip = 3;

const ListCell& emptyCell()
{
    static const ListCell empty;
    return empty;
}

} // namespace

CListWindow::CListWindow(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background before a paint, so paintEvent must fill the whole window
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the resize cursor over the header's edges
    InstallListWindowAccessibility();
}

CListWindow::~CListWindow() = default;

// --- columns ---------------------------------------------------------------

void CListWindow::setColumnCount(int count)
{
    columns_.setCount(count);
    // Each row holds exactly one cell per column. cell(), setCell() and paintRows() index cells by
    // column on the strength of this, so the rows must follow the column count; cells of columns
    // that remain keep their content.
    for (Row& row : rows_)
        row.cells.resize(columns_.count());
    layoutScrollBars();
    update();
}
void CListWindow::setColumnTitle(int column, const QString& title, Qt::Alignment alignment)
{
    if (columns_.setTitle(column, title, alignment))
        update();
}
void CListWindow::setColumnIcon(int column, const QIcon& icon)
{
    if (columns_.setIcon(column, icon))
        update();
}
void CListWindow::setColumnWidth(int column, int width)
{
    if (!columns_.setWidth(column, width))
        return;
    layoutScrollBars();
    update();
}
void CListWindow::moveColumn(int from, int to)
{
    if (columns_.move(from, to))
        update();
}
void CListWindow::setSortIndicator(int column, int direction)
{
    columns_.setSortIndicator(column, direction);
    update();
}
void CListWindow::setHeaderVisible(bool on)
{
    headerShown_ = on;
    layoutScrollBars();
    update();
}

void CListWindow::setShowGrid(bool on)
{
    grid_ = on;
    update();
}

// --- rows ----------------------------------------------------------------

void CListWindow::insertRow(int position, int number)
{
    position = std::clamp(position, 0, rowCount());
    Row row;
    row.number = number;
    row.cells.resize(columns_.count());
    rows_.insert(position, row);
    // The current row and the anchor are positions, so they shift to stay on the same row: with
    // current_ 2, an insert at 2 makes it 3 and an insert at 3 leaves it. -1 (none) is below every
    // position and stays.
    if (current_ >= position)
        ++current_;
    if (anchor_ >= position)
        ++anchor_;
    layoutScrollBars();
    update();
}

void CListWindow::removeRow(int position)
{
    if (position < 0 || position >= rowCount())
        return;
    rows_.removeAt(position);
    // Removing the current row leaves none current; a later one moves up by one. No signal tells
    // of this.
    if (current_ == position)
        current_ = -1;
    else if (current_ > position)
        --current_;
    if (anchor_ >= position)
        anchor_ = anchor_ == position ? -1 : anchor_ - 1;
    layoutScrollBars();
    update();
}

void CListWindow::clearRows()
{
    rows_.clear();
    current_ = anchor_ = -1;
    topRow_ = 0;
    layoutScrollBars();
    update();
}

int CListWindow::rowNumber(int position) const
{
    return position >= 0 && position < rowCount() ? rows_[position].number : -1;
}

void CListWindow::reorderRows(const QList<int>& from)
{
    if (from.size() != rows_.size())
        return;
    // from[p] is the old position of the row to show at p, so from must name each old position
    // once. The result is built aside and taken over only at the end: a wrong size or a position
    // out of range leaves the rows as they were.
    QList<Row> sorted;
    sorted.reserve(rows_.size());
    int current = -1, anchor = -1;
    for (int p = 0; p < from.size(); ++p) {
        const int old = from[p];
        if (old < 0 || old >= rows_.size())
            return;
        sorted.append(rows_[old]);
        // The current row and the anchor follow their rows: with from 2, 0, 1 and current_ 0,
        // current becomes 1. The selection flag is part of the row and moves along.
        if (old == current_)
            current = p;
        if (old == anchor_)
            anchor = p;
    }
    rows_ = sorted;
    current_ = current;
    anchor_ = anchor;
    update();
}

const ListCell& CListWindow::cell(int position, int column) const
{
    if (position < 0 || position >= rowCount() || column < 0 || column >= columns_.count())
        return emptyCell();
    return rows_[position].cells[column];
}

void CListWindow::setCell(int position, int column, const ListCell& cell)
{
    if (position < 0 || position >= rowCount() || column < 0 || column >= columns_.count())
        return;
    rows_[position].cells[column] = cell;
    update();
}

void CListWindow::setCellText(int position, int column, const QString& text)
{
    // The copy keeps the cell's other values; for a bad position it is the empty cell, and setCell
    // drops it.
    ListCell changed = cell(position, column);
    changed.text = text;
    setCell(position, column, changed);
}

// --- selection -------------------------------------------------------------

void CListWindow::setCurrentRow(int position)
{
    // -1 is allowed and means no current row. The selection and the anchor stay as they are and
    // nothing scrolls; moveTo does those for user input.
    if (position < -1 || position >= rowCount() || position == current_)
        return;
    current_ = position;
    update();
    AnnounceCurrentRow(this, position);
    emit currentRowChanged(position);
}

void CListWindow::selectRow(int position, bool on)
{
    if (position < 0 || position >= rowCount())
        return;
    // In SingleSelection the other rows lose their mark first. The signal comes once, after all
    // flags are final, and not at all when nothing changed.
    bool changed = rows_[position].selected != on;
    if (on && mode_ == SingleSelection)
        for (int p = 0; p < rowCount(); ++p)
            if (p != position && std::exchange(rows_[p].selected, false))
                changed = true;
    rows_[position].selected = on;
    if (changed)
        selectionWasChanged();
}

bool CListWindow::isRowSelected(int position) const
{
    return position >= 0 && position < rowCount() && rows_[position].selected;
}

QList<int> CListWindow::selectedRows() const
{
    QList<int> selected;
    for (int p = 0; p < rowCount(); ++p)
        if (rows_[p].selected)
            selected.append(p);
    return selected;
}

void CListWindow::selectAll()
{
    if (mode_ == SingleSelection)
        return;
    bool changed = false;
    for (Row& row : rows_)
        changed |= !std::exchange(row.selected, true);
    if (changed)
        selectionWasChanged();
}

void CListWindow::clearSelection()
{
    bool changed = false;
    for (Row& row : rows_)
        changed |= std::exchange(row.selected, false);
    if (changed)
        selectionWasChanged();
}

void CListWindow::selectionWasChanged()
{
    update();
    emit selectionChanged();
}

// Selects exactly the rows between from and to, in either order, and clears the others: from 5 to
// 2 selects 2 to 5. A negative from means there is no anchor yet, and then only to is selected.
void CListWindow::selectRange(int from, int to)
{
    if (from < 0)
        from = to;
    bool changed = false;
    for (int p = 0; p < rowCount(); ++p) {
        const bool in = p >= std::min(from, to) && p <= std::max(from, to);
        changed |= rows_[p].selected != in;
        rows_[p].selected = in;
    }
    if (changed)
        selectionWasChanged();
}

// --- scrolling ---------------------------------------------------------------

void CListWindow::scrollTo(int topRow, int left)
{
    const ListLayout now = layout();
    // The last possible topRow fills the area with the final rows: 30 rows with 8 fitting stop at
    // 22. A list shorter than the area stays at 0.
    topRow = std::clamp(topRow, 0, std::max(rowCount() - now.rowsThatFit(), 0));
    left = std::clamp(left, 0, std::max(columns_.totalWidth() - now.rowArea().width(), 0));
    // The shift in pixels for the child windows: going from row 10 to 13 with rows of 20 gives dy
    // = -60, so they move up.
    const int dy = (topRow_ - topRow) * metrics().row, dx = left_ - left;
    if (dx == 0 && dy == 0)
        return;
    // The fields are set before the bars. setValue makes a bar emit valueChanged, which calls
    // scrollTo again; with the fields already at the new values that call finds no shift and
    // returns.
    topRow_ = topRow;
    left_ = left;
    // Windows placed over cells (an editor, a combo) move with them.
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget != vbar_ && widget != hbar_)
            widget->move(widget->pos() + QPoint(dx, dy));
    if (vbar_)
        vbar_->setValue(topRow_);
    if (hbar_)
        hbar_->setValue(left_);
    update();
}

void CListWindow::scrollToRow(int position)
{
    if (position < 0 || position >= rowCount())
        return;
    // A row above the view goes to the top; one below becomes the last that fits: with 5 fitting
    // and topRow_ 0, row 7 scrolls to 3. At least 1 is used, so a window lower than one row still
    // brings the row to its top.
    const int fit = std::max(layout().rowsThatFit(), 1);
    if (position < topRow_)
        scrollTo(position, left_);
    else if (position >= topRow_ + fit)
        scrollTo(position - fit + 1, left_);
}

void CListWindow::scrollToBottom()
{
    scrollTo(rowCount(), left_);
}

void CListWindow::scrollColumnIntoView(int column)
{
    const ListLayout now = layout();
    // The offset from the row area's left edge, negative when the column starts to the left of it.
    // Adding it to left_ brings the column's left edge to the area's edge, as far as scrollTo's
    // limits allow.
    const int left = now.columnLeft(column) - now.rowArea().left();
    if (column < 0 || column >= columns_.count() ||
        (left >= 0 && left + columns_.width(column) <= now.rowArea().width()))
        return;
    scrollTo(topRow_, left_ + left);
}
void CListWindow::layoutScrollBars()
{
    // Bars are made on need, and only for a window that is shown: a hidden
    // window decides when it is shown.
    if (!isVisible())
        return;
    const ListMetrics& m = metrics();
    const QRect inner = layout().contentArea();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int width = columns_.totalWidth();
    const auto rowsFit = [&](int height) { return m.row > 0 ? std::max(height / m.row, 0) : 0; };
    // Each bar takes room from the other's direction, so the vertical one is decided twice. With
    // 10 rows, 10 fitting, and columns 310 wide in 300, no vertical bar is needed at first; the
    // horizontal bar then leaves room for, say, 9 rows, and both are shown.
    bool needV = rowCount() > rowsFit(inner.height());
    const bool needH = width > inner.width() - (needV ? extent : 0);
    needV = rowCount() > rowsFit(inner.height() - (needH ? extent : 0));
    const auto makeBar = [this](Qt::Orientation orientation) {
        auto* bar = new QScrollBar(orientation, this);
        // A scroll bar takes the focus first, so that an open cell editor ends.
        connect(bar, &QScrollBar::actionTriggered, this, [this] {
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
        });
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
            if (bar == vbar_)
                scrollTo(value, left_);
            else
                scrollTo(topRow_, value);
        });
        return bar;
    };
    // A bar once made is kept and only hidden when not needed; the window is its parent and
    // deletes it.
    if (needV && !vbar_)
        vbar_ = makeBar(Qt::Vertical);
    if (needH && !hbar_)
        hbar_ = makeBar(Qt::Horizontal);
    const int barH = needH ? extent : 0, barV = needV ? extent : 0;
    if (vbar_) {
        vbar_->setVisible(needV);
        // The vertical bar starts at the frame, beside the header rather than below it. QRect's
        // right() and bottom() are the last pixels inside, hence the + 1.
        vbar_->setGeometry(inner.right() - extent + 1, m.frame, extent, inner.bottom() - m.frame - barH + 1);
        const int fit = rowsFit(inner.height() - barH);
        vbar_->setRange(0, std::max(rowCount() - fit, 0));
        vbar_->setPageStep(std::max(fit, 1));
    }
    if (hbar_) {
        hbar_->setVisible(needH);
        hbar_->setGeometry(inner.left(), inner.bottom() - extent + 1, inner.width() - barV, extent);
        hbar_->setRange(0, std::max(width - (inner.width() - barV), 0));
        hbar_->setPageStep(std::max(inner.width() - barV, 1));
        hbar_->setSingleStep(std::max(m.row, 1));
    }
    // Rows may have gone or the area grown, so the old position is clamped to the new limits. This
    // must follow the bars' visibility and sizes, since layout() reads them.
    scrollTo(topRow_, left_);
}

// --- geometry ----------------------------------------------------------------

const ListMetrics& CListWindow::metrics() const
{
    // The sizes are kept until changeEvent clears metricsValid_, since layouts, paints and hit
    // tests ask for them again and again.
    if (metricsValid_)
        return metrics_;
    metrics_.frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    QStyleOptionHeader header;
    header.initFrom(this);
    header.text = QStringLiteral("Ag");
    metrics_.header = style()->sizeFromContents(QStyle::CT_HeaderSection, &header, QSize(), this).height();
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    // A row holds a line of text with 4 pixels to spare and a check box with 2: font height 16 and
    // indicator 13 give max(20, 15) = 20.
    metrics_.row = std::max(fontMetrics().height() + 4, indicator + 2);
    metricsValid_ = true;
    return metrics_;
}

ListLayout CListWindow::layout() const
{
    ListLayout::State state;
    state.window = rect();
    state.metrics = metrics();
    state.headerShown = headerShown_;
    // isVisibleTo asks whether the bar would show if this window did, so the answer does not
    // depend on the window itself being shown.
    state.scrollBars = QSize(vbar_ && vbar_->isVisibleTo(this) ? vbar_->width() : 0,
                             hbar_ && hbar_->isVisibleTo(this) ? hbar_->height() : 0);
    state.topRow = topRow_;
    state.left = left_;
    state.stretchLast = stretchLast_;
    return ListLayout(columns_, state);
}

QRect CListWindow::rowArea() const
{
    return layout().rowArea();
}

QRect CListWindow::cellRect(int position, int column) const
{
    if (position < 0 || position >= rowCount() || column < 0 || column >= columns_.count())
        return {};
    return layout().cellRect(position, column, grid_);
}

QRect CListWindow::checkRect(int position, int column) const
{
    const QRect cellArea = cellRect(position, column);
    if (cellArea.isEmpty() || cell(position, column).check < 0)
        return {};
    const int w = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Centred in the row's height: a cell 19 high and an indicator of 13 give an offset of 3.
    // mouseReleaseEvent takes a left click in this rectangle as a toggle.
    return QRect(cellArea.left() + margin, cellArea.top() + (cellArea.height() - h) / 2, w, h);
}

int CListWindow::rowAt(const QPoint& point) const
{
    return layout().rowAt(point, rowCount());
}

int CListWindow::columnAt(int x) const
{
    return layout().columnAt(x);
}

// --- painting ----------------------------------------------------------------

void CListWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.frameShape = QFrame::StyledPanel;
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = metrics().frame;
    painter.fillRect(rect(), palette().base());
    style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, this);
    // With both bars shown, the corner where they meet belongs to neither and is filled here.
    if (vbar_ && hbar_ && vbar_->isVisibleTo(this) && hbar_->isVisibleTo(this))
        painter.fillRect(QRect(vbar_->x(), hbar_->y(), vbar_->width(), hbar_->height()), palette().window());
    paintRows(painter);
    if (headerShown_)
        paintHeader(painter);
}

void CListWindow::paintHeader(QPainter& painter)
{
    const ListLayout now = layout();
    const QRect area = now.headerArea();
    const QList<int>& order = columns_.order();
    painter.save();
    painter.setClipRect(area);
    int left = area.left() - left_;
    for (int v = 0; v < order.size(); ++v) {
        const int column = order[v];
        QStyleOptionHeader section;
        section.initFrom(this);
        section.rect = QRect(left, area.top(), now.shownWidth(column), area.height());
        // left must advance before a section is skipped, or the later ones would move; after the
        // loop it is where the empty part of the header starts.
        left += now.shownWidth(column);
        if (section.rect.width() <= 0 || section.rect.right() < area.left() || section.rect.left() > area.right())
            continue;
        section.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        // A press shows as sunken only while it can still become a click, not once it has turned
        // into a drag.
        if (v == pressedSection_ && clickable_ && !draggingSection_)
            section.state |= QStyle::State_Sunken;
        section.orientation = Qt::Horizontal;
        section.section = v;
        section.text = columns_.title(column);
        section.textAlignment = columns_.alignment(column) | Qt::AlignVCenter;
        section.icon = columns_.icon(column);
        section.iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        section.position = order.size() == 1       ? QStyleOptionHeader::OnlyOneSection
                           : v == 0                 ? QStyleOptionHeader::Beginning
                           : v == order.size() - 1 ? QStyleOptionHeader::End
                                                    : QStyleOptionHeader::Middle;
        // Qt's own header view uses the same pairing: SortDown for ascending, SortUp for
        // descending.
        if (column == columns_.sortColumn())
            section.sortIndicator =
                columns_.sortDirection() < 0 ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
        style()->drawControl(QStyle::CE_Header, &section, &painter, this);
    }
    if (left <= area.right()) {
        QStyleOption empty;
        empty.initFrom(this);
        empty.state |= QStyle::State_Horizontal;
        empty.rect = QRect(left, area.top(), area.right() - left + 1, area.height());
        style()->drawControl(QStyle::CE_HeaderEmptyArea, &empty, &painter, this);
    }
    painter.restore();
}

void CListWindow::paintRows(QPainter& painter)
{
    const ListLayout now = layout();
    const QRect area = now.rowArea();
    painter.save();
    painter.setClipRect(area);
    QStyleOptionViewItem base;
    base.initFrom(this);
    // initFrom copies the window's focus and hover state; left in, every cell would be drawn as
    // focused or under the mouse.
    base.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    base.showDecorationSelected = true;
    base.textElideMode = Qt::ElideRight;
    base.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    base.features = QStyleOptionViewItem::HasDisplay;
    const bool focused = hasFocus();
    const bool active = isActiveWindow();
    QColor gridColour;
    if (grid_)
        gridColour = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &base, this)));
    const int rowHeight = metrics().row;
    // Painting starts at the first row in view and stops at the first one below the area, so its
    // cost does not grow with the row count. The clip may cut the last row.
    for (int p = topRow_; p < rowCount(); ++p) {
        const int top = area.top() + (p - topRow_) * rowHeight;
        if (top > area.bottom())
            break;
        const bool selected = showsSelection() && rows_[p].selected;
        for (int column : columns_.order()) {
            const QRect r = cellRect(p, column);
            if (r.right() < area.left() || r.left() > area.right() || now.shownWidth(column) <= 0)
                continue;
            const ListCell& c = rows_[p].cells[column];
            QStyleOptionViewItem option = base;
            option.rect = r;
            option.text = c.text;
            if (selected)
                option.state |= QStyle::State_Selected;
            if (active)
                option.state |= QStyle::State_Active;
            if (c.background.isValid())
                option.backgroundBrush = c.background;
            if (c.foreground.isValid())
                option.palette.setColor(QPalette::Text, c.foreground);
            if (c.strikeOut)
                option.font.setStrikeOut(true);
            if (c.check >= 0) {
                option.features |= QStyleOptionViewItem::HasCheckIndicator;
                option.checkState = c.check ? Qt::Checked : Qt::Unchecked;
            }
            option.fontMetrics = QFontMetrics(option.font);
            paintCell(painter, option, p, column);
            if (grid_) {
                painter.setPen(gridColour);
                // cellRect left one pixel free on the right and at the bottom for these lines: a
                // row of 20 has a cell of 19 and its line in the 20th.
                painter.drawLine(r.right() + 1, r.top(), r.right() + 1, r.bottom() + 1);
                painter.drawLine(r.left(), r.bottom() + 1, r.right() + 1, r.bottom() + 1);
            }
        }
        // Drawn after the row's cells, which would otherwise cover it.
        if (p == current_ && focused && showsSelection()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = QRect(area.left() - left_, top, columns_.totalWidth(), rowHeight);
            focus.backgroundColor = palette().color(rows_[p].selected ? QPalette::Highlight : QPalette::Base);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
    painter.restore();
}

void CListWindow::paintCell(QPainter& painter, QStyleOptionViewItem& option, int, int)
{
    style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
}

// --- input ---------------------------------------------------------------

void CListWindow::toggleCheck(int position, int column)
{
    const ListCell& c = cell(position, column);
    if (c.check < 0)
        return;
    // c refers to the cell in rows_, so the change is made on a copy and stored by setCell. That
    // comes before the signal, so a handler reads the new mark.
    ListCell changed = c;
    changed.check = c.check ? 0 : 1;
    setCell(position, column, changed);
    emit checkToggled(position, column);
}

void CListWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    pressPoint_ = point;
    // Forgotten first, so that a press beside the cells leaves no cell for the release to click.
    pressedRow_ = pressedColumn_ = -1;
    const ListLayout now = layout();
    if (now.inHeader(point)) {
        if (event->button() != Qt::LeftButton)
            return;
        bool edge = false;
        const int section = now.sectionAt(point.x(), &edge, kResizeGrip);
        // resizing_ is a column, pressedSection_ a visual index. A press sets one or the other.
        // The start point and width are kept so that each move can work from them.
        if (edge) {
            resizing_ = columns_.logical(section);
            resizeFrom_ = point.x();
            resizeWidth_ = columns_.width(resizing_);
        } else {
            pressedSection_ = section;
        }
        update();
        return;
    }
    const int position = rowAt(point);
    const int column = columnAt(point.x());
    if (position < 0 || column < 0)
        return;
    pressedRow_ = position;
    pressedColumn_ = column;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Toggling wins over Shift: in ExtendedSelection, Ctrl+Shift toggles the row, while Shift
    // alone selects from the anchor. The button is not asked here, so a right press selects as
    // well.
    moveTo(position, toggles(modifiers)                                               ? Toggle
                     : mode_ == ExtendedSelection && (modifiers & Qt::ShiftModifier) ? Range
                                                                                       : Only);
}

bool CListWindow::toggles(Qt::KeyboardModifiers modifiers) const
{
    return mode_ == ToggleSelection || (mode_ == ExtendedSelection && (modifiers & Qt::ControlModifier));
}

void CListWindow::moveTo(int position, Selecting how)
{
    // The row is current before the selection changes, as handlers of
    // selectionChanged expect; currentRowChanged follows.
    const int previous = std::exchange(current_, position);
    // Only and Toggle set the anchor; Range leaves it, so that further Shift steps pivot on the
    // same row: with anchor 3, row 6 selects 3 to 6, and then row 1 selects 1 to 3. Keep touches
    // neither selection nor anchor.
    switch (how) {
    case Only:
        selectRange(position, position);
        anchor_ = position;
        break;
    case Toggle:
        selectRow(position, !isRowSelected(position));
        anchor_ = position;
        break;
    case Range: selectRange(anchor_, position); break;
    case Keep: break;
    }
    scrollToRow(position);
    update();
    if (previous != position) {
        AnnounceCurrentRow(this, position);
        emit currentRowChanged(position);
    }
}

void CListWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        bool edge = false;
        const ListLayout now = layout();
        const bool resizable = now.inHeader(point) && now.sectionAt(point.x(), &edge, kResizeGrip) >= 0 && edge;
        if (resizable)
            setCursor(Qt::SplitHCursor);
        else
            unsetCursor();
        return;
    }
    if (resizing_ >= 0) {
        // Measured from the press, not from the last move: pressed at 200 with width 80, the
        // pointer at 230 gives 110, and one at 100 stops at 0.
        setColumnWidth(resizing_, std::max(resizeWidth_ + point.x() - resizeFrom_, 0));
        return;
    }
    if (pressedSection_ >= 0) {
        // A small jitter stays a click; once past the drag distance the press remains a drag until
        // the release, also when the pointer comes back.
        if (movable_ && (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance())
            draggingSection_ = true;
        return;
    }
    if (pressedRow_ < 0)
        return;
    // Dragging over the rows moves the selection with the pointer.
    const int position = rowAt(QPoint(rowArea().left(), std::clamp(point.y(), rowArea().top(), rowArea().bottom())));
    // The point was pulled to the row area's left edge and height, so a pointer outside it still
    // finds a row; -1 means free space below the last one.
    if (position < 0 || position == current_)
        return;
    if (mode_ != ToggleSelection)
        moveTo(position, mode_ == ExtendedSelection ? Range : Only);
}

void CListWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (resizing_ >= 0) {
        resizing_ = -1;
        return;
    }
    if (pressedSection_ >= 0) {
        // The press is cleared before any signal, so a handler of headerClicked finds no section
        // pressed.
        const int pressed = std::exchange(pressedSection_, -1);
        const bool dragged = std::exchange(draggingSection_, false);
        const ListLayout now = layout();
        const int target = now.sectionAt(point.x());
        if (dragged) {
            // A drop outside the sections goes to an end: left of the rows to visual index 0,
            // otherwise to the last. A drop on the section's own place is refused by
            // ListColumns::move.
            moveColumn(pressed, target < 0 ? (point.x() < now.rowArea().left() ? 0 : columns_.count() - 1) : target);
        } else if (clickable_ && target == pressed && now.inHeader(point)) {
            emit headerClicked(columns_.logical(pressed));
        }
        update();
        return;
    }
    // The pressed cell stays known: a double click's second press may come
    // as the double click alone.
    const int position = pressedRow_;
    const int column = pressedColumn_;
    if (position < 0 || rowAt(point) != position || columnAt(point.x()) != column)
        return;
    // The toggle comes before cellClicked, so a handler of that signal sees the new mark; a click
    // on the check box emits both signals.
    if (event->button() == Qt::LeftButton && checkRect(position, column).contains(point))
        toggleCheck(position, column);
    if (event->button() == Qt::LeftButton)
        emit cellClicked(position, column);
}

void CListWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int position = rowAt(point);
    const int column = columnAt(point.x());
    // On the header, or on another cell than the one pressed before, the event counts as a plain
    // press, so fast clicks are not lost.
    if (layout().inHeader(point) || position < 0 || position != pressedRow_ || column != pressedColumn_) {
        mousePressEvent(event);
        return;
    }
    // The second press of a double click is no click of its own.
    pressedRow_ = pressedColumn_ = -1;
    emit cellDoubleClicked(position, column);
}

void CListWindow::moveCurrent(int position, Qt::KeyboardModifiers modifiers)
{
    if (rowCount() == 0)
        return;
    // Callers pass positions past either end, such as -1 for Up from the first row, and rely on
    // this clamp.
    position = std::clamp(position, 0, rowCount() - 1);
    // Keys move the current row of a toggled selection without selecting.
    if (toggles(modifiers))
        moveTo(position, Keep);
    else
        moveTo(position, mode_ == ExtendedSelection && (modifiers & Qt::ShiftModifier) ? Range : Only);
}

void CListWindow::keyPressEvent(QKeyEvent* event)
{
    const int page = std::max(layout().rowsThatFit(), 1);
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int at = current_;
    switch (event->key()) {
    case Qt::Key_Up: moveCurrent(at < 0 ? 0 : at - 1, modifiers); return;
    case Qt::Key_Down: moveCurrent(at < 0 ? 0 : at + 1, modifiers); return;
    case Qt::Key_PageUp: moveCurrent(at - page, modifiers); return;
    // With no current row this goes to the last row of the first page: a page of 10 gives row 9.
    // PageUp needs no such case, as -1 - 10 is clamped to 0.
    case Qt::Key_PageDown: moveCurrent(at < 0 ? page - 1 : at + page, modifiers); return;
    case Qt::Key_Home: moveCurrent(0, modifiers); return;
    case Qt::Key_End: moveCurrent(rowCount() - 1, modifiers); return;
    case Qt::Key_Left: scrollTo(topRow_, left_ - metrics().row); return;
    case Qt::Key_Right: scrollTo(topRow_, left_ + metrics().row); return;
    case Qt::Key_Space:
        // Space toggles only in ToggleSelection, or with Ctrl in ExtendedSelection; a plain Space
        // otherwise goes on to the search below as a typed character.
        if (at >= 0 && toggles(modifiers)) {
            selectRow(at, !isRowSelected(at));
            return;
        }
        break;
    default: break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        // The search reads the column shown first, which after a move need not be column 0. A
        // printable key ends here even without a match, so it does not reach the parent.
        const int column = columns_.logical(0);
        const int found = search_.next(text, QDateTime::currentMSecsSinceEpoch(),
                                       QApplication::keyboardInputInterval(), current_, rowCount(),
                                       [&](int p) { return cell(p, column).text; });
        if (found >= 0)
            moveCurrent(found, Qt::NoModifier);
        return;
    }
    event->ignore();
}

void CListWindow::wheelEvent(QWheelEvent* event)
{
    // 120 is one notch of a usual wheel: with three lines per notch, a turn away from the user
    // gives 3 and topRow_ falls by 3. Without a bar the event is ignored and can reach the parent.
    const int steps = event->angleDelta().y() / 120 * QApplication::wheelScrollLines();
    if (steps == 0 || !vbar_ || !vbar_->isVisibleTo(this)) {
        event->ignore();
        return;
    }
    scrollTo(topRow_ - steps, left_);
}

// --- state -----------------------------------------------------------------

void CListWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Must come before layoutScrollBars, which reads the metrics and would otherwise use the
        // sizes of the old font or style.
        metricsValid_ = false;
        layoutScrollBars();
    }
    QWidget::changeEvent(event);
}

void CListWindow::resizeEvent(QResizeEvent*)
{
    layoutScrollBars();
}

void CListWindow::showEvent(QShowEvent*)
{
    // Rows and columns set while the window was hidden skipped the bars; this catches up.
    layoutScrollBars();
}

void CListWindow::focusInEvent(QFocusEvent* event)
{
    // Reaching the list by keyboard makes its first row current, unselected.
    if (current_ < 0 && rowCount() > 0 && event->reason() != Qt::MouseFocusReason &&
        event->reason() != Qt::PopupFocusReason)
        setCurrentRow(0);
    update();
}

void CListWindow::focusOutEvent(QFocusEvent*)
{
    // Removes the focus rectangle, which paintRows draws only with focus.
    update();
}
