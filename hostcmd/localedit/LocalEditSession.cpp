/*
 * Ties one editor's document, view and host command dispatcher together and runs its dialogs. The
 * constructor registers the screen and control handlers, so bytes replayed by Open reach the
 * editor's view through its own frame. The view only signals that a dialog is wanted; the handlers
 * here read the current values, show the dialog and write the result back once it is accepted.
 * Saving goes through the document, and a failure is shown to the user while the editor stays
 * open.
 */
#include "LocalEditSession.h"

#include "ChooseAttrDlg.h"
#include "LocalEditView.h"
#include "MapPropDlg.h"
#include "PictureDlg.h"
#include "RowColDlg.h"

#include <EditorAttributes.h>
#include <HostCommandCodes.h>
#include <MessageBox.h>

namespace Code = HostCommandCodes;

namespace {

// The host commands a screen file holds besides the controls.
constexpr unsigned char ScreenFileCodes[] = {
    Code::HelpText, Code::AddViewRect, Code::TextSizeZone, Code::HelpHotSpot,
    Code::Image,    Code::Background,  Code::HotSpot};

} // namespace

// The members are initialised in the order of their declaration, which matters here: the frame
// needs the view, the dispatcher the frame, and m_context refers to the members before it and is
// then given to both handlers.
LocalEditSession::LocalEditSession(const Parts& parts, QObject* parent)
    : QObject(parent), m_view(new CLocalEditView(m_doc, parts.terminalView)),
      m_frame(std::make_unique<LocalEditFrame>(parts.frame, *m_view)),
      m_dispatcher(std::make_unique<CHostCommandDispatcher>(m_doc, parts.app, *m_frame, OpenBlockGuard())),
      m_dialogs(m_view), m_programs(parts.ini, m_runner),
      m_context{m_doc,     parts.app, *m_frame,  *m_dispatcher, m_dialogs,
                m_programs, m_windows, parts.ini, m_view,        nullptr},
      m_screen(m_context), m_controls(m_context)
{
    for (const unsigned char code : ScreenFileCodes)
        m_dispatcher->setRoutine(code, &m_screen);
    for (const unsigned char code : ControlCommands::Codes)
        m_dispatcher->setRoutine(code, &m_controls);
    connect(m_view, &CLocalEditView::documentCommand, this, [this](int id) {
        if (id == CLocalEditDoc::SaveAndQuitCommand)
            OnSaveAndQuit();
        else if (id == CLocalEditDoc::PropertiesCommand)
            OnProperties();
    });
    connect(m_view, &CLocalEditView::brushAttributeRequested, this,
            &LocalEditSession::OnChooseBrushAttribute);
    connect(m_view, &CLocalEditView::areaPropertiesRequested, this,
            &LocalEditSession::OnAreaProperties);
    connect(m_view, &CLocalEditView::pictureDialogRequested, this,
            &LocalEditSession::OnPictureProperties);
    // A successful save and quit reaches the owner by this path, so OnSaveAndQuit itself only has
    // to handle the failure.
    connect(&m_doc, &CLocalEditDoc::closeRequested, this, &LocalEditSession::closeRequested);
}

// The dispatcher goes first because its frame refers to the view. The view must go while m_doc
// still exists, since its destructor clears m_doc.viewData.
LocalEditSession::~LocalEditSession()
{
    m_dispatcher.reset();
    delete m_view;
}

void LocalEditSession::Open(const QString& path)
{
    // A failed open leaves the document without a path, and closing without a path writes nothing.
    // Setting it here makes a later save create the file.
    if (!m_doc.OnOpenDocument(path))
        m_doc.SetPathName(path);
}

bool LocalEditSession::Save()
{
    if (m_doc.OnCloseDocument())
        return true;
    ReportSaveError();
    return false;
}

void LocalEditSession::OnSaveAndQuit()
{
    if (!m_doc.OnSaveAndQuit())
        ReportSaveError();
}

void LocalEditSession::ReportSaveError()
{
    MessageBox::show(QString::fromLocal8Bit(m_doc.saveError()), MessageBox::Ok, MessageBox::Warning,
                     m_view);
}

void LocalEditSession::OnProperties()
{
    localedit::MapProperties p;
    p.clearScreen = m_doc.header[0] == 'Y';
    p.proportional = m_view->painter().proportionalText();
    p.columns = m_doc.screen.screenCols;
    p.cursor = m_doc.cursorMode;
    p.background = m_doc.backgroundMode;
    p.backgroundFile = m_doc.backgroundFile;
    // helpOption packs the mode in its two low bits, then 4 for a web page and 8 for the default
    // server: 13 is mode 1 with both.
    p.helpMode = m_doc.helpOption & 3;
    p.webPage = m_doc.helpOption & 4;
    p.defaultServer = m_doc.helpOption & 8;
    p.helpText = m_doc.helpText;
    localedit::CMapPropDlg dialog(p, m_view);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ApplyProperties(dialog.properties());
}

