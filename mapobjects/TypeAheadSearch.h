#pragma once

#include <QString>
#include <functional>

// Typing in a list: keys typed within the key interval of each other make
// one search text, and the search finds the next row whose text starts
// with it (case-insensitively), going round past the last row.
class TypeAheadSearch
{
public:
    // The row to make current after text was typed at now (milliseconds),
    // given the current row (-1: none) and each row's text; -1 when no row
    // matches. A new search starts after the current row; one that goes on
    // with more than one character typed may stay on it.
    int next(const QString& text, qint64 now, int interval, int current, int rowCount,
             const std::function<QString(int)>& textOf);

private:
    QString typed_;
    qint64 time_ = 0;
};
