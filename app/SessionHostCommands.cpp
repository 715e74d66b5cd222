/*
 * Sets up the host command handlers of a session window and the office suite that the whole
 * process shares. The constructor passes the dialogs, the window table and the suite to the
 * command set and, given a view, adds two keyboard shortcuts for log windows.
 */
#include "SessionHostCommands.h"

#include "HalvaneApp.h"

#include <AutomationStatusDlg.h>
#include <LabIF.h>
#include <HalvaneView.h>

#include <LibreOfficeSuite.h>

#include <QCoreApplication>
#include <QShortcut>

namespace {

// Held at namespace level because the post routine that deletes it is a plain function and can
// capture nothing; null until the first ProcessOfficeSuite call.
LibreOfficeSuite* theOfficeSuite = nullptr;

} // namespace

OfficeSuite& ProcessOfficeSuite()
{
    if (!theOfficeSuite) {
        theOfficeSuite = new LibreOfficeSuite(LibreOfficeSuite::Options::fromSettings());
        // Before the application object goes, while the suite can still
        // be asked to end.
        qAddPostRoutine([] {
            delete theOfficeSuite;
            theOfficeSuite = nullptr;
        });
    }
    return *theOfficeSuite;
}

// m_dialogs is declared before m_commands, so it exists before the command set is given it and is
// destroyed after the command set.
CSessionHostCommands::CSessionHostCommands(CHalvaneDoc& doc, CHalvaneApp& app, HostFrame& frame,
                                           CHostCommandDispatcher& dispatcher, IniFile& ini,
                                           CHalvaneView* view, const StationConnection* connection,
                                           HostMapDisplay* maps)
    : m_dialogs(view),
      m_commands({doc, app.hostRequests(), frame, dispatcher, m_dialogs, ini, view, connection, maps, &app.windows(),
                  &ProcessOfficeSuite()})
{
    if (view) {
        // The view's window owns the shortcuts, but m_commands as context ends their connections
        // together with this object, so the captured this is not used afterwards.
        auto* toggle = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), view->window());
        toggle->setContext(Qt::WindowShortcut);
        QObject::connect(toggle, &QShortcut::activated, &m_commands, [this] { OnToggleStatusWindow(); });
        // Command 32865: the lab line's event log.
        auto* labLog = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), view->window());
        labLog->setContext(Qt::WindowShortcut);
        QObject::connect(labLog, &QShortcut::activated, &m_commands, [this] { m_commands.lab().OnToggleLog(); });
    }
}

void CSessionHostCommands::OnToggleStatusWindow()
{
    CAutomationStatusDlg& log = *m_commands.windows().automationStatusDlg;
    log.setVisible(!log.isVisible());
}
