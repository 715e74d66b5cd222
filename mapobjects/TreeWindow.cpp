/*
 * Keeps a tree in an array of nodes indexed by item id and shows it through the list window's
 * rows, whose row numbers are those ids. Changes to the tree mark the rows dirty and ask for a
 * repaint; ensureRows rebuilds them before the next event is handled or a position is looked up.
 * The current item is held here: makeCurrent sets it for the program, the constructor's connection
 * follows the list's current row, and layingOut_ keeps a rebuild from being taken for a user's
 * move.
 */
#include "TreeWindow.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

CTreeWindow::CTreeWindow(QWidget* parent)
    : CListWindow(parent)
{
    setHeaderVisible(false);
    setStretchLastColumn(true);
    setColumnCount(1);
    // The user's moves of the current row move the current item.
    connect(this, &CListWindow::currentRowChanged, this, [this](int position) {
        const int item = rowNumber(position);
        if (layingOut_ || item == currentItem_)
            return;
        currentItem_ = item;
        emit currentItemChanged(item);
    });
}

int CTreeWindow::addItem(int parent, const QString& text)
{
    // An unknown or removed parent puts the item at the top level.
    if (!isItem(parent))
        parent = -1;
    Node node;
    node.text = text;
    node.parent = parent;
    // The depth can be stored because an item keeps its parent for life.
    node.depth = parent < 0 ? 0 : nodes_[parent].depth + 1;
    nodes_.append(node);
    const int item = int(nodes_.size()) - 1;
    // The child list is fetched after the append, which may move the nodes and would leave an
    // earlier reference dangling.
    childList(parent).append(item);
    rowsDirty_ = true;
    update();
    return item;
}

void CTreeWindow::forget(int item)
{
    for (int child : nodes_[item].children)
        forget(child);
    // The node stays in the array as dead, so the ids of the others do not shift and this one is
    // not reused before clear.
    nodes_[item].alive = false;
    nodes_[item].children.clear();
}

void CTreeWindow::removeItem(int item)
{
    if (!isItem(item))
        return;
    bool currentGoes = false;
    // Walking up from the current item meets the removed one exactly when the current item is it
    // or lies below it.
    for (int at = currentItem_; at >= 0; at = nodes_[at].parent)
        currentGoes |= at == item;
    QList<int>& siblings = childList(nodes_[item].parent);
    const int index = int(siblings.indexOf(item));
    const int parent = nodes_[item].parent;
    siblings.removeAt(index);
    forget(item);
    rowsDirty_ = true;
    update();
    // After the removal, index points at the next sibling. Taking 5 out of {3, 5, 7} leaves index
    // 1 at 7; taking out 7 leaves index 2 past the end, so 5 is chosen.
    if (currentGoes)
        makeCurrent(index < siblings.size() ? siblings[index] : index > 0 ? siblings[index - 1] : parent);
}

void CTreeWindow::clear()
{
    nodes_.clear();
    top_.clear();
    // The list's rows still carry the old ids, and painting indexes nodes_ with them, so they must
    // be rebuilt before they are used.
    rowsDirty_ = true;
    update();
    makeCurrent(-1);
}

QList<int> CTreeWindow::children(int item) const
{
    // A negative id returns the top-level items, a removed one an empty list.
    return item < 0 || isItem(item) ? childList(item) : QList<int>();
}

QString CTreeWindow::itemText(int item) const
{
    return isItem(item) ? nodes_[item].text : QString();
}

int CTreeWindow::itemParent(int item) const
{
    return isItem(item) ? nodes_[item].parent : -1;
}

bool CTreeWindow::isExpanded(int item) const
{
    return isItem(item) && nodes_[item].expanded;
}

void CTreeWindow::setExpanded(int item, bool on)
{
    if (!isItem(item) || nodes_[item].expanded == on)
        return;
    nodes_[item].expanded = on;
    rowsDirty_ = true;
    update();
}

void CTreeWindow::setCurrentItem(int item)
{
    if (!isItem(item))
        return;
    // The ancestors have to be open and the rows rebuilt before the item has a row to scroll to.
    for (int at = nodes_[item].parent; at >= 0; at = nodes_[at].parent)
        setExpanded(at, true);
    makeCurrent(item);
    ensureRows();
    for (int p = 0; p < rowCount(); ++p)
        if (rowNumber(p) == item)
            scrollToRow(p);
}

void CTreeWindow::makeCurrent(int item)
{
    if (item == currentItem_)
        return;
    currentItem_ = item;
    // The rebuild is what moves the list's current row and selection to the new item.
    rowsDirty_ = true;
    update();
    emit currentItemChanged(item);
}

QRect CTreeWindow::itemRect(int item)
{
    ensureRows();
    for (int p = 0; p < rowCount(); ++p)
        if (rowNumber(p) == item)
            return cellRect(p, 0);
    return {};
}

void CTreeWindow::addRows(const QList<int>& items)
{
    // Parents come directly before their children: top items 0 and 3, with 0 open over 1 and 2,
    // give rows 0, 1, 2, 3. A closed item hides its subtree, whose own expanded flags are kept.
    for (int item : items) {
        const int position = rowCount();
        insertRow(position, item);
        setCellText(position, 0, nodes_[item].text);
        if (nodes_[item].expanded)
            addRows(nodes_[item].children);
    }
}

