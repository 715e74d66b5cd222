#pragma once

#include <HostCommandSet.h>
#include <QtHostDialogs.h>

class CHalvaneApp;
class HostMapDisplay;
class OfficeSuite;

// The office suite of this process, shared by its session windows; started
// on first use, ended (when it has no display) as the program ends.
OfficeSuite& ProcessOfficeSuite();

// The host command handlers of a session window, with the real dialogs
// over its terminal view and the application's window table.
class CSessionHostCommands
{
public:
    CSessionHostCommands(CHalvaneDoc& doc, CHalvaneApp& app, HostFrame& frame,
                         CHostCommandDispatcher& dispatcher, IniFile& ini, CHalvaneView* view,
                         const StationConnection* connection, HostMapDisplay* maps = nullptr);

    HostCommandSet& commands() { return m_commands; }
    // Ctrl+Alt+A: shows or hides the automation status window.
    void OnToggleStatusWindow();

private:
    QtHostDialogs m_dialogs;
    HostCommandSet m_commands;
};
