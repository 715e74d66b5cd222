// The session window's option, screen-print and folder commands with their
// enable and check rules. A command's key obeys the same rule as its menu
// item.
#include "SessionWindow.h"

#include "FrameIds.h"
#include "HalvaneApp.h"
#include "MainFrame.h"
#include "TemporaryViews.h"

#include "SessionHostCommands.h"

#include <HalvaneView.h>
#include <HostCommandSet.h>
#include <LvEditView.h>
#include <ProcessRunner.h>
#include <ScreenKeyboard.h>
#include <ShellOpen.h>
#include <SystemSettings.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>

namespace {

// Wiring, enabling and dispatch all run from this list: ConnectOptionCommands connects these ids,
// UpdateCommandStates enables them and OnOptionCommand accepts no others. A command with a case in
// that switch but no entry here would not reach it.
constexpr int optionCommands[] = {
    FrameId::Options,          FrameId::ViewColors,         FrameId::ViewFont,
    FrameId::BlockCursor,      FrameId::LineCursor,         FrameId::Wallpaper,
    FrameId::AutoUpdate,       FrameId::PrintBlackAndWhite, FrameId::PrintDialogEveryTime,
    FrameId::DisableWorkstationPrinter, FrameId::ChangeFolder, FrameId::ToggleShowMapEvents,
    FrameId::OnlineHelp,       FrameId::PhysiciansWeb,      FrameId::SystemDashboard,
    FrameId::ViewToolbar,      FrameId::UserAreas,          FrameId::ScreenKeyboard,
    FrameId::ScreenKeyboardItem,
};

} // namespace

void CSessionWindow::ConnectOptionCommands()
{
    for (int id : optionCommands)
        if (QAction* action = m_frame->FindCommand(id))
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    // Another session window can change the primary window's settings, so marks and enabled states
    // are worked out afresh each time one of these menus opens.
    for (QAction* menu : m_frame->menuBar()->actions())
        if (menu->menu())
            connect(menu->menu(), &QMenu::aboutToShow, this, &CSessionWindow::UpdateCommandStates);
    buildPhysiciansWebUrl({});
    UpdateCommandStates();
}

void CSessionWindow::UpdateChartCartBar()
{
    m_frame->UpdateChartCartBar(!m_physiciansWebUrl.isEmpty(), IsScreenKeyboardInstalled());
    // OnOptions calls this again after each run of the sheet; the unique connection keeps one
    // click from starting the command several times. Qt can compare member slots for this but not
    // lambdas, so the slot has to be a method.
    if (QAction* keyboard = m_frame->FindCommand(FrameId::ScreenKeyboard))
        connect(keyboard, &QAction::triggered, this, &CSessionWindow::OnScreenKeyboard,
                Qt::UniqueConnection);
}

void CSessionWindow::OnScreenKeyboard()
{
    OnCommand(FrameId::ScreenKeyboard);
}

// Gives the window whose print, printer and map-event settings the menus show. Without a main
// window this one takes its place, so callers need no null check.
CSessionWindow& CSessionWindow::PrimaryWindow()
{
    CSessionWindow* primary = m_app.mainWindow();
    return primary ? *primary : *this;
}

// Asked when the menus are updated and again before a command runs; an id without a case counts as
// enabled.
bool CSessionWindow::IsCommandEnabled(int id) const
{
    switch (id) {
    case FrameId::ViewColors:
        return !m_temporaryViews->GetMapView() && m_app.settings().options().stationFunction != 1;
    case FrameId::ViewFont:
        return !m_temporaryViews->GetMapView();
    case FrameId::OnlineHelp:
        return !m_helpTarget.isEmpty();
    case FrameId::PhysiciansWeb:
        return frameOffers("PHYWEB");
    case FrameId::SystemDashboard:
        return frameOffers("DASHBOARD");
    case FrameId::ViewToolbar:
        return false;
    case FrameId::ScreenKeyboard:
        return IsScreenKeyboardInstalled();
    // OnOptionCommand uses the map view without a null test, so this condition has to hold
    // whenever that case can run.
    case FrameId::ScreenKeyboardItem:
        return m_temporaryViews->GetMapView() != nullptr;
    default:
        return true;
    }
}

