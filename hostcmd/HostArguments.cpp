/*
 * Reads numbers, names and separated parts out of host text without reporting errors: bad numbers
 * become 0 or a limit, and refused names become an empty optional. Field and the other callers
 * build on Number, so its leniency applies to every fixed-width column.
 */
#include "HostArguments.h"

#include <QFileInfo>

#include <QByteArrayList>
#include <climits>

namespace HostArguments {

int Number(const QByteArray& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Testing after each digit stops long before long long could overflow. "-2147483648" also
        // leaves here, with the exact value INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

QString LocalPath(const QByteArray& name)
{
    QByteArray path = name;
    path.replace('\\', '/');
    return QString::fromLocal8Bit(path);
}

std::optional<QString> ConfinedPath(const QByteArray& name)
{
    QByteArray path = name;
    path.replace('\\', '/');
    // Backslashes are already turned, so a name starting with "\\" is caught as absolute too.
    if (path.isEmpty() || path.startsWith('/') || (path.size() >= 2 && path[1] == ':'))
        return std::nullopt;
    for (const QByteArray& step : path.split('/'))
        if (step == "..")
            return std::nullopt;
    return QString::fromLocal8Bit(path);
}

bool InsideFolders(const QString& folder, const QStringList& folders)
{
    const QString target = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist, which then counts as outside.
    if (target.isEmpty())
        return false;
    for (const QString& allowed : folders) {
        const QString base = QFileInfo(allowed).canonicalFilePath();
        // The added slash makes /tmp match /tmp/x but not /tmpx; a root folder already ends in
        // one.
        if (!base.isEmpty() && (target == base || target.startsWith(base.endsWith('/') ? base : base + '/')))
            return true;
    }
    return false;
}

QByteArray IniText(const QByteArray& text)
{
    QByteArray clean;
    clean.reserve(text.size());
    for (const char c : text)
        if (c != '\r' && c != '\n' && c != '\0')
            clean += c;
    return clean;
}

int Field(const QByteArray& text, qsizetype from, qsizetype width)
{
    // A field past the end is empty and reads as 0. In "05012", Field(text, 2, 3) gives 12.
    return Number(text.mid(from, width));
}

Split SplitFirst(const QByteArray& text, char sep)
{
    const qsizetype at = text.indexOf(sep);
    if (at < 0)
        return {text, {}, false};
    return {text.left(at), text.mid(at + 1), true};
}

} // namespace HostArguments
