/*
 * Grows a prefix from keys typed in quick succession and tries each row once, wrapping past the
 * end.
 */
#include "TypeAheadSearch.h"

#include <algorithm>

int TypeAheadSearch::next(const QString& text, qint64 now, int interval, int current, int rowCount,
                          const std::function<QString(int)>& textOf)
{
    const bool more = now - time_ <= interval;
    time_ = now;
    typed_ = more ? typed_ + text : text;
    // From row 2, a first key starts at row 3, while a second in time starts at 2 again.
    const int start = std::max(current, 0) + (more && typed_.size() > 1 ? 0 : 1);
    for (int i = 0; i < rowCount; ++i) {
        const int p = (start + i) % rowCount;
        if (textOf(p).startsWith(typed_, Qt::CaseInsensitive))
            return p;
    }
    return -1;
}
