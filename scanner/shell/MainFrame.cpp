/*
 * Builds the main window and runs the document's commands. Each command is a QAction stored in
 * m_actions under its id, and the menus, toolbar and updateCommandUi share that one object, so the
 * actions must be built before anything looks them up. Signals from the document, the view and the
 * source list lead back to updateCommandUi and updatePanes, which refresh the enabled states and
 * status texts. Handlers run their dialogs through m_runDialog, pass the result to m_document, and
 * reload the view where pages have changed. Closing the window and dropping a file both go through
 * SaveModified first.
 */
#include "MainFrame.h"

#include "AdjustImageDlg.h"
#include "LumagrabView.h"
#include "PagePropertiesDlg.h"
#include "ScanOptionsDlg.h"
#include "SelectSourceDlg.h"

#include <DocumentFile.h>
#include <LumagrabIds.h>
#include <PagePrinter.h>
#include <ScanRun.h>
#include <ScanSettings.h>
#include <Scanner.h>
#include <ViewRules.h>

#include <MessageBox.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace LumagrabIds;

// The menus and panes are built before the signals are connected, because the update slots
// dereference entries of m_actions and m_panes. The first setTitle comes after the connections, so
// that titleChanged can reach the window title.
CMainFrame::CMainFrame(Scanner& scanner, const ScanCmdInfo& options, DialogRunner runDialog, QWidget* parent)
    : QMainWindow(parent), m_scanner(scanner), m_sources(scanner), m_options(options),
      m_runDialog(std::move(runDialog))
{
    setObjectName(QStringLiteral("CMainFrame"));
    m_document.setStamp({options.stampText, options.stampTransparent});
    m_view = new CLumagrabView(m_document, this);
    setCentralWidget(m_view);
    buildMenusAndBars();
    setAcceptDrops(true);

    connect(&m_document, &ScanDocument::titleChanged, this,
            [this](const QString& title) { setWindowTitle(title + QStringLiteral(" - lumagrab")); });
    connect(&m_document, &ScanDocument::pagesChanged, this, &CMainFrame::updateCommandUi);
    connect(&m_document, &ScanDocument::modifiedChanged, this, &CMainFrame::updateCommandUi);
    connect(&m_document, &ScanDocument::sizesChanged, this, &CMainFrame::updatePanes);
    connect(m_view, &CLumagrabView::viewChanged, this, &CMainFrame::updateCommandUi);
    connect(&m_sources, &ScannerSources::listed, this, &CMainFrame::updateCommandUi);
    m_document.setTitle(QStringLiteral("Untitled"));
    PersistWindowPlacement(false);
    updateCommandUi();
}

// The placement is written in the destructor body, while the QWidget base still exists and can
// report its geometry and state.
CMainFrame::~CMainFrame()
{
    PersistWindowPlacement(true);
}

// Makes one command and files it under its id. The prompt holds two texts split by a line break:
// for "Scan a new page" and "Scan" the break is at index 15, so left(15) becomes the status tip
// and mid(16) the tool tip. Without a break, split is -1, left(-1) gives the whole text, and no
// tool tip is set here.
QAction* CMainFrame::addCommand(QMenu* menu, int id, const QString& text, const QString& prompt,
                                const QKeySequence& key, std::function<void()> handler)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(id));
    action->setData(id);
    if (!key.isEmpty())
        action->setShortcut(key);
    const qsizetype split = prompt.indexOf(QLatin1Char('\n'));
    action->setStatusTip(prompt.left(split));
    if (split >= 0)
        action->setToolTip(prompt.mid(split + 1));
    connect(action, &QAction::triggered, this, std::move(handler));
    // A shortcut works only when its action belongs to a widget, so a command without a menu is
    // added to the window itself.
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    m_actions.insert(id, action);
    return action;
}

// The order matters: the toolbar must exist before the View menu, which takes over its toggle
// action, and it can be filled only after the menus have put their actions into m_actions.
void CMainFrame::buildMenusAndBars()
{
    buildFileMenu();
    buildEditMenu();
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("toolbar"));
    buildViewMenu(bar);
    buildHelpMenu();
    addScrollKeys();
    fillToolBar(bar);
    addStatusPanes();
}

