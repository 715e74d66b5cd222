#pragma once

#include <QString>
#include <optional>

// Checks the kind of a document file on a private temporary copy (made
// with mkstemp, mode 0600, prefix "torv" in the temporary folder) that is
// removed again. Gives true for a compound file, false for a flat one, and
// nothing when the copy cannot be made or read; then error holds the
// temporary path's message.
std::optional<bool> compoundFileByCopy(const QString& path, QString* error);

class ScanDocument;

// Opens a document file into document the way the program does: checks its
// kind on a temporary copy, then reads it, from its "Contents" stream when
// it is a compound file. Every failure is shown to the
// user; false when the document was not read.
bool openDocumentFile(ScanDocument& document, const QString& path);
