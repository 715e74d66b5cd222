/*
 * Asks xdg-mime in a child process and blocks until it answers or five seconds pass.
 */
#include "MimeAssociations.h"

#include <QProcess>
#include <QStandardPaths>

bool HasDefaultApplication(const QByteArray& mimeType)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(mimeType)});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    // Blank output means that no application was named, even with exit code 0.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}
