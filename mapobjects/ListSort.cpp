/*
 * Sorts row numbers by the texts of one column. SortedRows turns each text into a key once, sorts
 * positions by comparing keys, and maps the positions back to row numbers.
 */
#include "ListSort.h"

#include <QLocale>
#include <algorithm>
#include <numeric>

QDateTime ParseListDate(const QByteArray& text)
{
    const QString t = QString::fromLatin1(text.trimmed());
    if (t.isEmpty())
        return {};
    static const char* const dates[] = {"M/d/yyyy", "M/d/yy", "M-d-yyyy", "yyyy-MM-dd"};
    static const char* const times[] = {"", " h:mm", " h:mm:ss", " h:mm AP", " h:mm:ss AP"};
    // The whole text must match a pattern, so a time with AM or PM fails the shorter patterns and
    // reaches its own.
    for (const char* date : dates)
        for (const char* time : times) {
            QDateTime when = QDateTime::fromString(t, QString::fromLatin1(date) + QLatin1String(time));
            if (when.isValid()) {
                // Qt reads a two-digit year as 19xx: 25 becomes 1925 and then 2025, while 50 stays
                // 1950.
                if (when.date().year() < 1950 && QString::fromLatin1(date).endsWith(QLatin1String("/yy")))
                    when = when.addYears(100);
                return when;
            }
        }
    return {};
}

ListSortKey MakeSortKey(const QByteArray& text, bool dateColumn)
{
    ListSortKey key;
    key.text = text;
    if (!dateColumn)
        return key;
    if (text.trimmed().isEmpty())
        return key;
    key.when = ParseListDate(text);
    key.kind = key.when.isValid() ? 1 : 2;
    return key;
}

int CompareSortKeys(const ListSortKey& a, const ListSortKey& b, bool dateColumn)
{
    if (!dateColumn)
        return qstricmp(a.text.constData(), b.text.constData());
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == 1 && a.when != b.when)
        return a.when < b.when ? -1 : 1;
    return 0;
}

QList<int> SortedRows(const QList<int>& rows, const QList<QByteArray>& texts, bool dateColumn, int direction)
{
    // texts[i] belongs to rows[i], so texts needs at least as many entries as rows.
    QList<ListSortKey> keys;
    keys.reserve(texts.size());
    for (const QByteArray& t : texts)
        keys.append(MakeSortKey(t, dateColumn));
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const int c = CompareSortKeys(keys[x], keys[y], dateColumn);
        // Swapping the test rather than reversing the result keeps equal rows in order: texts b,
        // A, b of rows 7, 3, 5 give 3, 7, 5 ascending and 7, 5, 3 descending.
        return direction < 0 ? c > 0 : c < 0;
    });
    QList<int> sorted;
    sorted.reserve(rows.size());
    for (int i : order)
        sorted.append(rows[i]);
    return sorted;
}
