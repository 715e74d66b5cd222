/*
 * Recognises network folders by their prefix and brings a profile copy up to date by way of a
 * temporary file.
 */
#include "ProfileLocation.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

bool ProfileLocation::IsNetworkFolder(const QString& folder)
{
    return folder.startsWith(QLatin1String("//")) || folder.startsWith(QLatin1String("\\\\"));
}

bool ProfileLocation::RefreshFromSystemCopy(const QString& startInCopy, const QString& systemCopy)
{
    const QFileInfo source(systemCopy);
    const QFileInfo target(startInCopy);
    if (!source.isFile())
        return true;
    if (target.exists() && source.lastModified() <= target.lastModified())
        return true;
    // Copying beside the target first leaves the old profile in place if the copy fails. A
    // leftover file has to go, as QFile::copy does not overwrite.
    const QString temporary = startInCopy + QStringLiteral(".new");
    QFile::remove(temporary);
    if (!QFile::copy(systemCopy, temporary))
        return false;
    {
        QFile copy(temporary);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    }
    // QFile::rename does not replace an existing file either.
    QFile::remove(startInCopy);
    return QFile::rename(temporary, startInCopy);
}
