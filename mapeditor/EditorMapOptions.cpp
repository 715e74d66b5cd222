/*
 * Pairs the map settings shared between programs with a server and port of this editor, both read
 * from the same ini file. Saving writes the editor's server and then the shared values as they
 * stand at that moment.
 */
#include "EditorMapOptions.h"

#include "EditorStartup.h"
#include "IniFile.h"

namespace {

constexpr char kSection[] = "Maps";

} // namespace

bool EditorMapOptions::CreateSharedSettings(const QString& iniPath,
                                            const SharedMapOptions::Names& names)
{
    const bool joined = m_shared.CreateSharedSettings(iniPath, names);
    const EditorServerSettings own = ReadEditorServerSettings(iniPath);
    // Going through the setter cuts an overlong name from the file to the permitted length.
    SetEditorServer(own.server);
    m_port = own.port;
    return joined;
}

int EditorMapOptions::GetCheckVersion()
{
    m_shared.GetCheckVersion();
    return SharedMapOptions::CheckEveryTime;
}

void EditorMapOptions::SaveMapSettings(const QString& iniPath)
{
    IniFile ini(iniPath);
    ini.writeString(kSection, "EditorServer", m_server);
    ini.writeInt(kSection, "Port", m_shared.GetPort());
    ini.writeInt(kSection, "Cache", m_shared.GetCacheEnabled() ? 1 : 0);
    ini.writeString(kSection, "Cache Dir", m_shared.GetCacheDir());
    ini.writeInt(kSection, "Cache Size", m_shared.GetCacheSize());
    // The shared value is taken on purpose: this class's own GetCheckVersion would write the
    // editor's fixed choice into the setting.
    ini.writeInt(kSection, "Check Version", m_shared.GetCheckVersion());
    ini.writeInt(kSection, "New Maps Enabled", m_shared.GetNewMapsEnabled());
    ini.writeInt(kSection, "ServerOption", m_shared.GetServerOption());
}
