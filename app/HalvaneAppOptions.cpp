// What the Options sheet changes in the application.
#include "HalvaneApp.h"

#include <Sound.h>

// The folder list is derived from the path and the start-in folder, so both change together here;
// PlaySoundFile searches m_mediaFolders, not the raw path.
void CHalvaneApp::SetMediaSearchPath(const QByteArray& path)
{
    m_options.searchPath = path;
    m_mediaFolders = MediaSearchFolders(path, m_startInFolder);
}

bool CHalvaneApp::SetSoundEvents(const CSoundEvents& events, IniFile& ini)
{
    m_sounds = events;
    return m_sounds.LoadSaveSounds(ini, false);
}

bool CHalvaneApp::PlaySoundFile(int type, const QByteArray& name) const
{
    return CSoundEvents::PlaySoundFile(type, name, true, m_mediaFolders, theSound());
}
