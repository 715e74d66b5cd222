/*
 * Ties the editor's main window together: it builds the menus, opens and saves maps through the
 * server link, and passes edits to the controller, the undo store and the view, which all work on
 * the one document. Commands are kept by number, so their state can be set from elsewhere. After a
 * change the title is updated, and that in turn refreshes which commands are enabled. Anything
 * that would drop the current map first asks whether to save it. Edit mode swaps the rules: saving
 * is possible, while opening another map is blocked until the mode is left.
 */
#include "EditorWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "Arrange.h"
#include "SearchPath.h"
#include "SpaceDlg.h"
#include "Scanner.h"
#include "ScannerSources.h"
#include "ChooseMapDlg.h"
#include "DisplayScaling.h"
#include "DesignImages.h"
#include "EditView.h"
#include "EditorMapOptions.h"
#include "EditorServerLink.h"
#include "MapServerProtocol.h"
#include "MapXmlWriter.h"
#include "MessageBox.h"
#include "OpenMapDlg.h"
#include "OpenRoad.h"
#include "OptionsRules.h"
#include "OptionsSheet.h"
#include "PrinterSelection.h"
#include "ProgressClg.h"
#include "ObjectProperties.h"
#include "Registry.h"
#include "SaveRoad.h"

namespace {

// Images for the property dialogs' previews: the map server (source 0) or
// the multimedia search path (1).
bool FetchPreviewImage(EditorServerLink& link, const QByteArray& name, int source, QByteArray* data)
{
    // Any source other than 0 and 1 gives false and leaves data untouched.
    if (source == 1)
        return ReadFromSearchPath(name, ReadSearchPath(QDir::current().filePath(QStringLiteral("halvane.ini"))),
                                  data);
    return source == 0 && link.FetchItem(name, MapServerProtocol::Image, data);
}

// A name picked in the map chooser on the editor's server.
bool ChooseOnServer(EditorServerLink& link, int mode, QWidget* parent, QByteArray* name)
{
    CChooseMapDlg chooser(link, mode, QByteArray(), parent);
    if (chooser.exec() != QDialog::Accepted)
        return false;
    *name = chooser.ChosenName();
    return true;
}

} // namespace

EditorWindow::EditorWindow(EditorServerLink& link, bool editMode, QWidget* parent)
    : QMainWindow(parent)
    , m_link(link)
    , m_profile(Registry::user())
    , m_document(editMode)
    , m_editMode(editMode)
    , m_placement(ReadWindowPlacement(m_profile))
    , m_recent(m_profile.GetInt("Options", "RecentList", 8))
{
    readSettings();
    // The factory keeps this window's pointer inside the link, which is only borrowed and can live
    // longer; the destructor takes the factory out again.
    m_link.SetProgressFactory([this](int total, const QByteArray& operation) {
        auto progress = std::make_unique<CProgressClg>(total, operation, this);
        progress->Create();
        return std::unique_ptr<UploadProgress>(std::move(progress));
    });
    // The view must exist before the menus are built, because they connect to its signals and pass
    // on its viewport. The command states come last, when all the actions they look up are
    // registered.
    m_view = new EditView(m_document, m_controller, m_profile, this);
    setCentralWidget(m_view);
    connect(m_view, &EditView::mapChanged, this, &EditorWindow::updateTitle);

    addFileMenu();
    addEditMenu();
    QMenu* view = addViewMenu();
    view->addSeparator();
    addPropertyCommands(view);
    addLayoutMenu();
    addSelectMenu();
    addHelpMenu();
    addToolBars();
    updateCommandStates();
}

void EditorWindow::readSettings()
{
    m_recent.Read(m_profile);
    m_document.Ids().nextIdOption = m_profile.GetInt("Options", "NextIDOption", 0);
    m_document.Ids().nextId = m_profile.GetInt("Options", "NextID", 1);
    m_psPrinter = m_profile.GetString("Options", "PSPrinter");
}

