#pragma once

#include "AppOptions.h"
#include "SoundEvents.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class IniFile;

// The client's settings: its options, its sound events, and the multimedia
// search folders (the options' search path, relative to the start-in
// folder) where sounds and films are found.
class ClientSettings
{
public:
    // Start-up: the options and the sound events of the profile.
    void Read(IniFile& ini, const QString& startInFolder);

    const CAppOptions& options() const { return m_options; }
    // What the Options sheet changes.
    CAppOptions& editOptions() { return m_options; }
    const QStringList& mediaSearchFolders() const { return m_mediaFolders; }
    // A new multimedia search path, folders relative to the start-in
    // folder.
    void SetMediaSearchPath(const QByteArray& path);

    const CSoundEvents& soundEvents() const { return m_sounds; }
    // Takes the events and writes them; false when a write failed.
    bool SetSoundEvents(const CSoundEvents& events, IniFile& ini);
    // Sound events 0 to 5; true when played (an event without sound counts
    // as played).
    bool PlaySoundEvent(int event, bool wait) const;
    // A sound of that type and name, played to its end.
    bool PlaySoundFile(int type, const QByteArray& name) const;
    // Plays a media file found on the multimedia search path.
    void PlayMediaFile(const QByteArray& name) const;

private:
    CAppOptions m_options;
    CSoundEvents m_sounds;
    QString m_startInFolder;
    QStringList m_mediaFolders;
};
