// Tools > Options: the sheet's values from the application, the document,
// the view and the frame, and on OK what the user changed written back.
#include "SessionWindow.h"

#include "HalvaneApp.h"
#include "MainFrame.h"
#include "OptionsSheet.h"
#include "SessionHostCommands.h"

#include <HalvaneView.h>
#include <IniFile.h>
#include <HostCommandSet.h>
#include <LabIF.h>
#include <ProgramCommands.h>
#include <SettingsWriteCheck.h>
#include <SmallHelpers.h>

namespace {
const QByteArray optionsSection = "Options Section";
}

COptionsSheet::Values CSessionWindow::OptionsSheetValues() const
{
    const CAppOptions& app = m_app.settings().options();
    const DocumentOptions& doc = m_doc->options;
    COptionsSheet::Values v;
    // One interface line serves the lab PC and the materials-management
    // station; each function's port shows it.
    const LabLine& line = m_hostCommands->commands().lab().GetSettings();
    v.function = {app.stationFunction, line, line, app.rfReader, app.timeClockPort};
    v.font = m_view->fonts().terminalLogFont();
    // The size is locked while the frame is maximized in a mode other than 0, or while the font
    // fits the window. With fitToWindow off, maximized in mode 1 gives false, maximized in mode 0
    // gives true, and so does an unmaximized frame in mode 2.
    v.allowFontSize = !(m_frame->isMaximized() && m_frame->GetMaxWindowMode() != 0)
        && !m_view->fonts().fitToWindow();
    v.usePropFont = m_view->fonts().usePropFont();
    v.face = m_view->fonts().GetVariableFont();
    v.screenMode = m_frame->GetMaxWindowMode();
    v.programs = {doc.wpInterface, doc.editBoxes != 0, doc.useAcrobat != 0,
                  doc.useAcrobat10MB != 0, doc.waitOnAcrobat != 0, doc.useExcel != 0};
    v.xlsRegistered = IsXlsRegistered();
    v.sounds = m_app.settings().soundEvents();
    v.play = [this](int type, const QByteArray& name) { m_app.settings().PlaySoundFile(type, name); };
    v.maps = MapPageValues::Read(m_app.mapOptions(), app, m_profile);
    v.helpServer = app.helpServer;
    const int caret = m_view->caret().GetCaretStyle();
    // The line bit wins: 0 for a line caret even if the block bit is set too, 1 for block alone,
    // -1 for neither. The list fills CMiscPage::Values by position, so its order must match that
    // struct; two swapped bools would still compile.
    v.misc = {caret & ViewCaret::CaretLine ? 0 : caret & ViewCaret::CaretBlock ? 1 : -1,
              doc.mailWindow != 0, doc.mailBell != 0, m_view->settings().GetShowPrintDialog(),
              m_view->settings().GetPrintBlackOnWhite(), doc.bellOn != 0, false,
              m_view->GetUseWindowsControls(), app.terminalNumber, m_frame->IsPhyWebEnabled(),
              app.searchPath, m_view->settings().GetAutoUpdate(), m_view->settings().GetDecreasePrintWidth()};
    return v;
}

void CSessionWindow::OnOptions()
{
    // This one snapshot fills the sheet, is what WriteBackOptions compares against and is what
    // Cancel puts back, so it has to be taken before the sheet can change anything.
    const COptionsSheet::Values before = OptionsSheetValues();
    COptionsSheet sheet(*m_view, m_profile, before, m_frame.get());
    sheet.function.SetCalibration(
        [this] { m_hostCommands->commands().programCommands().RunTouchCalibration(); });
    // This handler and the next change the options in memory as the page signals, while the sheet
    // is still open; WriteBackOptions itself does not assign these three fields.
    connect(&sheet.function, &CFunctionPage::materialsManagementChanged, this,
            [this](bool on) { m_app.settings().editOptions().materialsManagement = on; });
    connect(&sheet.function, &CFunctionPage::rfReaderChanged, this,
            [this](bool on, const QByteArray& port) {
                m_app.settings().editOptions().rfReader = on;
                m_app.settings().editOptions().timeClockPort = port;
            });
    // Apply puts the screen mode and the Misc page's paths into effect;
    // they are written on OK.
    connect(&sheet.screenSize, &CPropertyPage::applied, this,
            [this, &sheet] { m_frame->SetScreenMode(sheet.screenSize.mode()); });
    connect(&sheet.misc, &CPropertyPage::applied, this, [this, &sheet] {
        const CMiscPage::Values misc = sheet.misc.values();
        ApplyMiscPaths(misc.mediaPath, misc.terminalNumber);
        // OnAutoUpdate takes no target value and is the same call as the menu command, so it runs
        // only when the page differs from the live setting.
        if (misc.autoUpdate != m_view->settings().GetAutoUpdate())
            m_view->settings().OnAutoUpdate();
    });
    if (sheet.exec() == QDialog::Accepted) {
        WriteBackOptions(sheet, before);
    } else {
        // Undoes the screen mode and paths that Apply may have put into effect. Without an Apply
        // the values from before are simply set again.
        m_frame->SetScreenMode(before.screenMode);
        ApplyMiscPaths(before.misc.mediaPath, before.misc.terminalNumber);
    }
    // A new station function changes which toolbar a chart cart shows.
    UpdateChartCartBar();
    m_view->update();
}

