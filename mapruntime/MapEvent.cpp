#include "MapEvent.h"

#include <MapRuntime.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace MapEvent {

QByteArray Prefix(int id, int code)
{
    return MapEventText(id, code);
}

QByteArray TrimTrailing(QByteArray text)
{
    qsizetype n = text.size();
    while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1])))
        --n;
    text.truncate(n);
    return text;
}

QByteArray Value(int id, int code, const QByteArray& value, bool keepSpace)
{
    return MapEventText(id, code, keepSpace ? value : TrimTrailing(value), "\r");
}

QByteArrayList Bracketed(int id, int code, const QByteArrayList& values)
{
    QByteArray body = Prefix(id, BracketOpen);
    for (const QByteArray& v : values)
        body += Value(id, code, v);
    body += Prefix(id, BracketClose);
    body.replace('\t', "     ");
    return {Prefix(id, BracketOpen), body};
}

static QByteArray Column(int column)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02.02d", column);
    return buf;
}

QByteArray CellChange(int id, int column, const QByteArray& rowValue, const QByteArray& text)
{
    return Value(id, CellChanged, Column(column) + rowValue + '|' + text);
}

QByteArray GridClickText(int id, int column, const QByteArray& rowValue)
{
    return Value(id, GridClick, Column(column) + rowValue);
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
