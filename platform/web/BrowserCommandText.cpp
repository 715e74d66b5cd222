/*
 * Turns the text a page sends into the bytes of a host command. The two From functions look for
 * their prefix and return the decoded rest, or nothing when the prefix is absent; HostLine() is a
 * separate step that neither of them calls.
 */
#include "BrowserCommandText.h"

namespace BrowserCommandText {

namespace {

struct Escape
{
    const char* text;
    char becomes;
};

constexpr Escape kEscapes[] = {
    {"%20", ' '}, {"%21", '!'}, {"%23", '#'}, {"%24", '$'}, {"%25", '%'},  {"%5E", '^'},
    {"%26", '&'}, {"%28", '('}, {"%29", ')'}, {"%3D", '='}, {"%3A", ':'},  {"%3B", ';'},
    {"%22", '"'}, {"%27", '\''}, {"%5C", '\\'}, {"%3F", '?'}, {"%3C", '<'}, {"%3E", '>'},
    {"%7E", '~'}, {"%5B", '['}, {"%5D", ']'}, {"%7B", '{'}, {"%7D", '}'},  {"%60", '`'},
};

std::optional<QByteArray> AfterPrefix(const QByteArray& text, const QByteArray& prefix)
{
    // For a text shorter than the prefix, left() gives the whole text, which then fails the
    // comparison. A text of just the prefix yields an empty command, not nullopt.
    if (text.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return Decode(text.mid(prefix.size()));
}

} // namespace

QByteArray Decode(QByteArray text)
{
    // The order of the table shapes the result: "%2520" ends as "%20", because blanks were handled
    // before percent signs. Only upper-case hex digits match, so "%3d" stays.
    for (const Escape& escape : kEscapes)
        text.replace(escape.text, QByteArray(1, escape.becomes));
    return text;
}

QByteArray HostLine(QByteArray text)
{
    const qsizetype slash = text.lastIndexOf('/');
    if (slash >= 0) {
        const qsizetype question = text.indexOf('?', slash);
        // "MENU/?A" becomes "MENU?A" and "MENU/" becomes "MENU", while "A/B?C" keeps its slash.
        if (question == slash + 1 || slash == text.size() - 1)
            text.remove(slash, 1);
    }
    return text + '\r';
}

std::optional<QByteArray> FromCommandAddress(const QByteArray& address)
{
    return AfterPrefix(address, "CMD://");
}

std::optional<QByteArray> FromStatusText(const QByteArray& text)
{
    return AfterPrefix(text, "CM2:");
}

} // namespace BrowserCommandText
