#pragma once

#include <QByteArray>
#include <QString>

// How command arguments are read.
namespace HostArguments {

// A decimal number: leading blanks, an optional sign, then digits up to the
// first other character; no digits give 0. Values beyond int saturate.
int Number(const QByteArray& text);

// A file or folder name from the host as a local path: '\' becomes '/'.
QString LocalPath(const QByteArray& name);

} // namespace HostArguments
