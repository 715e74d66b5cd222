/*
 * Builds the command handlers of one session document, enters them in its dispatcher and takes
 * them out again on destruction. Handlers are created from the shared m_context and registered
 * under command codes, private byte leads or both. Map and Office handlers exist only when their
 * parts were supplied. The set also follows the document's station function, opening or removing
 * the backup window as it changes. The dispatcher keeps plain pointers, so it must outlive this
 * object.
 */
#include "HostCommandSet.h"

#include "AccessAutomation.h"
#include "ControlCommands.h"
#include "ExcelAutomation.h"
#include "FileCommands.h"
#include "HostCommandCodes.h"
#include "HostCommandDispatcher.h"
#include "LabCommand.h"
#include "LabIF.h"
#include "LocalEditorOpener.h"
#include "MailCommand.h"
#include "MapCommands.h"
#include "PCBkupDlg.h"
#include "ProgramCommands.h"
#include "RaiDialog.h"
#include "RegistryCommands.h"
#include "ScreenCommands.h"
#include "StationCommands.h"
#include "StatusDlg.h"
#include "TextEditorCommand.h"
#include "TransferCommands.h"
#include "WordAutomation.h"

#include <HalvaneDoc.h>
#include <HalvaneView.h>
#include <PrivateBytes.h>

namespace Code = HostCommandCodes;

namespace {

// The one station function that has a backup window; any other value removes it.
constexpr int StationPcBackup = 2;

// One list serves both registration and removal, so a lead added here is also cleared in the
// destructor.
constexpr unsigned char StationLeads[] = {PrivateBytes::StationIdentity, PrivateBytes::TouchModeOn,
                                          PrivateBytes::StoredScreen};

} // namespace

template <typename Routine>
void HostCommandSet::Install(Routine& routine)
{
    // The codes come from the routine's own class. Each is noted in m_codes so the destructor can
    // clear it; if two routines list the same code, the later one gets it.
    for (const unsigned char code : Routine::Codes) {
        m_context.dispatcher.setRoutine(code, &routine);
        m_codes.push_back(code);
    }
}

HostCommandSet::HostCommandSet(const Parts& p, QObject* parent)
    : QObject(parent), m_programs(p.ini, m_runner),
      m_context{p.doc, p.app, p.frame, p.dispatcher, p.dialogs, m_programs, m_windows, p.ini, p.view,
                p.connection},
      m_files(std::make_unique<FileCommands>(m_context)),
      m_transfers(std::make_unique<TransferCommands>(m_context)),
      m_registry(std::make_unique<RegistryCommands>(m_context)),
      m_programCommands(std::make_unique<ProgramCommands>(m_context)),
      m_station(std::make_unique<StationCommands>(m_context)),
      m_screen(std::make_unique<ScreenCommands>(m_context)),
      m_controls(std::make_unique<ControlCommands>(m_context)),
      m_editor(std::make_unique<TextEditorCommand>(m_context)),
      m_points(std::make_unique<RaiPointsDialog>(p.view)),
      m_lab(std::make_unique<CLabIF>(m_context)),
      m_mail(std::make_unique<MailCommand>(m_context, m_runner))
{
    CHostCommandDispatcher& d = p.dispatcher;
    Install(*m_files);
    Install(*m_registry);
    Install(*m_programCommands);
    Install(*m_screen);
    Install(*m_controls);
    Install(*m_mail);
    if (p.maps) {
        m_maps = std::make_unique<MapCommands>(m_context, *p.maps, p.sessionWindows);
        Install(*m_maps);
        m_localEditor = std::make_unique<LocalEditorOpener>(*p.maps);
        p.dispatcher.setPrivateByteHandler(PrivateBytes::LocalScreenEditor, m_localEditor.get());
    }
    // Registered by hand for this single code, so m_codes has to be extended by hand too, or the
    // dispatcher would keep a dangling pointer.
    d.setRoutine(Code::SecureCopy, m_transfers.get());
    m_codes.push_back(Code::SecureCopy);
    for (const unsigned char lead : StationLeads)
        d.setPrivateByteHandler(lead, m_station.get());
    d.setPrivateByteHandler(PrivateBytes::HostTextEditor, m_editor.get());
    for (const unsigned char lead : LabCommand::Leads)
        d.setPrivateByteHandler(lead, m_lab.get());
    d.setPointsDialog(m_points.get());
    if (p.office)
        InstallOffice(*p.office);

    // The status window goes with the screen it belongs to.
    connect(&p.doc, &CHalvaneDoc::screenReset, this, [this] {
        // Deleting null does nothing, so a reset without a status window needs no test.
        delete m_windows.statusDlg.data();
    });
    connect(&p.doc, &CHalvaneDoc::stationFunctionChanged, this,
            [this](int, int now) { OpenStationWindows(now); });
    // The signal reports only later changes; a document that already has its station function
    // needs this first call.
    OpenStationWindows(p.doc.stationFunction);
}

// Empties the slots while the handlers still exist, since the members are destroyed after this
// body. Clearing a slot that was never filled, such as the local editor's without maps, does no
// harm.
HostCommandSet::~HostCommandSet()
{
    CHostCommandDispatcher& d = m_context.dispatcher;
    for (const unsigned char code : m_codes)
        d.setRoutine(code, nullptr);
    d.setPrivateByteHandler(PrivateBytes::LocalScreenEditor, nullptr);
    d.setPrivateByteHandler(PrivateBytes::HostTextEditor, nullptr);
    for (const unsigned char lead : StationLeads)
        d.setPrivateByteHandler(lead, nullptr);
    for (const unsigned char lead : LabCommand::Leads)
        d.setPrivateByteHandler(lead, nullptr);
    for (const unsigned char lead : m_leads)
        d.setPrivateByteHandler(lead, nullptr);
    d.setPointsDialog(nullptr);
}

// Word answers to command codes as well as private bytes, while Excel and Access are reached
// through their lead bytes alone.
void HostCommandSet::InstallOffice(OfficeSuite& suite)
{
    CHostCommandDispatcher& d = m_context.dispatcher;
    m_word = std::make_unique<WordAutomation>(m_context, suite);
    Install(*m_word);
    m_excel = std::make_unique<ExcelAutomation>(m_context, suite);
    m_access = std::make_unique<AccessAutomation>(m_context, suite);
    for (const unsigned char lead : WordAutomation::Leads)
        d.setPrivateByteHandler(lead, m_word.get());
    d.setPrivateByteHandler(ExcelAutomation::Lead, m_excel.get());
    d.setPrivateByteHandler(AccessAutomation::Lead, m_access.get());
    // Kept for the destructor, which has no other record of the Office leads.
    m_leads = {std::begin(WordAutomation::Leads), std::end(WordAutomation::Leads)};
    m_leads.push_back(ExcelAutomation::Lead);
    m_leads.push_back(AccessAutomation::Lead);
}

void HostCommandSet::OpenStationWindows(int stationFunction)
{
    // Going from 2 to 5 deletes the window at once; being told 2 again keeps the existing one.
    if (stationFunction != StationPcBackup) {
        delete m_windows.pcBackupDlg.data();
        return;
    }
    if (!m_windows.pcBackupDlg) {
        m_windows.pcBackupDlg = new CPCBkupDlg(m_context.ini, m_programs);
        // The dialog is given no parent here, so closing it has to free it.
        m_windows.pcBackupDlg->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A session window not shown yet shows it when its station starts.
    if (m_context.view && m_context.view->window()->isVisible())
        m_windows.ShowPcBackup();
}
