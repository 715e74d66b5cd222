#include "UpdateInstaller.h"

#include "DigestList.h"
#include "FileInstall.h"
#include "UpdateProgress.h"

#include <MessageBox.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <thread>

UpdateInstaller::UpdateInstaller(QString folder, QStringList table, UpdateProgress& progress, Pause pause)
    : m_folder(std::move(folder)), m_table(std::move(table)), m_progress(progress), m_pause(std::move(pause))
{
    if (!m_pause)
        m_pause = [](int msecs) { std::this_thread::sleep_for(std::chrono::milliseconds(msecs)); };
}

QString UpdateInstaller::PathOf(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

void UpdateInstaller::ApplyUpdates()
{
    m_progress.Open();
    const QString marker = PathOf(QLatin1String(kMarker));
    if (QFile::exists(marker)) {
        FileInstall::RemoveLeftovers(m_folder);
        QFile digestFile(PathOf(QLatin1String(kDigestList)));
        const DigestList digests = DigestList::Parse(digestFile.open(QIODevice::ReadOnly) ? digestFile.readAll() : QByteArray());
        bool complete = true;
        bool stopped = false;
        QStringList done;
        for (int n = 1; n <= m_table.size() && !stopped; ++n) {
            const QString& name = m_table.at(n - 1);
            const QString pendingName = name + QLatin1String(kPendingSuffix);
            // A name listed twice is not tried (and reported) twice.
            if (done.contains(name) || !QFile::exists(PathOf(pendingName)))
                continue;
            done.append(name);
            m_progress.ShowFile(name, int(n * 100 / m_table.size()));
            stopped = InstallEntry(name, digests.Digest(QFile::encodeName(pendingName)), complete) == Step::Stop;
        }
        if (!stopped && complete) {
            QFile::remove(marker);
            QFile::remove(digestFile.fileName());
        }
    }
    m_progress.Close();
}

UpdateInstaller::Step UpdateInstaller::InstallEntry(const QString& name, const QByteArray& digest, bool& complete)
{
    const QString pending = PathOf(name + QLatin1String(kPendingSuffix));
    if (digest.isEmpty()) {
        MessageBox::show(QStringLiteral("%1 was not installed: %2 holds no SHA-256 digest for it.")
                             .arg(pending, QLatin1String(kDigestList)),
                         MessageBox::Ok, MessageBox::Warning);
        complete = false;
        return Step::Next;
    }
    const FileInstall::Options options{digest, false};
    FileInstall::Result result = FileInstall::Install(pending, PathOf(name), options);
    if (result.outcome == FileInstall::Outcome::Busy) {
        m_pause(kRetryPauseMs);
        result = FileInstall::Install(pending, PathOf(name), options);
    }
    while (result.outcome == FileInstall::Outcome::Busy) {
        if (MessageBox::show(QStringLiteral("You must close all open Brindlepax sessions for the update."),
                             MessageBox::OkCancel, MessageBox::Warning)
            != MessageBox::IdOk)
            return Step::Stop;
        result = FileInstall::Install(pending, PathOf(name), options);
    }
    switch (result.outcome) {
    case FileInstall::Outcome::Installed:
        QFile::remove(pending);
        return Step::Next;
    case FileInstall::Outcome::DigestMismatch:
        MessageBox::show(QStringLiteral("%1 was not installed: its SHA-256 digest does not match %2.")
                             .arg(pending, QLatin1String(kDigestList)),
                         MessageBox::Ok, MessageBox::Warning);
        complete = false;
        return Step::Next;
    default:
        MessageBox::show(FileInstall::ErrorText(result.error), MessageBox::Ok, MessageBox::Error);
        return Step::Stop;
    }
}
