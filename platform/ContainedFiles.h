#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// Files below a folder, reached without following any symbolic link below
// it: a link planted inside the folder cannot lead a read or a write
// outside. Relative names use '/' between parts; parts that are empty, "."
// or ".." are refused.
namespace ContainedFiles {

// Writes the bytes to folder/relative, making missing sub-folders with
// folderMode on the way (none: they must exist); the file is replaced whole (a new file renamed
// over the old one, so a link in its place is replaced, not followed) and
// gets fileMode (less what the umask takes). False with the error text when it fails.
bool Write(const QString& folder, const QByteArray& relative, const QByteArray& bytes, QString* error,
           mode_t fileMode = 0666, std::optional<mode_t> folderMode = 0777);
// The bytes of the regular file folder/relative; nothing, with the error
// text, when it is missing, a link or not a regular file.
std::optional<QByteArray> Read(const QString& folder, const QByteArray& relative, QString* error);
// Makes the file, empty and owner-only, when it does not exist yet; an
// existing file is left as it is. False with the error text when it fails.
bool CreateOwnerOnly(const QString& path, QString* error);
// True when no part of folder/relative that exists is a symbolic link.
bool PassesNoLink(const QString& folder, const QByteArray& relative);
// True when the relative name has no empty, "." or ".." part.
bool IsContainedName(const QByteArray& relative);

} // namespace ContainedFiles
