#pragma once

#include <QString>
#include <QStringList>

// Which desktop entry opens a file, from the desktop's MIME database: the
// file's MIME type (by Qt's copy of the shared MIME database), then for that
// type and each of its parent types in turn: the defaults of the
// mimeapps.list files, their added associations, and the installed entries
// that list the type, less the removed associations. The XDG base folders
// are read from the environment at every call.
namespace MimeApplication {

// The MIME type names tried for the file, most specific first.
QStringList TypesOf(const QString& filePath);

// The path of the desktop entry for the first of the types that has one;
// empty when none has.
QString DesktopEntryFor(const QStringList& mimeTypes);

// The data folders' "applications" folders, most important first.
QStringList ApplicationFolders();

} // namespace MimeApplication