void EditorWindow::addFileMenu()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = command(57601, file->addAction(tr("&Open..."), QKeySequence::Open, this,
                                                  [this] { OnFileOpen(); }));
    // Blocked in edit mode; LeaveEditMode looks the action up by this number and enables it.
    open->setEnabled(!m_editMode);
    command(57603, file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { Save(); }));
    addBackdropImport(file);
    file->addAction(tr("Save As XML"), QKeySequence(QStringLiteral("Ctrl+Shift+X")), this,
                    [this] { SaveAsXml(); });
    command(57607, file->addAction(tr("&Print..."), QKeySequence(QStringLiteral("Ctrl+P")), this,
                                   [this] { OnFilePrint(); }));
    // This print command gets no entry in the File menu; it exists only under its number.
    command(57608, new QAction(tr("Print"), this));
    connect(m_commands.value(57608), &QAction::triggered, this, [this] { OnPrint(); });
    command(57609, file->addAction(tr("Print Pre&view"), this, [this] { OnFilePrintPreview(); }));
    command(57606, file->addAction(tr("P&rint Setup..."), this, [this] { OnFilePrintSetup(); }));
    file->addSeparator();
    addRecentMapItems(file);
    file->addSeparator();
    file->addAction(tr("E&xit"), this, &QWidget::close);
}

void EditorWindow::addRecentMapItems(QMenu* file)
{
    QAction* placeholder = command(CRecentMapList::kFirstCommand, file->addAction(tr("Recent Map")));
    // Rebuilt each time the menu opens, since maps join and leave the list while the window lives.
    // Only the recent entries carry data, which tells them from the fixed items when they are
    // enabled or disabled.
    connect(file, &QMenu::aboutToShow, this, [this, file, placeholder] {
        m_recent.UpdateMenu(*file, *placeholder, CRecentMapList::kFirstCommand);
        for (QAction* a : file->actions())
            if (a->data().isValid())
                a->setEnabled(!m_editMode);
    });
    // The menu reports every one of its actions here, Open and Save too; those without data are
    // passed over. The data is the command number, so kFirstCommand + 2 opens index 2.
    connect(file, &QMenu::triggered, this, [this](QAction* a) {
        if (a->data().isValid())
            OpenRecentMap(a->data().toInt() - CRecentMapList::kFirstCommand);
    });
}

void EditorWindow::addEditMenu()
{
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undo = command(42891, edit->addAction(tr("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")),
                                                  this, [this] { Undo(); }));
    QAction* redo = command(42892, edit->addAction(tr("&Redo"), QKeySequence(QStringLiteral("Ctrl+Y")),
                                                  this, [this] { Redo(); }));
    edit->addSeparator();
    QAction* copyProperties = command(42949, edit->addAction(tr("Copy Properties"), this, [this] {
        if (m_controller.CopyPropertiesFromDominant())
            updateTitle();
        m_view->viewport()->update();
    }));
    // The undo and redo texts name the step concerned, so they are fetched anew whenever the menu
    // opens.
    connect(edit, &QMenu::aboutToShow, this, [this, undo, redo, copyProperties] {
        copyProperties->setEnabled(m_controller.Selection().size() > 1);
        undo->setEnabled(m_undo.CanUndo());
        redo->setEnabled(m_undo.CanRedo());
        undo->setText(m_undo.UndoMenuText());
        redo->setText(m_undo.RedoMenuText());
    });
}

void EditorWindow::addPropertyCommands(QMenu* view)
{
    // The hooks are, in order: the current selection, what follows an applied change, the image
    // source and the map chooser. The second one uses the third through the member, so it may run
    // only after this assignment is complete.
    m_propertyHooks = {[this] { return m_controller.Selection(); },
                       [this] {
                           for (CLvObject* object : m_controller.Selection())
                               LoadDesignImage(*object, m_propertyHooks.fetchImage, largeScreen());
                           updateTitle();
                       },
                       [this](const QByteArray& name, int source, QByteArray* data) {
                           return FetchPreviewImage(m_link, name, source, data);
                       },
                       [this](int mode, QWidget* parent, QByteArray* name) {
                           return ChooseOnServer(m_link, mode, parent, name);
                       }};
    const auto properties =
        InstallPropertyCommands(view, m_view->viewport(), m_document, m_undo, m_propertyHooks);
    for (const auto& [id, action] : properties)
        command(id, action);
    connect(m_view, &EditView::propertiesRequested, this, [this] {
        RunSelectionProperties(m_view->viewport(), m_document, m_undo, m_propertyHooks, true);
    });
    // A newly created object gets its properties edited at once. It replaces the dominant object
    // in the context, so the dialog works on it and not on whatever the selection would supply.
    m_controller.SetCreationEditor([this](CLvObject& created, int mode) {
        PropertyContext context = PropertyContextFor(m_view->viewport(), m_document, m_propertyHooks);
        context.dominant = &created;
        EditPropertiesCheckId(created, context, mode);
    });
}

