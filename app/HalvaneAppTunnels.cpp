// The application's secure tunnels: the table in the shared map settings
// and the tunnel program beside this one.
#include "HalvaneApp.h"

#include "AppLog.h"
#include "SessionTunnels.h"

#include <Folders.h>
#include <MapOptions.h>
#include <ProcessRunner.h>

void CHalvaneApp::OpenTunnelTable(const QString& iniPath)
{
    auto options = std::make_unique<CMapOptions>();
    if (!options->CreateSharedSettings(iniPath)) {
        qCWarning(lcApp) << "the shared map settings could not be opened; no secure sessions";
        return;
    }
    m_mapOptions = std::move(options);
    m_tunnels = std::make_unique<SessionTunnels>(
        *m_programs, *m_mapOptions, Folders::suiteProgram(QString::fromLatin1(SessionTunnels::TunnelProgramName)));
}
