#pragma once

#include <QString>

// While the office suite has a document open for editing it keeps a lock
// file beside it: ".~lock." followed by the document's name and '#'. The
// lock is how the client sees that the user still works on a document
// (Linux does not lock the file itself).
namespace DocumentLock {

QString lockFilePath(const QString& documentPath);
bool isOpenInSuite(const QString& documentPath);

} // namespace DocumentLock