EditorWindow::~EditorWindow()
{
    // The factory refers to this window and would otherwise be called by a later upload after the
    // window is gone.
    m_link.SetProgressFactory(nullptr);
}

void EditorWindow::addLayoutMenu()
{
    QMenu* layout = menuBar()->addMenu(tr("&Layout"));
    QAction* tabOrder = command(42887, layout->addAction(tr("&Tab Order"), this, [this] { OnTabOrder(); }));
    tabOrder->setCheckable(true);
    // The view can end the mode by itself; going through leaveTabOrder then still records the undo
    // step and clears the check mark.
    connect(m_view, &EditView::tabOrderEnded, this, &EditorWindow::leaveTabOrder);
    layout->addSeparator();
    addAlignCommands(layout);
    layout->addSeparator();
    addCenterCommands(layout);
    layout->addSeparator();
    addSpaceCommands(layout);
    layout->addSeparator();
    addSameSizeCommands(layout);
    layout->addSeparator();
    addOrderCommands(layout);
    layout->addSeparator();
    QAction* snap = layout->addAction(tr("Snap to grid"));
    snap->setCheckable(true);
    // One switch sets both options, so the grid is visible exactly when this command turns
    // snapping on.
    connect(snap, &QAction::toggled, this, [this](bool on) {
        m_controller.Snapper().options.snapToGrid = on;
        m_controller.Snapper().options.showGrid = on;
        m_view->viewport()->update();
    });
}

// The minimum is a function and not a number because for centering and spacing it depends on an
// option the user can change at any time. It is asked at each run and again whenever the command
// states are refreshed.
void EditorWindow::addArrangeCommand(QMenu* layout, int id, const QString& text, const QString& step,
                                     std::function<size_t()> minimum, ArrangeAction arrange)
{
    QAction* action = command(id, layout->addAction(text, this, [this, step, minimum, arrange] {
        if (m_controller.Arrange(step, minimum(), arrange))
            updateTitle();
        // Done even when nothing was changed; the title is updated only after a real change.
        m_view->UpdateScrollSizes();
    }));
    m_selectionCommands.append({action, minimum});
}

void EditorWindow::addAlignCommands(QMenu* layout)
{
    const auto two = [] { return size_t(2); };
    // The edge is copied into each lambda by name because a structured binding cannot be captured
    // directly in C++17.
    for (auto [id, text, step, edge] :
         {std::tuple{42902, tr("Align left"), "align left", AlignEdge::Left},
          {42903, tr("Align right"), "align right", AlignEdge::Right},
          {42904, tr("Align top"), "align top", AlignEdge::Top},
          {42905, tr("Align bottom"), "align bottom", AlignEdge::Bottom}})
        addArrangeCommand(layout, id, text, QString::fromLatin1(step), two,
                          [edge = edge](auto& s) { return AlignSelection(s, edge); });
}

void EditorWindow::addCenterCommands(QMenu* layout)
{
    QMenu* centerOption = layout->addMenu(tr("Center option"));
    auto* centerGroup = new QActionGroup(this);
    const QString centerTexts[] = {tr("Center in window"), tr("Center in map"), tr("Center in dominant object")};
    for (int option = 0; option < 3; ++option) {
        // The choice goes straight to the profile and is read back at each use, so no member has
        // to be kept in step with it.
        QAction* a = command(42931 + option, centerOption->addAction(centerTexts[option], this, [this, option] {
            m_profile.WriteInt("Options", "CenterOption", option);
        }));
        a->setCheckable(true);
        a->setChecked(centerChoice() == option);
        centerGroup->addAction(a);
    }
    // Centering in the dominant object takes that object and at least one more; the other two
    // choices work with a single object.
    const auto centerMinimum = [this] { return size_t(centerChoice() == 2 ? 2 : 1); };
    const auto center = [this](Axis axis) {
        return [this, axis](auto& s) {
            const int option = centerChoice();
            // Only "Center in map" measures by the map's extent. The other two pass the window's
            // visible size.
            const QSize reference = option == 1 ? m_view->Layout().extent : m_view->viewport()->size();
            return CenterSelection(s, axis, CenterReference(option), reference);
        };
    };
    addArrangeCommand(layout, 42906, tr("Center horizontal"), "center horizontally", centerMinimum,
                      center(Axis::Horizontal));
    addArrangeCommand(layout, 42907, tr("Center vertical"), "center vertically", centerMinimum,
                      center(Axis::Vertical));
}