void CMainFrame::buildFileMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    addCommand(file, IdSelectSource, QStringLiteral("Se&lect source"), QStringLiteral("Choose scanner\nSelect source"),
               {}, [this] { OnSelectSource(); });
    file->addSeparator();
    addCommand(file, IdScan, QStringLiteral("Sca&n"), QStringLiteral("Scan a new page\nScan"),
               QKeySequence(Qt::CTRL | Qt::Key_N), [this] { OnScan(); });
    file->addSeparator();
    addCommand(file, IdFileSave, QStringLiteral("&Save"), QStringLiteral("Save the active document\nSave"),
               QKeySequence(Qt::CTRL | Qt::Key_S), [this] { OnSave(); });
    file->addSeparator();
    addCommand(file, IdFilePrint, QStringLiteral("&Print..."), QStringLiteral("Print the active document\nPrint"),
               QKeySequence(Qt::CTRL | Qt::Key_P), [this] { OnPrint(); });
    addCommand(file, IdFilePrintPreview, QStringLiteral("Print Pre&view"),
               QStringLiteral("Display full pages\nPrint Preview"), {}, [this] { OnPrintPreview(); });
    addCommand(file, IdFilePrintSetup, QStringLiteral("P&rint Setup..."),
               QStringLiteral("Change the printer and printing options\nPrint Setup"), {}, [this] { OnPrintSetup(); });
    file->addSeparator();
    // Exit goes through close(), so closeEvent still gets to ask about unsaved changes.
    addCommand(file, IdAppExit, QStringLiteral("E&xit"), QStringLiteral("Quit the application; prompts to save documents\nExit"),
               {}, [this] { close(); });
}

void CMainFrame::buildEditMenu()
{
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // Rotate, crop, reduce and enlarge go straight to the view. Adjust and Delete go through the
    // frame, which first has to run a dialog or ask a question.
    addCommand(edit, IdRotate, QStringLiteral("&Rotate"), QStringLiteral("Rotate 90 degrees\nRotate"),
               QKeySequence(Qt::CTRL | Qt::Key_R), [this] { m_view->OnRotate(); });
    addCommand(edit, IdCrop, QStringLiteral("&Crop"), QStringLiteral("Crop\nCrop"),
               QKeySequence(Qt::CTRL | Qt::Key_C), [this] { m_view->OnCrop(); });
    addCommand(edit, IdReduce, QStringLiteral("Re&duce"), QStringLiteral("Reduce Image\nReduce"), {},
               [this] { m_view->OnReduce(); });
    addCommand(edit, IdEnlarge, QStringLiteral("&Enlarge"), QStringLiteral("Enlarge Image\nEnlarge"), {},
               [this] { m_view->OnEnlarge(); });
    addCommand(edit, IdAdjust, QStringLiteral("&Adjust..."),
               QStringLiteral("Sharpness, Brightness, Contrast\nAdjustments"),
               QKeySequence(Qt::CTRL | Qt::Key_A), [this] { OnAdjust(); });
    addCommand(edit, IdDelete, QStringLiteral("&Delete"), QStringLiteral("Delete\nDelete"),
               QKeySequence(Qt::Key_Delete), [this] { OnDeletePage(); });
}

// The View menu; its Toolbar item shows and hides bar.
void CMainFrame::buildViewMenu(QToolBar* bar)
{
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    // Qt supplies this action, and it already shows and hides the bar and follows its state. It
    // therefore skips addCommand and is named and filed in m_actions by hand.
    QAction* toolbar = bar->toggleViewAction();
    toolbar->setText(QStringLiteral("&Toolbar"));
    toolbar->setObjectName(QString::number(IdViewToolbar));
    viewMenu->addAction(toolbar);
    m_actions.insert(IdViewToolbar, toolbar);
    // Qt flips the check mark before it emits triggered, so the handler reads the new state. The
    // setChecked(true) below does not emit triggered, so it sets the mark without running the
    // handler.
    QAction* statusBarAction = addCommand(viewMenu, IdViewStatusBar, QStringLiteral("&Status Bar"),
                                          QStringLiteral("Show or hide the status bar\nToggle StatusBar"), {},
                                          [this] { statusBar()->setVisible(m_actions[IdViewStatusBar]->isChecked()); });
    statusBarAction->setCheckable(true);
    statusBarAction->setChecked(true);
    viewMenu->addSeparator();
    // Page indexes count from 0, so with 3 pages the last is 2. The handlers pass on their target
    // without a range check: Next on index 2 would ask for 3. The canGo tests in updateCommandUi
    // prevent that by disabling the action, which also stops its shortcut.
    addCommand(viewMenu, IdFirstPage, QStringLiteral("&First Page"), QStringLiteral("First Page\nHome"),
               QKeySequence(Qt::Key_Home), [this] { m_document.goToPage(0); });
    addCommand(viewMenu, IdNextPage, QStringLiteral("&Next Page"), QStringLiteral("Next Page\nNext"),
               QKeySequence(Qt::Key_PageDown), [this] { m_document.goToPage(m_document.currentIndex() + 1); });
    addCommand(viewMenu, IdPreviousPage, QStringLiteral("&Previous Page"), QStringLiteral("Previous Page\nPrevious"),
               QKeySequence(Qt::Key_PageUp), [this] { m_document.goToPage(m_document.currentIndex() - 1); });
    addCommand(viewMenu, IdLastPage, QStringLiteral("&Last Page"), QStringLiteral("Last Page\nEnd"),
               QKeySequence(Qt::Key_End), [this] { m_document.goToPage(m_document.pageCount() - 1); });
    viewMenu->addSeparator();
    addCommand(viewMenu, IdOptions, QStringLiteral("&Options ..."), QStringLiteral("Options\nOptions"), {},
               [this] { OnOptions(); });
}