void LocalEditSession::ApplyProperties(const localedit::MapProperties& p)
{
    m_doc.header[0] = p.clearScreen ? 'Y' : 'N';
    if (p.columns != m_doc.screen.screenCols) {
        m_doc.screen.screenCols = p.columns;
        // A narrower screen must not leave the cursor outside: column 100 becomes 79 when the
        // width changes to 80.
        m_doc.screen.cursorCol = std::min(m_doc.screen.cursorCol, p.columns - 1);
        m_view->fonts().RecalcFont(true, -1, -1, -1, p.columns);
        m_doc.header[3] = p.columns == 80 ? 'Y' : 'N';
    }
    if (p.background == CLocalEditDoc::BackgroundYes) {
        // Compares with the document's old mode and name, so this has to run before they are
        // overwritten below. An unchanged background is not set again, and the default choice
        // leaves the shown picture alone.
        if (m_doc.backgroundMode != CLocalEditDoc::BackgroundYes || p.backgroundFile != m_doc.backgroundFile)
            m_view->screenPictures().SetBackgroundFile(p.backgroundFile);
    } else if (p.background == CLocalEditDoc::BackgroundNo) {
        m_view->screenPictures().SetBackgroundFile({});
    }
    m_doc.backgroundMode = p.background;
    m_doc.backgroundFile = p.background == CLocalEditDoc::BackgroundYes ? p.backgroundFile : QByteArray();
    m_doc.helpOption = EditorAttributes::HelpOption(p.helpMode, p.webPage, p.defaultServer);
    m_doc.helpText = p.helpText;
    m_doc.cursorMode = p.cursor;
    m_view->painter().SetProportionalText(p.proportional);
    m_doc.screen.markRowsChanged(0, m_doc.screen.screenRows);
    m_view->RepaintChanged();
    m_view->update();
}

void LocalEditSession::OnChooseBrushAttribute()
{
    localedit::CChooseAttrDlg dialog(m_view->brushAttribute(), m_view);
    if (dialog.exec() == QDialog::Accepted)
        m_view->SetBrushAttribute(dialog.attribute());
}

void LocalEditSession::OnAreaProperties()
{
    const EditorAttributes::AreaProperties before = m_view->AreaPropertiesOfSelection();
    const bool hadCursorCell = m_view->SelectionHasCursorCell();
    // A selection with a cursor cell but no selected control can only be a hot spot.
    const bool hotSpot = hadCursorCell && m_view->selectedControl() < 0;
    localedit::CChooseAttrDlg dialog(before, m_view);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const EditorAttributes::AreaProperties after = dialog.area();
    // The question about other areas appears only when the cursor cell was changed; otherwise the
    // change stays with this selection.
    int scope = localedit::CRowColDlg::ThisOnly;
    if (hadCursorCell
        && (after.cursorRow != before.cursorRow || after.cursorColumn != before.cursorColumn)) {
        localedit::CRowColDlg question(before.cursorRow, before.cursorColumn, after.cursorRow,
                                       after.cursorColumn, m_view);
        question.exec();
        scope = question.choice();
    }
    // The old type is read before ApplyAreaProperties, which can create a control and select that
    // one instead.
    const int type = hadCursorCell && !hotSpot
        ? m_view->ViewData().controls[m_view->selectedControl()].type
        : 0;
    m_view->ApplyAreaProperties(after);
    // The dialog counts rows and columns from 1, the view from 0: row 5, column 10 is passed as
    // (9, 4).
    m_view->MassUpdateCursorCells(scope, hotSpot, type,
                                  {before.cursorColumn - 1, before.cursorRow - 1},
                                  {after.cursorColumn - 1, after.cursorRow - 1});
}

void LocalEditSession::OnPictureProperties()
{
    const int index = m_view->PictureOfSelection();
    const QList<ScreenMapPicture> pictures = m_view->ViewData().pictures;
    // Without a picture under the selection the dialog starts empty and index stays -1, which
    // makes ApplyPicture add a new one.
    const ScreenMapPicture shown = index >= 0 ? pictures[index] : ScreenMapPicture{};
    localedit::CPictureDlg dialog(shown, m_view);
    const int result = dialog.exec();
    if (result == QDialog::Accepted || result == localedit::CPictureDlg::DeleteResult)
        m_view->ApplyPicture(index, dialog.picture(), result == localedit::CPictureDlg::DeleteResult);
}