void EditorWindow::addSpaceCommands(QMenu* layout)
{
    command(42954, layout->addAction(tr("Space option ..."), this, [this] {
        CSpaceDlg dialog(m_profile.GetInt("Options", "SpaceOption", 0), m_profile.GetInt("Options", "SpaceGap", -1),
                         this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        m_profile.WriteInt("Options", "SpaceOption", dialog.Option());
        m_profile.WriteInt("Options", "SpaceGap", dialog.Gap());
    }));
    // With option 1 a fixed gap is applied and two objects suffice. Otherwise three are required,
    // and the null pointer below says that no gap is given.
    const auto spaceMinimum = [this] { return size_t(m_profile.GetInt("Options", "SpaceOption", 0) == 1 ? 2 : 3); };
    const auto space = [this](Axis axis) {
        return [this, axis](auto& s) {
            const int gap = m_profile.GetInt("Options", "SpaceGap", -1);
            // The pointer refers to a local variable, so it is valid only during this call.
            return SpaceSelection(s, axis, m_profile.GetInt("Options", "SpaceOption", 0) == 1 ? &gap : nullptr);
        };
    };
    addArrangeCommand(layout, 42908, tr("Space horizontal"), "space horizontally", spaceMinimum,
                      space(Axis::Horizontal));
    addArrangeCommand(layout, 42909, tr("Space vertical"), "space vertically", spaceMinimum, space(Axis::Vertical));
}

void EditorWindow::addSameSizeCommands(QMenu* layout)
{
    const auto two = [] { return size_t(2); };
    for (auto [id, text, step, dimension] :
         {std::tuple{42910, tr("Make same width"), "same width", SameSize::Width},
          {42911, tr("Make same height"), "same height", SameSize::Height},
          {42912, tr("Make same size"), "same size", SameSize::Both}})
        addArrangeCommand(layout, id, text, QString::fromLatin1(step), two,
                          [dimension = dimension](auto& s) { return MakeSameSize(s, dimension); });
}

bool EditorWindow::OpenMap(const QByteArray& reference)
{
    QByteArray name;
    // Only Failed stops here, with name, selection and undo left as they were. A map the server
    // does not have counts as opened, as a new map under that name.
    if (OpenMapFromServer(m_document, reference, m_link, &name) == OpenResult::Failed)
        return false;
    m_name = name;
    addRecentMap(m_name);
    // From here on the document holds other objects. It is fitted to the display and given its
    // images before the view is set up again, and the selection and undo steps are dropped because
    // they belong to the previous map.
    ScaleMapToDisplay(m_document, displaySize());
    LoadDesignImages(m_document.Objects(), m_propertyHooks.fetchImage, largeScreen());
    m_controller.ClearSelection();
    m_undo.ClearUndo();
    updateTitle();
    m_view->OnInitialUpdate();
    return true;
}

void EditorWindow::addRecentMap(const QByteArray& name)
{
    if (name.isEmpty())
        return;
    m_recent.Add(name);
    m_recent.Write(m_profile);
}

bool EditorWindow::OpenRecentMap(int index)
{
    QByteArray name;
    // The question about unsaved changes comes last, so an invalid index or edit mode does not
    // bother the user with it.
    if (m_editMode || !m_recent.GetDisplayName(index, name) || !saveModified())
        return false;
    if (OpenMap(name))
        return true;
    // An entry that could not be opened leaves the list for good. A map that is merely missing on
    // the server stays, because OpenMap reports it as a success.
    m_recent.Remove(index);
    m_recent.Write(m_profile);
    return false;
}

void EditorWindow::SetMapOptions(EditorMapOptions* options, const QString& iniPath)
{
    m_mapOptions = options;
    m_iniPath = iniPath;
}

void EditorWindow::OnOptions()
{
    EditorOptionValues values;
    // Without a settings object the dialog shows the server the link is using now.
    values.server = m_mapOptions ? m_mapOptions->GetEditorServer() : m_link.Host();
    values.port = m_mapOptions ? m_mapOptions->GetEditorPort() : m_link.Port();
    ObjectIdAllocator& ids = m_document.Ids();
    values.nextIdOption = ids.nextIdOption;
    values.lowestFreeId = FindFreeId(m_document.Objects(), 1);
    values.nextId = TakeRunningNextId(ids, m_document.Objects());
    // Stored before the sheet opens, so this number is kept even if the user cancels.
    m_profile.WriteInt("Options", "NextID", ids.nextId);
    values.printers = PrinterNames();
    values.psPrinter = m_psPrinter;
    values.recentList = m_profile.GetInt("Options", "RecentList", 8);
    COptionsSheet sheet(values, m_editMode, [this] { LeaveEditMode(); }, this);
    if (sheet.exec() == QDialog::Accepted)
        ApplyOptions(sheet.Values());
}

void EditorWindow::ApplyOptions(const EditorOptionValues& values)
{
    m_psPrinter = values.psPrinter;
    m_profile.WriteString("Options", "PSPrinter", m_psPrinter);
    // Only the profile gets the new length here; the list received its own in the constructor.
    m_profile.WriteInt("Options", "RecentList", values.recentList);
    if (m_mapOptions) {
        m_mapOptions->SetEditorPort(values.port);
        m_mapOptions->SetEditorServer(values.server);
    }
    // The next request connects with the new settings.
    m_link.SetServer(values.server, values.port);
    // SetServer keeps the connection if host and port are unchanged, so it is closed explicitly.
    // The next request then connects anew and the version is asked again.
    m_link.Close();
    if (m_mapOptions)
        m_mapOptions->SaveMapSettings(m_iniPath);
    ObjectIdAllocator& ids = m_document.Ids();
    // Set before AcceptNextId, which is handed the same allocator.
    ids.nextIdOption = values.nextIdOption;
    m_profile.WriteInt("Options", "NextIDOption", ids.nextIdOption);
    const int accepted = AcceptNextId(ids, m_document.Objects(), values.nextId);
    m_profile.WriteInt("Options", "NextID", ids.nextId);
    // The user hears of it only when another number was taken: asking for 5 and getting 8 shows
    // the message, while getting 5 or a result of 0 does not.
    if (accepted && accepted != values.nextId)
        MessageBox::show(QString::fromLatin1(NextIdInUseMessage(values.nextId, accepted)),
                         MessageBox::Ok, MessageBox::Information, this);
}

void EditorWindow::LeaveEditMode()
{
    // The window and the document each hold the flag, and both must change together. Save is
    // disabled by the refresh below; the recent maps follow when the File menu next opens.
    m_editMode = false;
    m_document.SetEditMode(false);
    m_commands.value(57601)->setEnabled(true);
    updateCommandStates();
}

void EditorWindow::OnFileOpen()
{
    COpenMapDlg dialog(m_link, this);
    // The map is chosen first, so cancelling the dialog raises no question about unsaved changes.
    if (dialog.exec() == QDialog::Accepted && saveModified())
        OpenMap(dialog.Name());
}

bool EditorWindow::Save()
{
    if (!m_editMode)
        return false;
    // A map without a name is given one first. The name and its place in the recent list remain
    // even if the upload then fails, so the next attempt does not ask again.
    if (m_name.isEmpty()) {
        CChooseMapDlg chooser(m_link, MapChooserTree::ConfirmOverwrite, "Save As", this);
        if (chooser.exec() != QDialog::Accepted)
            return false;
        m_name = chooser.ChosenName();
        addRecentMap(m_name);
    }
    const bool saved = SaveMapToServer(m_document, m_name, m_link, displaySize());
    updateTitle();
    return saved;
}

QSize EditorWindow::displaySize() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(800, 600);
}