void CMainFrame::buildHelpMenu()
{
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    addCommand(help, IdAppAbout, QStringLiteral("&About LumaGrab..."),
               QStringLiteral("Display program information, version number and copyright\nAbout"), {},
               [this] { OnAbout(); });
}

// The arrow keys scroll the page; they have no menu item.
void CMainFrame::addScrollKeys()
{
    // OnScroll takes the horizontal step first and the vertical one second; up and left are
    // negative. updateCommandUi leaves these four alone, so OnScroll can also be called while no
    // page is shown.
    addCommand(nullptr, IdScrollUp, {}, {}, QKeySequence(Qt::Key_Up), [this] { m_view->OnScroll(0, -10); });
    addCommand(nullptr, IdScrollDown, {}, {}, QKeySequence(Qt::Key_Down), [this] { m_view->OnScroll(0, 10); });
    addCommand(nullptr, IdScrollLeft, {}, {}, QKeySequence(Qt::Key_Left), [this] { m_view->OnScroll(-10, 0); });
    addCommand(nullptr, IdScrollRight, {}, {}, QKeySequence(Qt::Key_Right), [this] { m_view->OnScroll(10, 0); });
}

void CMainFrame::fillToolBar(QToolBar* bar)
{
    // A 0 stands for a separator, so a command with id 0 could not be placed here. Every other id
    // must already be in m_actions, since operator[] would insert a null action for an unknown
    // one.
    const int tools[] = {IdScan, IdFileSave, 0, IdPreviousPage, IdNextPage, IdReduce, IdEnlarge, 0,
                         IdRotate, IdCrop, IdAdjust, IdDelete, 0, IdFilePrint, IdAppAbout};
    for (int id : tools) {
        if (id == 0)
            bar->addSeparator();
        else
            bar->addAction(m_actions[id]);
    }
}

// Permanent widgets stay visible while showMessage displays a passing text such as "Scanning...".
// The panes appear in the order of this list, and updatePanes finds them again by id.
void CMainFrame::addStatusPanes()
{
    for (int id : {PaneImage, PaneSize, PaneZoom}) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::number(id));
        statusBar()->addPermanentWidget(label);
        m_panes.insert(id, label);
    }
}

// Recomputes every state from the document, view and source list instead of tracking single
// changes, so it can be called at any time once the actions and panes exist. Handlers also call it
// directly after loading or saving.
void CMainFrame::updateCommandUi()
{
    const bool shown = m_view->pageShown();
    const int zoom = m_view->zoom();
    m_actions[IdSelectSource]->setEnabled(m_sources.isAvailable());
    m_actions[IdScan]->setEnabled(m_document.canScan());
    m_actions[IdFileSave]->setEnabled(m_document.isModified());
    m_actions[IdRotate]->setEnabled(shown);
    // Cropping needs a selected area, so an empty rectangle turns the command off even while a
    // page is shown.
    m_actions[IdCrop]->setEnabled(!m_view->cropRect().isEmpty());
    m_actions[IdReduce]->setEnabled(ViewRules::canReduce(shown, zoom));
    m_actions[IdEnlarge]->setEnabled(ViewRules::canEnlarge(shown, zoom));
    m_actions[IdAdjust]->setEnabled(shown);
    m_actions[IdDelete]->setEnabled(m_document.canDeletePage());
    m_actions[IdFirstPage]->setEnabled(m_document.canGoFirst());
    m_actions[IdPreviousPage]->setEnabled(m_document.canGoPrevious());
    m_actions[IdNextPage]->setEnabled(m_document.canGoNext());
    m_actions[IdLastPage]->setEnabled(m_document.canGoLast());
    updatePanes();
}

