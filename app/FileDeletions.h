#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <functional>

class IniFile;

// The files the host asked to have deleted later, kept in the profile's
// section "Files to Delete": "List" holds paths whose deletion failed, retried
// at most every 30 minutes; "TimerList" holds "path|seconds" entries, deleted
// once they are older than five minutes (or at exit). Both lists are ";"
// separated. Only paths inside the allowed folders are ever deleted; any
// other entry is dropped from its list unread.
class FileDeletions
{
public:
    static constexpr qint64 MinimumAgeSeconds = 300;
    static constexpr qint64 RetryIntervalSeconds = 1800;

    using Clock = std::function<qint64()>; // seconds since the epoch

    FileDeletions(IniFile& profile, QStringList allowedFolders, Clock now = {});

    // Deletes the file, or the folder when the path is one; success or a
    // missing file ends it, otherwise the path goes to "List".
    void DeleteFileNow(const QString& path);
    // Adds the path to "TimerList" with the current time.
    void AddTimedDeletion(const QString& path);
    // timerList: the timed entries (with checkAge, only those older than five
    // minutes); otherwise "List", at most every 30 minutes.
    void PurgeFiles(bool timerList, bool checkAge);

    QByteArrayList LoadFileList(bool timerList) const;
    void SaveFileList(const QByteArrayList& list, bool timerList);

    // The path made absolute (relative to the current folder) when it lies
    // inside an allowed folder; empty otherwise.
    QString confined(const QString& path) const;

private:
    bool deletePath(const QString& path) const;

    IniFile& m_profile;
    QStringList m_allowed;
    Clock m_now;
    qint64 m_lastPurge = -RetryIntervalSeconds;
};
