#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class UpdateProgress;

// Installs the files that an update left in the program folder: when the
// marker "updatecomplete" is there, each table entry's ".new" file whose
// SHA-256 matches the digest list "update.sha256" replaces the entry's
// file, in table order. A file that is busy is tried again after 500 ms and
// then each time the user confirms; Cancel or another error stops installing
// and keeps the marker and the remaining files for the next start. The
// marker (and the digest list) go once every entry is installed.
class UpdateInstaller
{
public:
    static constexpr const char* kMarker = "updatecomplete";
    static constexpr const char* kDigestList = "update.sha256";
    static constexpr const char* kPendingSuffix = ".new";
    static constexpr int kRetryPauseMs = 500;

    using Pause = std::function<void(int msecs)>;

    UpdateInstaller(QString folder, QStringList table, UpdateProgress& progress, Pause pause = {});

    void ApplyUpdates();

private:
    enum class Step { Next, Stop };
    // Installs one entry; Stop ends installing.
    Step InstallEntry(const QString& name, const QByteArray& digest, bool& complete);
    QString PathOf(const QString& name) const;

    QString m_folder;
    QStringList m_table;
    UpdateProgress& m_progress;
    Pause m_pause;
};
