/*
 * Deletes files on request, but only below the allowed folders, and remembers unfinished work in
 * two lists in the profile. "List" holds immediate deletions that failed, and "TimerList" holds
 * paths with the time of the request. Each path passes confined() when it is requested and again
 * when its list is purged. The lists are read from the profile on each use, so entries outlast the
 * process.
 */
#include "FileDeletions.h"

#include <IniFile.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDeletions, "brindlepax.deletions")

namespace {

const QByteArray Section = "Files to Delete";

QByteArray keyOf(bool timerList)
{
    return timerList ? "TimerList" : "List";
}

QString folderWithSlash(const QString& folder)
{
    // The canonical path is empty for a folder that does not exist, so the cleaned absolute path
    // stands in. The closing slash keeps "/a/log" from matching "/a/logs/x".
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(folder).absolutePath());
    return canonical.endsWith('/') ? canonical : canonical + '/';
}

} // namespace

// The clock gives seconds since the epoch; an empty one is replaced by the system clock.
FileDeletions::FileDeletions(IniFile& profile, QStringList allowedFolders, Clock now)
    : m_profile(profile), m_now(now ? std::move(now) : [] { return QDateTime::currentSecsSinceEpoch(); })
{
    for (const QString& folder : allowedFolders)
        m_allowed.append(folderWithSlash(folder));
}

// Returns the path with its parent folder resolved, or an empty string when it must not be
// deleted. A parent that does not exist also gives an empty string.
QString FileDeletions::confined(const QString& path) const
{
    if (path.isEmpty())
        return {};
    // Backslashes become slashes, and a relative path counts from the current folder.
    const QFileInfo info(QDir::current().absoluteFilePath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    // The folder holding the entry, with links resolved, must be allowed; the
    // entry itself may be a link (then the link is deleted, not its target).
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (parent.isEmpty() || info.fileName().isEmpty() || info.fileName() == QLatin1String("..")
        || info.fileName() == QLatin1String("."))
        return {};
    const QString full = parent + '/' + info.fileName();
    for (const QString& folder : m_allowed)
        if ((full + '/').startsWith(folder) && full + '/' != folder)
            return full;
    return {};
}

// Returns true when nothing is left at the path, so a missing file counts as deleted. exists()
// follows links, hence the extra test that finds a link whose target is gone. rmdir removes only
// empty folders.
bool FileDeletions::deletePath(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return QDir().rmdir(path);
    return QFile::remove(path);
}

void FileDeletions::DeleteFileNow(const QString& path)
{
    const QString file = confined(path);
    if (file.isEmpty()) {
        qCWarning(lcDeletions, "not deleted, outside the allowed folders: %s", qPrintable(path));
        return;
    }
    if (deletePath(file))
        return;
    // The deletion failed, so the path goes on the list that idle purges try again.
    QByteArrayList list = LoadFileList(false);
    list.append(QFile::encodeName(file));
    SaveFileList(list, false);
}

void FileDeletions::AddTimedDeletion(const QString& path)
{
    const QString file = confined(path);
    if (file.isEmpty()) {
        qCWarning(lcDeletions, "not deleted, outside the allowed folders: %s", qPrintable(path));
        return;
    }
    QByteArrayList list = LoadFileList(true);
    // An entry reads "/a/log/x.txt|1700000000": the path, a bar and the time of the request.
    list.append(QFile::encodeName(file) + '|' + QByteArray::number(m_now()));
    SaveFileList(list, true);
}

void FileDeletions::PurgeFiles(bool timerList, bool checkAge)
{
    const qint64 now = m_now();
    if (!timerList) {
        // Retries run only when at least RetryIntervalSeconds have passed since the last one;
        // timed purges neither check nor change m_lastPurge.
        if (now - m_lastPurge <= RetryIntervalSeconds - 1)
            return;
        m_lastPurge = now;
    }
    const QByteArrayList list = LoadFileList(timerList);
    QByteArrayList kept;
    for (const QByteArray& entry : list) {
        QByteArray name = entry;
        if (timerList) {
            // The last bar is the separator, so a name may itself contain one. An entry without a
            // bar gets time 0 and therefore counts as old.
            const qsizetype bar = entry.lastIndexOf('|');
            name = bar < 0 ? entry : entry.left(bar);
            const qint64 when = bar < 0 ? 0 : entry.mid(bar + 1).toLongLong();
            if (checkAge && now - when <= MinimumAgeSeconds) {
                kept.append(entry);
                continue;
            }
        }
        // Checked again because the stored text, the links or the allowed folders may have changed
        // since the request.
        const QString file = confined(QFile::decodeName(name));
        if (file.isEmpty()) {
            qCWarning(lcDeletions, "dropped from \"%s\", outside the allowed folders: %s",
                      keyOf(timerList).constData(), name.constData());
            continue;
        }
        // A failed deletion keeps its whole entry, with the old time, and is tried again at the
        // next purge.
        if (!deletePath(file))
            kept.append(entry);
    }
    // Entries are only dropped, never altered, so an equal count means an unchanged list and no
    // write is needed.
    if (kept.size() != list.size())
        SaveFileList(kept, timerList);
}

QByteArrayList FileDeletions::LoadFileList(bool timerList) const
{
    QByteArrayList list = m_profile.readString(Section, keyOf(timerList)).split(';');
    // Splitting empty text gives one empty item, which would otherwise pass for a file name.
    list.removeAll(QByteArray());
    return list;
}

void FileDeletions::SaveFileList(const QByteArrayList& list, bool timerList)
{
    m_profile.writeString(Section, keyOf(timerList), list.join(';'));
}
