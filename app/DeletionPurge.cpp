/*
 * Decides when FileDeletions does its work: at start, on a timer, when the event loop is about to
 * wait, and at exit. Until Start() creates the FileDeletions object, requests and purges do
 * nothing.
 */
#include "DeletionPurge.h"

#include "FileDeletions.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QLabel>

DeletionPurge::DeletionPurge(std::function<QLabel*()> statusPane) : m_statusPane(std::move(statusPane))
{
    // A single-shot timer is restarted after each purge, so the interval counts from the end of
    // one purge and purges cannot pile up.
    m_timer.setSingleShot(true);
    m_timer.setInterval(PurgeIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &DeletionPurge::OnPurgeTimer);
}

DeletionPurge::~DeletionPurge() = default;

void DeletionPurge::Start(IniFile& profile, const QStringList& allowedFolders)
{
    m_deletions = std::make_unique<FileDeletions>(profile, allowedFolders);
    m_deletions->PurgeFiles(true, true);
    m_timer.start();
}

void DeletionPurge::RetryWhenIdle()
{
    // aboutToBlock can come very often; PurgeFiles(false, ...) limits how often the list is really
    // worked through. Each call of this method adds another connection, so one call is enough.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    if (m_deletions)
                        m_deletions->PurgeFiles(false, false);
                });
}

void DeletionPurge::AddTimedDeletion(const QByteArray& file)
{
    if (m_deletions)
        m_deletions->AddTimedDeletion(QFile::decodeName(file));
}

void DeletionPurge::DeleteFileNow(const QByteArray& file)
{
    if (m_deletions)
        m_deletions->DeleteFileNow(QFile::decodeName(file));
}

void DeletionPurge::OnPurgeTimer()
{
    QLabel* pane = m_statusPane();
    const QString saved = pane ? pane->text() : QString();
    if (pane) {
        pane->setText(QStringLiteral(" Purging files..."));
        // Paints at once, because the purge below keeps the event loop from doing it.
        pane->repaint();
    }
    if (m_deletions)
        m_deletions->PurgeFiles(true, true);
    if (pane)
        pane->setText(saved);
    m_timer.start();
}

void DeletionPurge::PurgeAtExit()
{
    m_timer.stop();
    // Failed immediate deletions are not tried here; they stay in the profile.
    if (m_deletions)
        m_deletions->PurgeFiles(true, false);
}
