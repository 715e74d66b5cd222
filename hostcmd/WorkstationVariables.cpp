/*
 * Keeps the host's variables as "name=value" entries, one for each name, and rewrites them as
 * report lines.
 */
#include "WorkstationVariables.h"

void WorkstationVariables::Set(unsigned char code, const QByteArray& text)
{
    if (text.isEmpty())
        return;
    QByteArray entry = text;
    if (!entry.contains('='))
        entry.append('=');
    const qsizetype equals = entry.indexOf('=');
    // The name keeps its '=', so setting "AB=1" does not remove "ABC=2".
    const QByteArray name = entry.left(equals + 1);
    const bool hasValue = equals + 1 < entry.size();
    // The old entry goes first in either case; a new value is therefore appended at the end.
    m_entries.removeIf([&name](const QByteArray& e) { return e.startsWith(name); });
    if (code != RemoveCode && hasValue)
        m_entries.append(entry);
}

QByteArrayList WorkstationVariables::ReportLines() const
{
    QByteArrayList lines;
    for (const QByteArray& entry : m_entries) {
        const qsizetype equals = entry.indexOf('=');
        if (equals < 0)
            continue;
        QByteArray line = entry;
        // Only the first '=' separates: "A=b=c" becomes "A b=c\r".
        line[equals] = ' ';
        lines.append(line + '\r');
    }
    return lines;
}