void CSessionWindow::UpdateCommandStates()
{
    CSessionWindow& primary = PrimaryWindow();
    const int caret = m_view->caret().GetCaretStyle();
    // The caret style is a set of bits, tested one by one: with neither set, both cursor items
    // lose their mark. Print, printer and map-event marks read the primary window, the same one
    // OnOptionCommand toggles, while caret and auto update come from this window's view.
    const std::pair<int, bool> checks[] = {
        {FrameId::LineCursor, (caret & ViewCaret::CaretLine) != 0},
        {FrameId::BlockCursor, (caret & ViewCaret::CaretBlock) != 0},
        {FrameId::AutoUpdate, m_view->settings().GetAutoUpdate()},
        {FrameId::PrintBlackAndWhite, primary.m_view->settings().GetPrintBlackOnWhite()},
        {FrameId::PrintDialogEveryTime, primary.m_view->settings().GetShowPrintDialog()},
        {FrameId::DisableWorkstationPrinter, primary.m_doc->options.disableWSPrint != 0},
        {FrameId::ToggleShowMapEvents, primary.m_doc->IsShowMapEvents()},
        {FrameId::ViewToolbar, false},
    };
    // setChecked does not emit triggered, the signal ConnectOptionCommands listens to, so setting
    // a mark does not run its command.
    for (const auto& [id, on] : checks)
        if (QAction* action = m_frame->FindCommand(id))
            action->setChecked(on);
    for (int id : optionCommands)
        if (QAction* action = m_frame->FindCommand(id))
            action->setEnabled(IsCommandEnabled(id));
}

// Returns whether the id belongs to this group, not whether anything was done. ViewToolbar, for
// instance, is in the list but disabled, so it ends at the second test with true and no action.
bool CSessionWindow::OnOptionCommand(int id)
{
    if (std::find(std::begin(optionCommands), std::end(optionCommands), id) == std::end(optionCommands))
        return false;
    if (!IsCommandEnabled(id))
        return true;
    CSessionWindow& primary = PrimaryWindow();
    switch (id) {
    case FrameId::Options:
        OnOptions();
        break;
    case FrameId::ViewColors:
        m_view->colors().OnColors();
        break;
    case FrameId::ViewFont:
        m_view->fonts().OnFont();
        break;
    case FrameId::BlockCursor:
        m_view->caret().OnBlockCursor();
        break;
    case FrameId::LineCursor:
        m_view->caret().OnLineCursor();
        break;
    case FrameId::Wallpaper:
        m_view->screenPictures().OnWallpaper();
        break;
    case FrameId::AutoUpdate:
        m_view->settings().OnAutoUpdate();
        break;
    case FrameId::PrintBlackAndWhite:
        primary.m_view->settings().TogglePrintBlackOnWhite();
        break;
    case FrameId::PrintDialogEveryTime:
        primary.m_view->settings().ToggleShowPrintDialog();
        break;
    case FrameId::DisableWorkstationPrinter:
        primary.m_doc->ToggleWorkstationPrint();
        break;
    case FrameId::ToggleShowMapEvents:
        primary.m_doc->ToggleShowMapEvents();
        break;
    case FrameId::ChangeFolder:
        OnChangeFolder();
        break;
    case FrameId::ScreenKeyboard:
        // A keyboard that runs already shows itself again.
        m_hostCommands->commands().runner().start({LocateScreenKeyboard()});
        break;
    case FrameId::ScreenKeyboardItem:
        m_temporaryViews->GetMapView()->OnObjectCommand(id, true);
        break;
    case FrameId::UserAreas:
        // The maker's user-area page, on the server the site names.
        OpenWebLink("http://" + SystemSettings::value("UserAreasServer", "userareas")
                    + "/userareas/brindlepax_login.php");
        break;
    case FrameId::OnlineHelp:
        OnOnlineHelp();
        break;
    case FrameId::PhysiciansWeb:
        OnPhysiciansWeb();
        break;
    case FrameId::SystemDashboard:
        onSystemDashboard();
        break;
    default:
        break;
    }
    // A checkable action has already flipped its own mark when triggered arrives, so the marks are
    // set again from the real settings. Only this window's frame is updated here; another one
    // catches up when its menu opens.
    UpdateCommandStates();
    return true;
}

// The current folder belongs to the process, so the choice affects all session windows and
// relative paths used afterwards. A cancelled dialog returns an empty string and leaves the folder
// as it was.
void CSessionWindow::OnChangeFolder()
{
    const QString current = QDir::currentPath();
    const QString chosen = QFileDialog::getExistingDirectory(m_frame.get(), current, current,
                                                             QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty())
        QDir::setCurrent(chosen);
}
