/*
 * Keeps the data of a list's columns apart from the order they are shown in. columns_ is indexed
 * by column; order_ is a permutation of those indexes, set up by setCount and changed by move, so
 * moving a column leaves its data and its index alone.
 */
#include "ListColumns.h"

#include <algorithm>

void ListColumns::setCount(int count)
{
    count = std::max(count, 0);
    // A fresh list: titles, icons and widths of the earlier columns go, and so does a moved order.
    columns_ = QList<Column>(count);
    order_.clear();
    for (int c = 0; c < count; ++c)
        order_.append(c);
    if (sortColumn_ >= count)
        sortColumn_ = -1;
}

bool ListColumns::setTitle(int column, const QString& title, Qt::Alignment alignment)
{
    if (!has(column))
        return false;
    columns_[column].title = title;
    columns_[column].alignment = alignment;
    return true;
}

bool ListColumns::setIcon(int column, const QIcon& icon)
{
    if (!has(column))
        return false;
    columns_[column].icon = icon;
    return true;
}

bool ListColumns::setWidth(int column, int width)
{
    width = std::max(width, 0);
    // False for an unchanged width spares the caller a new layout.
    if (!has(column) || columns_[column].width == width)
        return false;
    columns_[column].width = width;
    return true;
}

QString ListColumns::title(int column) const
{
    return has(column) ? columns_[column].title : QString();
}

Qt::Alignment ListColumns::alignment(int column) const
{
    return has(column) ? columns_[column].alignment : Qt::AlignLeft;
}

QIcon ListColumns::icon(int column) const
{
    return has(column) ? columns_[column].icon : QIcon();
}

int ListColumns::width(int column) const
{
    return has(column) ? columns_[column].width : 0;
}

int ListColumns::totalWidth() const
{
    int total = 0;
    for (const Column& c : columns_)
        total += c.width;
    return total;
}

bool ListColumns::move(int from, int to)
{
    if (!has(from) || !has(to) || from == to)
        return false;
    // The columns between shift by one: order 0, 1, 2 after move(0, 2) is 1, 2, 0.
    order_.move(from, to);
    return true;
}

int ListColumns::logical(int visual) const
{
    return visual >= 0 && visual < order_.size() ? order_[visual] : -1;
}

int ListColumns::visual(int column) const
{
    return int(order_.indexOf(column));
}

void ListColumns::setSortIndicator(int column, int direction)
{
    sortColumn_ = direction == 0 ? -1 : column;
    sortDirection_ = direction;
}
