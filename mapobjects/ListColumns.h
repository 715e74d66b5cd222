#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// The columns of a list window as plain data: each column's title, title
// alignment, header image and width, the order the header shows them in
// (the visual index) and the column that shows the sort indicator.
// Columns are addressed by index; out-of-range indexes read as empty.
class ListColumns
{
public:
    int count() const { return int(columns_.size()); }
    // count empty columns, shown in index order; a sort indicator on a
    // column that no longer exists goes.
    void setCount(int count);

    // The setters say whether there was such a column (setWidth: whether
    // the width changed; a negative width is 0).
    bool setTitle(int column, const QString& title, Qt::Alignment alignment);
    bool setIcon(int column, const QIcon& icon);
    bool setWidth(int column, int width);
    QString title(int column) const;
    Qt::Alignment alignment(int column) const;
    QIcon icon(int column) const;
    int width(int column) const;
    int totalWidth() const;

    // Moves the column shown at visual index from to visual index to;
    // false when either index is out of range or they are the same.
    bool move(int from, int to);
    // The column at a visual index; -1 when none.
    int logical(int visual) const;
    // The visual index of a column; -1 when none.
    int visual(int column) const;
    // The columns in the order shown.
    const QList<int>& order() const { return order_; }

    // direction 1 ascending, -1 descending, 0 no indicator.
    void setSortIndicator(int column, int direction);
    // -1 when no column shows the indicator.
    int sortColumn() const { return sortColumn_; }
    int sortDirection() const { return sortDirection_; }

private:
    struct Column
    {
        QString title;
        Qt::Alignment alignment = Qt::AlignLeft;
        int width = 0;
        QIcon icon;
    };
    bool has(int column) const { return column >= 0 && column < count(); }

    QList<Column> columns_;
    QList<int> order_; // visual index -> column
    int sortColumn_ = -1;
    int sortDirection_ = 0;
};