// Changes the running program only; the profile is written in WriteBackOptions. The settings get
// the path first because the view is then given the folder list they hold.
void CSessionWindow::ApplyMiscPaths(const QByteArray& mediaPath, const QByteArray& terminalNumber)
{
    m_app.settings().SetMediaSearchPath(mediaPath);
    m_view->screenPictures().SetMediaSearchPath(m_app.settings().mediaSearchFolders());
    m_app.settings().editOptions().terminalNumber = terminalNumber;
}

// Goes through the pages and writes back only what changed. Old values come from the snapshot,
// since the application and document options are live objects that change along the way.
void CSessionWindow::WriteBackOptions(COptionsSheet& sheet, const COptionsSheet::Values& before)
{
    CAppOptions& app = m_app.settings().editOptions();
    // Later results are combined with the call on the left of "&& written", so an earlier failure
    // does not skip it: with written already false, the next write still runs and the result stays
    // false.
    bool written = true;
    if (sheet.colors.WasChanged()) {
        m_view->colors().SetAttributeColors(sheet.colors.rows(), false);
        m_doc->screen.RestoreAttributeMap();
        m_view->colors().SaveColors();
    }
    const CFunctionPage::Values function = sheet.function.values();
    const int oldFunction = before.function.function;
    const int newFunction = function.function;
    if (newFunction != oldFunction) {
        written = app.SetStationFunction(m_profile, newFunction) && written;
        m_view->colors().ApplyStationColors(newFunction, oldFunction);
        m_doc->SetStationType(oldFunction, newFunction);
        m_frame->SetStationFunction(newFunction);
    }
    // A screen mode chosen on its page wins over the station's.
    if (sheet.screenSize.WasChanged() && sheet.screenSize.mode() >= 0)
        m_frame->SetScreenMode(sheet.screenSize.mode());
    // The interface line that belongs to the function now chosen; it is saved only if it differs
    // from the one that belonged to the function before.
    const LabLine& line = CFunctionPage::InterfaceLine(function);
    if (line != CFunctionPage::InterfaceLine(before.function))
        written = m_hostCommands->commands().lab().SaveSettings(line) && written;

    DocumentOptions& doc = m_doc->options;
    if (sheet.programs.WasChanged()) {
        const CWPPage::Values p = sheet.programs.values();
        doc.wpInterface = p.wordProcessor;
        doc.editBoxes = p.editBoxes;
        doc.useAcrobat = p.useAcrobat;
        doc.useAcrobat10MB = p.acrobatLarge;
        doc.waitOnAcrobat = p.waitOnAcrobat;
        doc.useExcel = p.useExcel;
    }
    if (sheet.misc.WasChanged()) {
        const CMiscPage::Values m = sheet.misc.values();
        const CMiscPage::Values& was = before.misc;
        doc.mailWindow = m.mailDialog;
        doc.mailBell = m.mailSound;
        doc.bellOn = m.bell;
        // A cursor of -1 means no choice and must not reach the caret; otherwise 1 sets the block
        // style and 0 the line style.
        if (m.cursor != was.cursor && m.cursor >= 0)
            m_view->caret().SetCaretStyleBits(m.cursor == 1 ? ViewCaret::CaretBlock : ViewCaret::CaretLine);
        ApplyMiscPaths(m.mediaPath, m.terminalNumber);
        // Compared with the value from before the sheet opened, not the live one: Apply may have
        // set the path already, and a test against the live value would then skip the profile
        // write.
        if (m.mediaPath != was.mediaPath)
            written = m_profile.writeString("Multi Media", "Search Path", m.mediaPath) && written;
        if (m.terminalNumber != was.terminalNumber)
            written = m_profile.writeString("TTY Configuration", "TTYREAL", m.terminalNumber) && written;
        if (m.printBlackWhite != was.printBlackWhite)
            m_view->settings().SetPrintBlackOnWhite(m.printBlackWhite);
        if (m.dialogEveryTime != was.dialogEveryTime)
            m_view->settings().SetShowPrintDialog(m.dialogEveryTime);
        if (m.decreasePrintWidth != was.decreasePrintWidth)
            m_view->settings().SetDecreasePrintWidth(m.decreasePrintWidth);
        if (m.windowsControls != was.windowsControls)
            m_view->SetUseWindowsControls(m.windowsControls);
        // Here the live value counts: if Apply has already switched auto update, a test against
        // the old value would call OnAutoUpdate a second time.
        if (m.autoUpdate != m_view->settings().GetAutoUpdate())
            m_view->settings().OnAutoUpdate();
        if (m.physiciansWeb != was.physiciansWeb) {
            m_frame->SetPhyWebEnabled(m.physiciansWeb);
            written = m_profile.writeInt(optionsSection, "PhyWeb", m.physiciansWeb) && written;
        }
    }
    // Both pages edit the document's options, so one save follows both blocks; placed earlier it
    // would miss the Misc values.
    if (sheet.programs.WasChanged() || sheet.misc.WasChanged())
        m_doc->SaveOptions();
    if (sheet.sounds.WasChanged())
        written = m_app.settings().SetSoundEvents(sheet.sounds.events(), m_profile) && written;
    if (sheet.maps.WasChanged()) {
        const MapPageValues m = sheet.maps.Values();
        written = m.Store(m_app.mapOptions(), app, m_profile) && written;
        if (m.graphicsEnabled != before.maps.graphicsEnabled)
            m_view->screenPictures().EnableBackground(m.graphicsEnabled);
    }
    if (sheet.help.WasChanged())
        written = app.SetHelpServer(m_profile, sheet.help.server(), true) && written;
    // Runs once after the last page with the combined result, so several failed writes lead to a
    // single check.
    CheckSettingsWritten(written, m_profile, m_frame.get());
}