bool EditorWindow::SaveAsXml()
{
    return m_link.UploadFile(m_name + ".xml", WriteMapXml(m_document), MapServerProtocol::Map);
}

int EditorWindow::centerChoice() const
{
    // A stored value outside the three choices is pulled to the nearest one, 7 to 2 and -1 to 0,
    // so that one menu entry is always checked at the start.
    return std::clamp(m_profile.GetInt("Options", "CenterOption", 0), 0, 2);
}

bool EditorWindow::largeScreen() const
{
    // A height of 1080 gives true and 720 gives false; anything below 600 counts as 600.
    return std::max(displaySize().height(), 600) >= 768;
}

void EditorWindow::Undo()
{
    m_controller.Undo();
    // The step may have replaced objects or their image names, so the images are loaded for what
    // the document holds now.
    LoadDesignImages(m_document.Objects(), m_propertyHooks.fetchImage, largeScreen());
    updateTitle();
    m_view->OnInitialUpdate();
}

void EditorWindow::Redo()
{
    m_controller.Redo();
    LoadDesignImages(m_document.Objects(), m_propertyHooks.fetchImage, largeScreen());
    updateTitle();
    m_view->OnInitialUpdate();
}

// Every path that changes the map or the undo steps should end here, because this also brings the
// menu commands up to date.
void EditorWindow::updateTitle()
{
    setWindowTitle(QString::fromLocal8Bit(m_name.isEmpty() ? QByteArray("Untitled") : m_name) +
                   (m_document.IsModified() ? QStringLiteral(" *") : QString()) +
                   QStringLiteral(" - LvEdit"));
    updateCommandStates();
}

