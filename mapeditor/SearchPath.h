#pragma once

#include <QByteArray>
#include <QString>

// The multimedia search path of halvane.ini ("Multi Media", "Search Path",
// ';'-separated folders, '\' or '/'), ".\" when the file has none.
QByteArray ReadSearchPath(const QString& iniPath);

// A full path chosen in a file dialog made relative to the search path
// folder it lies in, with '/' separators. Folders are compared without
// regard to case; only entries ended by ';' count. False (the path left
// alone) when it lies in none of them.
bool MakeSearchPathRelative(QByteArray& path, const QByteArray& searchPath);

// The bytes of a file found by its relative name in a folder of the search
// path (relative folders from the current one); false when none holds it
// or the name would leave its folder.
bool ReadFromSearchPath(const QByteArray& name, const QByteArray& searchPath, QByteArray* data);