void CMainFrame::updatePanes()
{
    m_panes[PaneImage]->setText(m_view->imageDescription());
    // Only %1 is replaced and the second percent sign stays, so a zoom of 50 reads "50%". With no
    // page shown the pane is emptied.
    m_panes[PaneZoom]->setText(m_view->pageShown() ? QStringLiteral("%1%").arg(m_view->zoom()) : QString());
    // No value means that the pane keeps its present text. m_sizePaneFilled tells the document
    // whether the pane has been written before; it is not set back to false once a text has been
    // shown.
    if (const std::optional<QString> size = m_document.sizeStatusText(m_sizePaneFilled)) {
        m_panes[PaneSize]->setText(*size);
        m_sizePaneFilled = true;
    }
}

// Gives printing and preview the same width to work with. The window's own screen comes first,
// then the primary one, and 1024 is used if there is no screen at all.
int CMainFrame::screenWidth() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->geometry().width() : 1024;
}

// Saves or restores the window's place in the "WindowPos" settings. PosSaved marks a complete
// entry: unless it reads 1, the other values are ignored and the window gets 900 by 700.
void CMainFrame::PersistWindowPlacement(bool saving)
{
    const char* section = "WindowPos";
    if (saving) {
        // normalGeometry is the rectangle the window has when not maximised or minimised. If Qt
        // has none yet, the current geometry is used instead.
        const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
        ScanSettings::writeInt(section, "showCmd", isMaximized() ? 3 : isMinimized() ? 2 : 1);
        ScanSettings::writeInt(section, "MinPosX", -1);
        ScanSettings::writeInt(section, "MinPosY", -1);
        ScanSettings::writeInt(section, "MaxPosX", -1);
        ScanSettings::writeInt(section, "MaxPosY", -1);
        ScanSettings::writeInt(section, "NormalLeft", normal.left());
        ScanSettings::writeInt(section, "NormalTop", normal.top());
        // QRect::right() is left + width - 1, while the stored edge lies one past it. A window at
        // left 100 with width 900 has right() 999 and stores 1000; loading subtracts 1 again and
        // gets the same width. Drop one of the two steps and the window changes size on each
        // start.
        ScanSettings::writeInt(section, "NormalRight", normal.right() + 1);
        ScanSettings::writeInt(section, "NormalBottom", normal.bottom() + 1);
        ScanSettings::writeInt(section, "PosSaved", 1);
        return;
    }
    if (ScanSettings::readInt(section, "PosSaved", 0) != 1) {
        resize(900, 700);
        return;
    }
    const int left = ScanSettings::readInt(section, "NormalLeft", 0);
    const int top = ScanSettings::readInt(section, "NormalTop", 0);
    const int right = ScanSettings::readInt(section, "NormalRight", 900);
    const int bottom = ScanSettings::readInt(section, "NormalBottom", 700);
    setGeometry(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    // Only the maximised state is restored, so a window closed while minimised comes back at its
    // normal size. The normal rectangle is set first, to give the window a size to return to.
    if (ScanSettings::readInt(section, "showCmd", 1) == 3)
        setWindowState(Qt::WindowMaximized);
}

bool CMainFrame::openDocument(const QString& path)
{
    if (!openDocumentFile(m_document, path))
        return false;
    // The absolute path keeps later saves going to the same file even if the working directory
    // changes. It is set only after a successful open, so a failed one leaves the earlier save
    // target in place.
    m_path = QFileInfo(path).absoluteFilePath();
    m_view->LoadPage(true);
    updateCommandUi();
    return true;
}

void CMainFrame::OnScanIfEmpty()
{
    // OnDeletePage queues this call, so the count is tested again when it runs, as pages may have
    // been added in the meantime.
    if (m_document.pageCount() == 0)
        OnScan();
}

// Lists the sources, asks how to scan, runs the scan and reloads the view. It tests canScan itself
// because it can be called without the menu action, as OnScanIfEmpty does.
void CMainFrame::OnScan()
{
    if (!m_document.canScan())
        return;
    const SourceList& sources = refreshSources();
    if (sources.names.isEmpty()) {
        MessageBox::show(QStringLiteral("No scanner detected"), MessageBox::Ok, MessageBox::Warning, this);
        return;
    }
    // The highest page number offered is one past the last page: with 3 pages the dialog accepts 1
    // to 4, and an empty document leaves only 1.
    CPagePropertiesDlg dialog(sources, m_scanner.hasDriverInterface(), m_options, m_document.pageCount() + 1, m_document.source(),
                              m_document.duplexType(), this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->showMessage(QStringLiteral("Scanning..."));
    // This connection lasts for one scan. Without the disconnect below, each scan would add
    // another handler and every arriving page would be reported several times.
    const QMetaObject::Connection progress = connect(&m_document, &ScanDocument::scanPageArrived, this, [this](int count) {
        statusBar()->showMessage(QStringLiteral("Scanning... %1 page(s) received").arg(count));
    });
    runScan(m_scanner, m_document, dialog.request());
    disconnect(progress);
    statusBar()->clearMessage();
    QApplication::restoreOverrideCursor();
    activateWindow();
    m_view->LoadPage(true);
    updateCommandUi();
}

// Listing can take a while, so a wait cursor and a message cover it. Override cursors stack in Qt,
// so every set needs its restore; both are done before the caller opens a dialog.
const SourceList& CMainFrame::refreshSources()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar()->showMessage(QStringLiteral("Looking for scanners..."));
    const SourceList& sources = m_sources.refresh();
    statusBar()->clearMessage();
    QApplication::restoreOverrideCursor();
    return sources;
}

void CMainFrame::OnSelectSource()
{
    CSelectSourceDlg dialog(refreshSources().names, m_document.source(), this);
    // The choice is kept in the document, and OnScan passes it on as the source to preselect.
    if (m_runDialog(dialog) == QDialog::Accepted)
        m_document.setSource(dialog.source());
}

// Returns false when the user cancels or the save fails, and SaveModified relies on that to keep
// the window open. A name is asked for only while m_path is empty.
bool CMainFrame::OnSave()
{
    QString path = m_path;
    if (path.isEmpty()) {
        QFileDialog dialog(this, QStringLiteral("Save As"), QString(), QStringLiteral("Lumagrab Files (*.csd)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csd"));
        dialog.selectFile(m_document.baseTitle() + QStringLiteral(".csd"));
        if (m_runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().first();
    }
    QString error;
    if (!m_document.save(path, &error)) {
        // The two-argument arg() fills both places in one pass, so a path that itself contains
        // "%2" is not mistaken for the place of the error text.
        MessageBox::show(QStringLiteral("Failed to save document %1: %2.").arg(path, error), MessageBox::Ok,
                         MessageBox::Error, this);
        return false;
    }
    // The path is remembered only after the save has worked, so after a failed first save the user
    // is asked for a name again.
    m_path = path;
    updateCommandUi();
    return true;
}

void CMainFrame::OnPrint()
{
    QPrintDialog dialog(&m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintSelection);
    // An empty document would give the range 1 to 0, so the upper end is held at 1 or more. The
    // printer object is kept between prints, so its from and to pages are reset here for the
    // present page count.
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    m_printer.setFromTo(1, std::max(1, m_document.pageCount()));
    if (ScanSettings::readInt("View", "Print Selection", 0) != 0)
        m_printer.setPrintRange(QPrinter::Selection);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    const bool selection = m_printer.printRange() == QPrinter::Selection;
    ScanSettings::writeInt("View", "Print Selection", selection ? 1 : 0);
    const bool range = m_printer.printRange() == QPrinter::PageRange;
    QString error;
    // The from and to pages count only when the user chose a page range. With 5 pages, a range of
    // 2 to 4 passes 2 and 4, while the other choices pass 1 and 5.
    if (!PagePrinter::printPages(m_document, m_printer, range ? m_printer.fromPage() : 1,
                                 range ? m_printer.toPage() : m_document.pageCount(), selection, screenWidth(), &error))
        MessageBox::show(QStringLiteral("Printing failed: %1.").arg(error), MessageBox::Ok, MessageBox::Error, this);
}

void CMainFrame::OnPrintPreview()
{
    QPrintPreviewDialog dialog(&m_printer, this);
    // The preview emits this whenever it needs its pages drawn, so the whole document is painted
    // again each time. The stored "Print Selection" makes it follow the choice last accepted in
    // OnPrint.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        QString error;
        PagePrinter::printPages(m_document, *printer, 1, m_document.pageCount(),
                                ScanSettings::readInt("View", "Print Selection", 0) != 0, screenWidth(), &error);
    });
    m_runDialog(dialog);
}

