#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class FileDeletions;
class IniFile;
class QLabel;

// When the files the host asked to have deleted go: the timed ones at start,
// every ten minutes (with " Purging files..." in the status pane meanwhile)
// and at exit; the ones whose deletion failed whenever the event loop falls
// idle (at most every 30 minutes).
class DeletionPurge : public QObject
{
    Q_OBJECT

public:
    static constexpr int PurgeIntervalMs = 600000;

    // statusPane: the pane that tells of a running purge (none: null).
    explicit DeletionPurge(std::function<QLabel*()> statusPane);
    ~DeletionPurge() override;

    // Start-up: deletions reach only allowedFolders from now on; the timed
    // ones are purged at once and the timer starts. Before it, deletions
    // are ignored.
    void Start(IniFile& profile, const QStringList& allowedFolders);

    // From now on the failed deletions are retried when the loop falls idle.
    void RetryWhenIdle();
    // Host commands: a deletion five minutes from now, and one at once.
    void AddTimedDeletion(const QByteArray& file);
    void DeleteFileNow(const QByteArray& file);
    // The purge as its timer runs it.
    void OnPurgeTimer();
    // At exit: the timer stops and every timed deletion goes, whatever its age.
    void PurgeAtExit();
    const QTimer& timer() const { return m_timer; }

private:
    std::unique_ptr<FileDeletions> m_deletions;
    std::function<QLabel*()> m_statusPane;
    QTimer m_timer;
};
