/*
 * Tells by a file's existence alone whether a document is open: /docs/a.odt is while
 * /docs/.~lock.a.odt# exists.
 */
#include "DocumentLock.h"

#include <QFileInfo>

namespace DocumentLock {

QString lockFilePath(const QString& documentPath)
{
    const QFileInfo document(documentPath);
    return document.absolutePath() + QStringLiteral("/.~lock.") + document.fileName() + QLatin1Char('#');
}

bool isOpenInSuite(const QString& documentPath)
{
    return QFileInfo::exists(lockFilePath(documentPath));
}

} // namespace DocumentLock
