/*
 * Keeps a sound type and name for each event, reads and writes them through the ini file, and
 * turns them into a file to play. Playing an event looks up its entry and passes it to
 * PlaySoundFile, which resolves the name by type. Names without a full path are looked for in the
 * folders that MediaSearchFolders builds from the option text.
 */
#include "SoundEvents.h"

#include <IniFile.h>
#include <Sound.h>

#include <QDir>
#include <QFileInfo>

namespace {

const char* const EventNames[CSoundEvents::Count] = {"Button Click", "Page Up",      "Page Down",
                                                     "Zero Out",     "Notification", "Bell"};
const QByteArray SoundsSection = "Sounds";

} // namespace

CSoundEvents::CSoundEvents()
{
    for (int i = 0; i < Count; ++i)
        m_events[std::size_t(i)].eventName = EventNames[i];
}

bool CSoundEvents::LoadSaveSounds(IniFile& ini, bool read)
{
    bool written = true;
    for (int i = 0; i < Count; ++i) {
        SoundEvent& e = m_events[std::size_t(i)];
        const QByteArray typeKey = "Type" + QByteArray::number(i);
        const QByteArray nameKey = "Name" + QByteArray::number(i);
        if (read) {
            e.soundType = ini.readInt(SoundsSection, typeKey, NoSound);
            e.soundName = ini.readString(SoundsSection, nameKey, {});
        } else {
            // The write stands before "&& written", so it still runs after an earlier failure; one
            // bad entry does not keep the others from being saved.
            written = ini.writeInt(SoundsSection, typeKey, e.soundType) && written;
            written = ini.writeString(SoundsSection, nameKey, e.soundName) && written;
        }
    }
    return written;
}

bool CSoundEvents::PlaySoundEvent(int event, bool wait, const QStringList& searchFolders, Sound& sound) const
{
    if (event < 0 || event >= Count)
        return false;
    const SoundEvent& e = m_events[std::size_t(event)];
    return PlaySoundFile(e.soundType, e.soundName, wait, searchFolders, sound);
}

bool CSoundEvents::PlaySoundFile(int type, const QByteArray& name, bool wait,
                                 const QStringList& searchFolders, Sound& sound)
{
    switch (type) {
    case NoSound:
        return true;
    case FileSound: {
        // A file the user chose with Browse is named by its whole path.
        const QFileInfo chosen(QString::fromLocal8Bit(name));
        // An absolute path must name an existing file and is not looked up in the search folders;
        // an empty path means not found.
        const QString path = chosen.isAbsolute() ? (chosen.isFile() ? chosen.filePath() : QString())
                                                 : FindMultimediaFile(name, searchFolders);
        return !path.isEmpty() && sound.playFile(path, wait);
    }
    case SystemSound: {
        const QString path = SystemSoundFile(QString::fromLocal8Bit(name));
        return !path.isEmpty() && sound.playFile(path, wait);
    }
    default:
        // A type read from the ini file can be any number; an unknown one counts as not played.
        return false;
    }
}

QStringList MediaSearchFolders(const QByteArray& searchPath, const QString& baseFolder)
{
    QStringList folders;
    for (const QByteArray& part : searchPath.split(';')) {
        QString folder = QString::fromLocal8Bit(part.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (folder.isEmpty())
            continue;
        // Relative parts are joined to baseFolder and absolute ones stay. With baseFolder
        // "/opt/app", the text ".\Sounds; Sounds" gives "/opt/app/Sounds" twice, and the check
        // below keeps it once, at its first place in the search order.
        folder = QDir::cleanPath(QDir(baseFolder).filePath(folder));
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

QString FindMultimediaFile(const QByteArray& name, const QStringList& folders)
{
    const QString file = QString::fromLocal8Bit(name);
    // A separator or ".." would let the name lead out of the search folder, so such names find
    // nothing.
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) || file == QLatin1String(".."))
        return {};
    for (const QString& folder : folders) {
        const QFileInfo found(QDir(folder).filePath(file));
        if (found.isFile())
            return found.absoluteFilePath();
    }
    return {};
}
