/*
 * Keeps options, sound events and the media folders worked out from them in step, and passes the
 * folders along whenever a sound or film is played.
 */
#include "ClientSettings.h"

#include "AppLog.h"

#include <Sound.h>

void ClientSettings::Read(IniFile& ini, const QString& startInFolder)
{
    m_options.Read(ini);
    m_sounds.LoadSaveSounds(ini, true);
    m_startInFolder = startInFolder;
    // Uses the search path just read, so the options must be loaded first.
    m_mediaFolders = MediaSearchFolders(m_options.searchPath, startInFolder);
}

void ClientSettings::SetMediaSearchPath(const QByteArray& path)
{
    // Changes this run only; nothing is written to the ini file here.
    m_options.searchPath = path;
    m_mediaFolders = MediaSearchFolders(path, m_startInFolder);
}

bool ClientSettings::SetSoundEvents(const CSoundEvents& events, IniFile& ini)
{
    // The new events stay in force even when writing them fails.
    m_sounds = events;
    return m_sounds.LoadSaveSounds(ini, false);
}

bool ClientSettings::PlaySoundEvent(int event, bool wait) const
{
    return m_sounds.PlaySoundEvent(event, wait, m_mediaFolders, theSound());
}

bool ClientSettings::PlaySoundFile(int type, const QByteArray& name) const
{
    return CSoundEvents::PlaySoundFile(type, name, true, m_mediaFolders, theSound());
}

void ClientSettings::PlayMediaFile(const QByteArray& name) const
{
    const QString path = FindMultimediaFile(name, m_mediaFolders);
    // A file that is not found is skipped without a log entry; only a failed playback is logged.
    if (!path.isEmpty() && !theSound().playFile(path, false))
        qCWarning(lcApp) << "could not play" << path;
}
