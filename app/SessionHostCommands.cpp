#include "SessionHostCommands.h"

#include <HalvaneView.h>

CSessionHostCommands::CSessionHostCommands(CHalvaneDoc& doc, HostApplication& app, HostFrame& frame,
                                           CHostCommandDispatcher& dispatcher, IniFile& ini,
                                           CHalvaneView* view, const StationConnection* connection)
    : m_dialogs(view),
      m_commands({doc, app, frame, dispatcher, m_dialogs, ini, view, connection})
{
}
