/*
 * Looks for failure messages in output that arrives one character at a time, by searching a
 * sliding window after each one.
 */
#include "MapOutputWatch.h"

#include <algorithm>

namespace {

const QByteArray WatchStrings[] = {"COBOL error", "killed by user", "**ERROR** STATUS=",
                                   "PROGRAM STOPPED. ERROR STATUS="};

qsizetype LongestWatchString()
{
    static const qsizetype longest = [] {
        qsizetype n = 0;
        for (const QByteArray& s : WatchStrings)
            n = std::max(n, s.size());
        return n;
    }();
    return longest;
}

} // namespace

bool MapOutputWatch::Feed(char c)
{
    m_recentOutput.append(c);
    // The window holds as much as the longest message, 30 characters, so a message split over many
    // calls is still found whole.
    if (m_recentOutput.size() > LongestWatchString())
        m_recentOutput.remove(0, m_recentOutput.size() - LongestWatchString());
    for (const QByteArray& watch : WatchStrings) {
        if (m_recentOutput.contains(watch)) {
            m_recentOutput.clear(); // the failure is reported once
            return true;
        }
    }
    return false;
}
