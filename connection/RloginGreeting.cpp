/*
 * Builds the opening bytes for a host and filters the reply, counting awaited NULs across calls.
 */
#include "RloginGreeting.h"

QByteArray RloginGreeting(const QByteArray& host)
{
    if (host.compare("localhost", Qt::CaseInsensitive) == 0 || host == "127.0.0.1")
        return QByteArray("\0\0\0\0  ", 6);
    // The explicit length keeps the embedded NULs, where a plain C string would end.
    return QByteArray("\0\0\0wyse/9600\0", 13);
}

QByteArray NulSkipper::filter(QByteArray data)
{
    while (m_count > 0) {
        const qsizetype nul = data.indexOf('\0');
        if (nul < 0)
            return {};
        data.remove(0, nul + 1);
        --m_count;
    }
    return data;
}
