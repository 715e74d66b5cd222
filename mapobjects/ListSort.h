#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

// The order of list rows by one column: a total order, so that sorting is
// stable and well defined for any mix of texts. In a date column empty
// cells come first, then dates by time, then texts that are no dates (all
// equal among themselves); other columns compare their texts without
// regard to case.
struct ListSortKey
{
    int kind = 0; // 0 empty, 1 date, 2 text that is no date
    QDateTime when;
    QByteArray text;
};

// A cell text read as a date (and time), month/day/year; invalid when it is none.
QDateTime ParseListDate(const QByteArray& text);
ListSortKey MakeSortKey(const QByteArray& text, bool dateColumn);
// Negative, 0 or positive as a sorts before, with or after b.
int CompareSortKeys(const ListSortKey& a, const ListSortKey& b, bool dateColumn);
// The row numbers in the order the column's texts give; direction 1
// ascending, -1 descending; equal rows keep their order.
QList<int> SortedRows(const QList<int>& rows, const QList<QByteArray>& texts, bool dateColumn, int direction);
