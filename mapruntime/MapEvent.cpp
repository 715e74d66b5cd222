/*
 * Builds the texts for the host and reads their fields back: "0004200003" has ID 42 and code 3.
 */
#include "MapEvent.h"

#include <MapRuntime.h>

#include <cctype>
#include <cstdlib>

namespace MapEvent {

QByteArray Prefix(int id, int code)
{
    return MapEventText(id, code);
}

QByteArray TrimTrailing(QByteArray text)
{
    qsizetype n = text.size();
    // The cast is needed because isspace is undefined for negative values, which bytes above 127
    // can give.
    while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1])))
        --n;
    text.truncate(n);
    return text;
}

QByteArray Value(int id, int code, const QByteArray& value, bool keepSpace)
{
    return MapEventText(id, code, keepSpace ? value : TrimTrailing(value), "\r");
}

int IdOf(const QByteArray& text)
{
    return std::atoi(text.left(5).constData());
}

int CodeOf(const QByteArray& text)
{
    return std::atoi(text.mid(5, 5).constData());
}

} // namespace MapEvent