void CMainFrame::OnPrintSetup()
{
    // The dialog changes m_printer itself, which printing and preview also use, so its result
    // needs no handling here.
    QPageSetupDialog dialog(&m_printer, this);
    m_runDialog(dialog);
}

// The dialog gets a callback that changes the page directly, so the starting values are copied
// first. The last line settles the page either way: if brightness began at 10 and the callback set
// 40, Cancel makes chosen equal start and puts 10 back.
void CMainFrame::OnAdjust()
{
    const ScanPage* page = m_document.currentPage();
    if (!page)
        return;
    const int index = m_document.currentIndex();
    const AdjustValues start{page->brightness, page->contrast, page->sharpness};
    auto applyToPage = [this, index](const AdjustValues& v) {
        // setAdjustments takes sharpness first, while the values above are listed with brightness
        // first. Keep the named fields when editing this, as swapped numbers might still compile.
        m_document.setAdjustments(index, v.sharpness, v.brightness, v.contrast);
    };
    CAdjustImageDlg dialog(start, applyToPage, this);
    const bool ok = m_runDialog(dialog) == QDialog::Accepted;
    const AdjustValues chosen = ok ? dialog.values() : start;
    if (ok && dialog.applyToFuture())
        m_document.setDefaultAdjustments(chosen.sharpness, chosen.brightness, chosen.contrast);
    if (ok && dialog.applyToScanned())
        for (int i = 0; i < m_document.pageCount(); ++i)
            m_document.setAdjustments(i, chosen.sharpness, chosen.brightness, chosen.contrast);
    applyToPage(chosen);
}