void EditorWindow::OnTabOrder()
{
    // The same command starts and ends the mode.
    if (m_view->InTabOrderMode()) {
        leaveTabOrder();
        return;
    }
    // Taken before the mode begins, so that undo returns to the order before the first click and
    // the whole session is a single step.
    m_tabOrderSnapshot = m_undo.TakeSnapshot();
    m_view->EnterTabOrderMode();
    m_commands.value(42887)->setChecked(true);
}

void EditorWindow::leaveTabOrder()
{
    // The step is recorded only if the view reports a change; leaving without one adds nothing to
    // undo.
    if (m_view->LeaveTabOrderMode())
        m_undo.RecordUndo(QStringLiteral("tab order"), m_tabOrderSnapshot);
    m_tabOrderSnapshot.clear();
    m_commands.value(42887)->setChecked(false);
    updateTitle();
}

void EditorWindow::updateCommandStates()
{
    if (QAction* save = m_commands.value(57603))
        save->setEnabled(m_editMode && m_document.IsModified());
    if (QAction* undo = m_commands.value(42891))
        undo->setEnabled(m_undo.CanUndo());
    if (QAction* redo = m_commands.value(42892))
        redo->setEnabled(m_undo.CanRedo());
    // While the mode runs the command stays enabled, or it could not be used to leave it.
    // Otherwise at least two labelled objects are needed to have an order.
    if (QAction* tabOrder = m_commands.value(42887))
        tabOrder->setEnabled(m_view->InTabOrderMode() ||
                             TabOrderMode::Labelled(m_document.Objects()).size() > 1);
    const size_t selected = m_controller.Selection().size();
    // At least one object is demanded even if a minimum should be 0.
    for (const auto& [action, minimum] : m_selectionCommands)
        action->setEnabled(selected >= std::max<size_t>(minimum(), 1));
}

// True means the caller may go on and discard the current map: nothing was changed, the user said
// No, or saving worked.
bool EditorWindow::saveModified()
{
    if (!m_document.IsModified())
        return true;
    const int answer =
        MessageBox::show(QStringLiteral("Save changes to %1?").arg(QString::fromLocal8Bit(m_name)),
                         MessageBox::YesNoCancel, MessageBox::Question, this);
    if (answer == MessageBox::IdCancel)
        return false;
    // Yes counts only if the save succeeded and left the document unmodified. Outside edit mode
    // Save returns false, so the caller stops and the changes are kept.
    if (answer == MessageBox::IdYes)
        return Save() && !m_document.IsModified();
    return true;
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    if (!saveModified()) {
        event->ignore();
        return;
    }
    // Stored only once the window is really closing; a cancelled close leaves the previous
    // placement in the profile.
    savePlacement();
    event->accept();
}
