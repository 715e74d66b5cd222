#include <gtest/gtest.h>

#include <QStringList>

#include "TypeAheadSearch.h"

namespace {

TEST(TypeAheadSearch, FindsTheNextRowByWhatWasTypedTogether)
{
    const QStringList rows{"Apple", "banana", "Blueberry", "cherry", "avocado"};
    const auto textOf = [&](int p) { return rows[p]; };
    // Each step types at a time (ms) with an interval of 500 from the row
    // the previous step made current.
    const struct
    {
        const char* typed;
        qint64 at;
        int row; // -1: no match, the current row stays
    } steps[] = {
        {"b", 0, 1},        // after row 0
        {"b", 1000, 2},     // a new search starts after the current row
        {"l", 1200, 2},     // "bl" goes on: the current row still matches
        {"x", 1400, -1},    // "blx" matches nothing
        {"a", 3000, 4},     // after row 2, the next "a..."
        {"a", 4000, 0},     // round past the last row
        {"v", 4100, 4},     // "av"
        {"C", 9000, 3},     // case does not count
    };
    TypeAheadSearch search;
    int current = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        const int found = search.next(s.typed, s.at, 500, current, int(rows.size()), textOf);
        EXPECT_EQ(found, s.row);
        if (found >= 0)
            current = found;
    }
}

TEST(TypeAheadSearch, NoRowsNoCurrentRow)
{
    TypeAheadSearch search;
    const auto textOf = [](int) { return QStringLiteral("anything"); };
    EXPECT_EQ(search.next("a", 0, 500, -1, 0, textOf), -1);
    const QStringList rows{"ant", "bee"};
    EXPECT_EQ(search.next("a", 5000, 500, -1, 2, [&](int p) { return rows[p]; }), 0); // wraps from row 1
}

} // namespace