void CTreeWindow::ensureRows()
{
    // layingOut_ stops a nested call while rows are being inserted. The dirty flag is cleared
    // before the work, so a change made meanwhile sets it again for a later rebuild.
    if (!rowsDirty_ || layingOut_)
        return;
    layingOut_ = true;
    rowsDirty_ = false;
    clearRows();
    addRows(top_);
    // A current item hidden under a closed ancestor remains current but has no row to select.
    for (int p = 0; p < rowCount(); ++p)
        if (rowNumber(p) == currentItem_) {
            setCurrentRow(p);
            selectRow(p, true);
        }
    layingOut_ = false;
}

bool CTreeWindow::event(QEvent* event)
{
    // Rows are laid out once for a batch of changes, before they are
    // painted or used.
    ensureRows();
    return CListWindow::event(event);
}

int CTreeWindow::indentation() const
{
    return style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this);
}

QRect CTreeWindow::branchRect(int position) const
{
    const int item = rowNumber(position);
    const QRect row = cellRect(position, 0);
    if (item < 0 || row.isEmpty())
        return {};
    // At depth 2 with an indentation of 20, the branch starts 40 pixels from the row's left edge.
    return QRect(row.left() + nodes_[item].depth * indentation(), row.top(), indentation(), row.height());
}

bool CTreeWindow::hasNextSibling(int item) const
{
    const QList<int>& siblings = childList(nodes_[item].parent);
    return !siblings.isEmpty() && siblings.last() != item;
}

void CTreeWindow::drawLines(QPainter& painter, int item, const QRect& branch)
{
    // The item hangs on a dotted line from its parent, which runs on to its
    // next sibling; the lines of ancestors with further siblings pass by.
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Dark), 1, Qt::DotLine));
    const int middle = branch.center().y();
    const int x = branch.center().x();
    const bool firstAtTop = nodes_[item].parent < 0 && top_.first() == item;
    // The first top-level item has nothing above it, so its line starts at the middle; a last
    // sibling's line ends there.
    painter.drawLine(x, firstAtTop ? middle : branch.top(), x, hasNextSibling(item) ? branch.bottom() : middle);
    painter.drawLine(x, middle, branch.right(), middle);
    for (int above = nodes_[item].parent; above >= 0; above = nodes_[above].parent) {
        if (!hasNextSibling(above))
            continue;
        // An ancestor's line lies one indentation to the left per level: from depth 3 to depth 1,
        // two indentations.
        const int ax = x - (nodes_[item].depth - nodes_[above].depth) * indentation();
        painter.drawLine(ax, branch.top(), ax, branch.bottom());
    }
    painter.restore();
}

void CTreeWindow::paintCell(QPainter& painter, QStyleOptionViewItem& option, int position, int column)
{
    const int item = rowNumber(position);
    const Node& node = nodes_[item];
    QStyleOption branch;
    branch.initFrom(this);
    branch.rect = branchRect(position);
    branch.state = QStyle::State_Item;
    if (!node.children.isEmpty())
        branch.state |= QStyle::State_Children;
    if (node.expanded)
        branch.state |= QStyle::State_Open;
    if (hasNextSibling(item))
        branch.state |= QStyle::State_Sibling;
    drawLines(painter, item, branch.rect);
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, this);
    // QRect::right() is the last pixel inside the branch, so the text starts one further on.
    option.rect.setLeft(branch.rect.right() + 1);
    CListWindow::paintCell(painter, option, position, column);
}

void CTreeWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int position = rowAt(point);
    const int item = rowNumber(position);
    // A press on the branch of an item with children toggles it and stops here, leaving current
    // row and selection alone.
    if (item >= 0 && !nodes_[item].children.isEmpty() && branchRect(position).contains(point)) {
        setExpanded(item, !nodes_[item].expanded);
        return;
    }
    CListWindow::mousePressEvent(event);
}

void CTreeWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int item = rowNumber(rowAt(event->position().toPoint()));
    CListWindow::mouseDoubleClickEvent(event);
    // The comparison comes after the list window has handled the event, so it uses the current
    // item as it is by then.
    if (item >= 0 && item == currentItem_ && !nodes_[item].children.isEmpty())
        setExpanded(item, !nodes_[item].expanded);
}

void CTreeWindow::keyPressEvent(QKeyEvent* event)
{
    const int item = currentItem_;
    const bool open = isExpanded(item);
    const bool hasChildren = isItem(item) && !nodes_[item].children.isEmpty();
    switch (event->key()) {
    case Qt::Key_Left:
        // Left closes an open item first and moves to the parent on the next press; on a closed
        // top-level item it does nothing.
        if (open)
            setExpanded(item, false);
        else if (itemParent(item) >= 0)
            setCurrentItem(itemParent(item));
        return;
    case Qt::Key_Right:
        // Right opens first, then steps to the first child; without children it does nothing.
        if (hasChildren && !open)
            setExpanded(item, true);
        else if (hasChildren)
            setCurrentItem(nodes_[item].children.first());
        return;
    // Row moves made by the list window come back through currentRowChanged.
    default: CListWindow::keyPressEvent(event);
    }
}
