#pragma once

#include <QByteArray>
#include <QStringList>
#include <array>

class IniFile;
class Sound;

// The six sound events and the sound each plays, kept in section "Sounds"
// of halvane.ini ("Type0".."Type5": 0 none, 1 a file on the multimedia
// search path, 2 a system sound; "Name0".."Name5").
class CSoundEvents
{
public:
    enum Event { ButtonClick, PageUp, PageDown, ZeroOut, Notification, Bell, Count };
    enum SoundType { NoSound = 0, FileSound = 1, SystemSound = 2 };

    struct SoundEvent
    {
        QByteArray eventName;
        int soundType = NoSound;
        QByteArray soundName;
    };

    CSoundEvents();

    // read: the defaults (no sound), then what the file holds; else writes.
    void LoadSaveSounds(IniFile& ini, bool read);
    // True when played; an event without sound counts as played. False for
    // an unknown event or a sound that cannot be found (the caller beeps).
    bool PlaySoundEvent(int event, bool wait, const QStringList& searchFolders, Sound& sound) const;

    const SoundEvent& at(int event) const { return m_events[std::size_t(event)]; }

private:
    std::array<SoundEvent, Count> m_events;
};

// The folders of the "Search Path" option (';'-separated, '\' or '/'),
// relative ones taken from baseFolder.
QStringList MediaSearchFolders(const QByteArray& searchPath, const QString& baseFolder);
// The first folder holding the file (a name, never a path); empty when none.
QString FindMultimediaFile(const QByteArray& name, const QStringList& folders);
