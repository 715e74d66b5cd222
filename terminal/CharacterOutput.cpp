// Character output: one host character at the cursor, and the output watch
// while a map is shown.
#include "HalvaneDoc.h"

#include "SessionEnvironment.h"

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

int CHalvaneDoc::PutChar(unsigned char c)
{
    if (c == 0)
        return 0; // 0 marks attribute cells; a host NUL writes nothing
    if (mapDoc) {
        recentOutput.append(char(c));
        if (recentOutput.size() > LongestWatchString())
            recentOutput.remove(0, recentOutput.size() - LongestWatchString());
        for (const QByteArray& watch : WatchStrings) {
            if (!recentOutput.contains(watch))
                continue;
            recentOutput.clear(); // the failure is reported once
            if (m_environment->takeMapDown(*this))
                return 1;
            break;
        }
    }
    m_terminal.WriteCharacter(c);
    return 0;
}

int CHalvaneDoc::PutRawByte()
{
    if (PutChar(PendingAt(0)))
        return 1;
    Consume(1);
    return 0;
}
