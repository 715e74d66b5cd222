#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// How command arguments are read.
namespace HostArguments {

// A decimal number: leading blanks, an optional sign, then digits up to the
// first other character; no digits give 0. Values beyond int saturate.
int Number(const QByteArray& text);

// A file or folder name from the host as a local path: '\' becomes '/'.
QString LocalPath(const QByteArray& name);

// A name from the host that becomes a file of the current folder or below:
// no absolute name, no drive letter and no ".." step. Empty when the name is
// refused.
std::optional<QString> ConfinedPath(const QByteArray& name);

// Whether the existing folder is one of folders or lies below one of them
// (links resolved).
bool InsideFolders(const QString& folder, const QStringList& folders);

// Host text that goes into an INI file: without CR, LF and NUL, which
// would break the file's lines.
QByteArray IniText(const QByteArray& text);

// The decimal number in the field of text at [from, from + width).
int Field(const QByteArray& text, qsizetype from, qsizetype width);

// The text split at its first occurrence of sep: before, after (after is
// empty and found false when sep is missing).
struct Split
{
    QByteArray before;
    QByteArray after;
    bool found = false;
};
Split SplitFirst(const QByteArray& text, char sep);

} // namespace HostArguments
