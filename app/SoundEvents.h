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

    // read: the defaults (no sound), then what the file holds; else writes
    // (false when a write failed).
    bool LoadSaveSounds(IniFile& ini, bool read);
    // True when played; an event without sound counts as played. False for
    // an unknown event or a sound that cannot be found (the caller beeps).
    bool PlaySoundEvent(int event, bool wait, const QStringList& searchFolders, Sound& sound) const;

    // A sound of that type and name: a file on the search path or a system
    // sound; no sound counts as played.
    static bool PlaySoundFile(int type, const QByteArray& name, bool wait,
                              const QStringList& searchFolders, Sound& sound);

    const SoundEvent& at(int event) const { return m_events[std::size_t(event)]; }
    void set(int event, int type, const QByteArray& name)
    {
        m_events[std::size_t(event)].soundType = type;
        m_events[std::size_t(event)].soundName = name;
    }

private:
    std::array<SoundEvent, Count> m_events;
};

// The folders of the "Search Path" option (';'-separated, '\' or '/'),
// relative ones taken from baseFolder.
QStringList MediaSearchFolders(const QByteArray& searchPath, const QString& baseFolder);
// The first folder holding the file (a name, never a path); empty when none.
QString FindMultimediaFile(const QByteArray& name, const QStringList& folders);