void CMainFrame::OnDeletePage()
{
    if (!m_document.canDeletePage())
        return;
    const QString question =
        QStringLiteral("Are you sure you want to delete page %1?").arg(m_document.currentIndex() + 1);
    if (MessageBox::show(question, MessageBox::OkCancel, MessageBox::Question, this) != MessageBox::IdOk)
        return;
    m_document.deleteCurrentPage();
    m_view->LoadPage(true);
    // The call is queued so that this handler returns before the scan dialog opens from the event
    // loop.
    if (m_document.pageCount() == 0)
        QMetaObject::invokeMethod(this, &CMainFrame::OnScanIfEmpty, Qt::QueuedConnection);
}

void CMainFrame::OnOptions()
{
    CScanOptionsDlg dialog(m_document.defaultZoom(), m_document.colourPageFormat() == ColourPageFormat::Jpeg, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    // The document holds both settings. The format is a two-way choice here, so OK always sets
    // either Jpeg or Png.
    m_document.setDefaultZoom(dialog.defaultZoom());
    m_document.setColourPageFormat(dialog.colourAsJpeg() ? ColourPageFormat::Jpeg : ColourPageFormat::Png);
}

void CMainFrame::OnAbout()
{
    QDialog dialog(this);
    dialog.setObjectName(QString::number(DlgAbout));
    dialog.setWindowTitle(QStringLiteral("About LumaGrab"));
    // The layout passes the label and buttons to the dialog as children, so they are deleted with
    // it when the function ends.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("LumaGrab Version 0901070952-1")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    m_runDialog(dialog);
}

bool CMainFrame::SaveModified()
{
    if (!m_document.isModified())
        return true;
    switch (MessageBox::show(QStringLiteral("Save changes to %1?").arg(m_document.baseTitle()),
                             MessageBox::YesNoCancel, MessageBox::Warning, this)) {
    // Yes counts as permission to go on only if the save succeeds. A cancelled file dialog or a
    // write error therefore stops the close or the drop, just as Cancel does.
    case MessageBox::IdYes: return OnSave();
    case MessageBox::IdNo: return true;
    default: return false;
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (SaveModified())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL is accepted at this stage; whether it is a local file is decided in dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // The tests run from left to right: first() needs a list that is not empty, and SaveModified
    // comes last so that the user is not asked about saving for a drop that cannot be opened. Of
    // several files, only the first is opened.
    if (urls.isEmpty() || !urls.first().isLocalFile() || !SaveModified())
        return;
    openDocument(urls.first().toLocalFile());
}
