/*
 * Shows the document's screen for editing and turns toolbar commands and mouse actions into
 * changes of its cells, controls, pictures and format rectangles. A mouse press chooses the kind
 * of drag, moves paint or shift an outline, and the release carries out a selection or move.
 * Controls and pictures are edited as lists: ViewData copies them out, the copy is changed, and
 * ReplaceControls or ReplacePictures builds them again. Paint, move, delete and property edits
 * first call SaveUndoState, which keeps one step back. The selection and the selected control's
 * index are shared by nearly every action and must be kept in step.
 */
#include "LocalEditView.h"

#include "LocalEditDoc.h"
#include "ScreenEdits.h"

#include <MessageBox.h>

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <new>

namespace {

// boxChar matters only for the line pieces; OnDrawTool ignores the value of the last three tools
// and uses a space for them.
struct ToolInfo
{
    int id;
    const char* text;
    const char* tip;
    unsigned char boxChar;
};

// The tools of toolbar 179 and the character each line piece draws.
constexpr ToolInfo Tools[] = {
    {32833, "UL", "Upper-left corner", 218},   {32834, "T", "Top", 194},
    {32835, "UR", "Upper-right corner", 191},  {32836, "L", "Left side", 195},
    {32837, "+", "Intersection", 197},         {32838, "R", "Right side", 180},
    {32839, "LL", "Lower-left corner", 192},   {32840, "B", "Bottom", 193},
    {32841, "LR", "Lower-right corner", 217},  {32842, "-", "Horizontal line", 196},
    {32843, "|", "Vertical line", 179},        {32844, "Brush", "Paint Brush", 32},
    {32845, "Select", "Select", 32},           {32846, "Bitmap", "Bitmap", 32},
};

// An entry with id 0 is a separator: it gets no action, only a gap in the toolbar.
struct CommandInfo
{
    int id;
    const char* text;
    const char* tip;
    bool checkable;
};

constexpr CommandInfo MainCommands[] = {
    {CLocalEditView::SaveAndQuit, "Save", "Save and Quit", false},
    {CLocalEditView::Properties, "Properties", "Properties", false},
    {0, nullptr, nullptr, false},
    {CLocalEditView::Undo, "Undo", "Undo the last action", false},
    {CLocalEditView::Redo, "Redo", "Redo the last action", false},
    {0, nullptr, nullptr, false},
    {CLocalEditView::ShowGrid, "Grid", "Show Grid", true},
    {CLocalEditView::ShowDots, "Dots", "Show Dots", true},
    {CLocalEditView::HighlightImages, "Images", "Highlight Images", true},
    {0, nullptr, nullptr, false},
    {CLocalEditView::TabOrder, "Tab Order", "Set Tab Order", true},
};

const QColor GridColor(128, 128, 128);

// Red is in the lowest byte and blue in the third, so 0x0000FF is pure red, the reverse of the
// usual RGB notation.
QColor FromColorRef(ColorRef c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A range test is enough because the line pieces and the brush are numbered in one run, with
// Select and Bitmap after them.
bool IsPaintTool(int tool)
{
    return tool >= CLocalEditView::FirstLineTool && tool <= CLocalEditView::Brush;
}

CellRect Offset(const CellRect& r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

} // namespace

// What undo and redo put back: the document's screen and the view's
// controls, format rectangles and selection.
struct CLocalEditView::Snapshot
{
    // A full document serves as the store, so that CopyScreenFrom can do both the saving and the
    // restoring.
    std::unique_ptr<CLocalEditDoc> doc;
    ScreenMapViewData view;
    std::optional<CellRect> selection;
    // Index into view.controls, or -1; it is only meaningful together with that list.
    int selectedControl = -1;
};

CLocalEditView::CLocalEditView(CLocalEditDoc& doc, CHalvaneView* terminalView, QWidget* parent)
    : CHalvaneView(&doc, nullptr, false, parent), m_doc(doc), m_terminalView(terminalView)
{
    setObjectName(QStringLiteral("localEditView"));
    // The editor shows box characters as lines; a session screen leaves them blank.
    painter().SetDrawBoxLines(true);
    // The settings are read from the terminal view here, during construction; without one the
    // editor keeps its own defaults.
    if (terminalView) {
        screenPictures().SetMediaSearchPath(terminalView->screenPictures().mediaSearchPath());
        fonts().SetUsePropFont(terminalView->fonts().usePropFont());
        fonts().UseFontOf(terminalView->fonts().terminalLogFont());
    }
    for (const CommandInfo& c : MainCommands) {
        if (!c.id)
            continue;
        auto* a = new QAction(QString::fromLatin1(c.text), this);
        a->setObjectName(QString::number(c.id));
        a->setToolTip(QString::fromLatin1(c.tip));
        a->setCheckable(c.checkable);
        connect(a, &QAction::triggered, this, [this, id = c.id] { OnCommand(id); });
        m_actions.insert(c.id, a);
    }
    for (const ToolInfo& t : Tools) {
        auto* a = new QAction(QString::fromLatin1(t.text), this);
        a->setObjectName(QString::number(t.id));
        a->setToolTip(QString::fromLatin1(t.tip));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, id = t.id] { OnCommand(id); });
        m_actions.insert(t.id, a);
    }
    // The document fetches the view's data by this function when it saves. It captures this view,
    // so the destructor has to clear it in case the document lives longer.
    m_doc.viewData = [this] { return ViewData(); };
    UpdateActions();
}

CLocalEditView::~CLocalEditView()
{
    m_doc.viewData = nullptr;
}

// The toolbars show the view's own actions, so a state set by UpdateActions appears on them at
// once. The actions belong to the view, not to the toolbars.
QList<QToolBar*> CLocalEditView::CreateToolBars(QWidget* parent)
{
    auto* main = new QToolBar(QStringLiteral("Screen Editor"), parent);
    main->setObjectName(QString::number(MainToolBar));
    for (const CommandInfo& c : MainCommands) {
        if (c.id)
            main->addAction(m_actions.value(c.id));
        else
            main->addSeparator();
    }
    auto* tools = new QToolBar(QStringLiteral("Screen Editor Tools"), parent);
    tools->setObjectName(QString::number(ToolsToolBar));
    for (const ToolInfo& t : Tools) {
        if (t.id == Brush)
            tools->addSeparator();
        tools->addAction(m_actions.value(t.id));
    }
    return {main, tools};
}

void CLocalEditView::OnCommand(int id)
{
    switch (id) {
    case SaveAndQuit:
    case Properties: emit documentCommand(id); break;
    case Undo: OnUndo(); break;
    case Redo: OnRedo(); break;
    case ShowGrid:
    case ShowDots: OnGridDots(id); break;
    case HighlightImages: OnHighlightImages(); break;
    case TabOrder: OnTabOrder(); break;
    default:
        if (id >= FirstLineTool && id <= Bitmap)
            OnDrawTool(id);
        break;
    }
    // Qt toggles a checkable action by itself when it is clicked. Clicking the current tool would
    // leave its button unchecked although the tool is still active, so the states are set again
    // from the view.
    UpdateActions();
}

void CLocalEditView::UpdateActions()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const int id = it.key();
        QAction* a = it.value();
        if (id == Undo)
            a->setEnabled(canUndo());
        else if (id == Redo)
            a->setEnabled(canRedo());
        else if (id == ShowGrid || id == ShowDots)
            a->setChecked(gridMode() == id);
        else if (id == HighlightImages)
            a->setChecked(highlightImages());
        else if (id == TabOrder)
            a->setChecked(tabOrderMode());
        else if (id >= FirstLineTool && id <= Bitmap)
            a->setChecked(tool() == id);
    }
}

// ---- controls ----

int CLocalEditView::CreateOverlayControl(const OverlayControls::Request& request)
{
    const int index = CHalvaneView::CreateOverlayControl(request);
    if (index < 0)
        return index;
    // The control is made inert so that it is only a picture of itself: mouse events pass through
    // to the view, which selects and drags it, and the keyboard stays with the screen. The focus
    // policy belongs to each widget, so inner parts such as a combo box's edit line need it as
    // well.
    QWidget* w = overlays().at(index).window->widget();
    QList<QWidget*> widgets = w->findChildren<QWidget*>();
    widgets.append(w);
    for (QWidget* part : widgets) {
        part->setFocusPolicy(Qt::NoFocus);
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    w->setEnabled(false);
    return index;
}

// Does nothing in the editor, as does cursorStepped: moving the cursor here must not activate the
// controls being designed.
int CLocalEditView::SyncControlsWithCursor(bool)
{
    return 0;
}

void CLocalEditView::cursorStepped(int, int) {}

// Returns copies, so callers can change the lists freely and pass them back. The controls keep the
// order of the overlays, which lets m_selectedControl index either one. The const_cast is only for
// reading, since overlays() is not const.
ScreenMapViewData CLocalEditView::ViewData() const
{
    ScreenMapViewData data;
    data.proportionalText = painter().proportionalText();
    for (const ScreenPictures::PictureSpot& p : screenPictures().pictures())
        data.pictures.append({p.file, p.rect, p.cover != 0, p.transparent});
    OverlayControls& controls = const_cast<CLocalEditView*>(this)->overlays();
    for (int i = 0; i < controls.count(); ++i) {
        const OverlayControl& c = controls.at(i);
        data.controls.append({c.type, c.rect, c.valueRow, c.valueColumn, c.enterText,
                              c.uncheckedText, c.checkedText, c.style, c.chained, c.attribute,
                              c.width});
    }
    for (const CFormatRect& f : painter().formatRects().items())
        data.formatRects.append({f.rect, f.value});
    return data;
}

// Builds the controls anew in list order, and that order is also their tab order. Every widget is
// replaced, so no pointer or reference to an overlay may be kept across this call.
void CLocalEditView::ReplaceControls(const QList<ScreenMapControl>& controls)
{
    overlays().RemoveAll();
    for (const ScreenMapControl& c : controls) {
        OverlayControls::Request r;
        r.type = c.type;
        r.rect = c.rect;
        r.valueColumn = c.valueColumn;
        r.valueRow = c.valueRow;
        r.enterText = c.enterText;
        r.uncheckedText = c.uncheckedText;
        r.checkedText = c.checkedText;
        r.attribute = c.attribute;
        r.style = c.style;
        r.chained = c.chained;
        r.width = c.width;
        CreateOverlayControl(r);
    }
}

void CLocalEditView::ReplacePictures(const QList<ScreenMapPicture>& list)
{
    screenPictures().SetBackground(true, settings().options().backgroundFile, screenPictures().GetBackgroundMode());
    for (const ScreenMapPicture& p : list)
        screenPictures().ShowPicture(p.file, p.rect.left, p.rect.top, p.rect.right, p.rect.bottom, p.coversDisplay ? 1 : 0,
                    p.transparent ? std::optional<ColorRef>(*p.transparent) : std::nullopt);
    update();
}

int CLocalEditView::PictureAt(QPoint cell) const
{
    const QList<ScreenPictures::PictureSpot>& list = screenPictures().pictures();
    // Searches from the end, so where pictures overlap the one later in the list is found.
    for (qsizetype i = list.size() - 1; i >= 0; --i)
        if (list[i].rect.contains(cell.x(), cell.y()))
            return int(i);
    return -1;
}

int CLocalEditView::PictureOfSelection() const
{
    if (!m_selection)
        return -1;
    // An exact match of the rectangle comes first. With overlapping pictures, the top left cell
    // alone could point to a different picture than the one that was clicked.
    const QList<ScreenPictures::PictureSpot>& list = screenPictures().pictures();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].rect == *m_selection)
            return int(i);
    return PictureAt({m_selection->left, m_selection->top});
}

// A valid index replaces or removes that picture; any other index adds one, which takes the
// selection's rectangle instead of its own. The undo state is saved before DropSelection, so
// undoing a removal brings the selection back too.
void CLocalEditView::ApplyPicture(int index, const ScreenMapPicture& picture, bool remove)
{
    if (!m_selection || !SaveUndoState())
        return;
    QList<ScreenMapPicture> list = ViewData().pictures;
    if (remove) {
        if (index >= 0 && index < list.size())
            list.removeAt(index);
        DropSelection();
    } else if (index >= 0 && index < list.size()) {
        list[index] = picture;
    } else {
        ScreenMapPicture added = picture;
        added.rect = *m_selection;
        list.append(added);
    }
    ReplacePictures(list);
}

// Saves no undo state itself, because the mouse press that began the drag has done so. A copy goes
// to the end of the list, which PictureAt searches first.
void CLocalEditView::MoveSelectedPicture(CellRect destination, bool copy)
{
    const int index = PictureOfSelection();
    if (index < 0)
        return;
    QList<ScreenMapPicture> list = ViewData().pictures;
    ScreenMapPicture moved = list[index];
    moved.rect = destination;
    if (copy)
        list.append(moved);
    else
        list[index] = moved;
    ReplacePictures(list);
    m_selection = destination;
}

// Unlike PictureAt, the first match wins where controls overlap.
int CLocalEditView::ControlAt(QPoint cell) const
{
    OverlayControls& controls = const_cast<CLocalEditView*>(this)->overlays();
    for (int i = 0; i < controls.count(); ++i)
        if (controls.at(i).rect.contains(cell.x(), cell.y()))
            return i;
    return -1;
}

// ---- undo and redo ----

std::unique_ptr<CLocalEditView::Snapshot> CLocalEditView::TakeSnapshot() const
{
    auto s = std::make_unique<Snapshot>();
    // This document has no path and no viewData; it only stores a screen and is never saved to a
    // file.
    s->doc = std::make_unique<CLocalEditDoc>();
    s->doc->CopyScreenFrom(m_doc);
    s->view = ViewData();
    s->selection = m_selection;
    s->selectedControl = m_selectedControl;
    return s;
}

void CLocalEditView::RestoreSnapshot(const Snapshot& s)
{
    m_doc.CopyScreenFrom(*s.doc);
    ReplaceControls(s.view.controls);
    ReplacePictures(s.view.pictures);
    painter().ClearFormatRects({});
    for (const ScreenMapFormatRect& f : s.view.formatRects)
        painter().AddFormatRect(f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, f.value);
    // The selection comes after the controls have been rebuilt, since the saved index refers to
    // the restored list.
    m_selection = s.selection;
    m_selectedControl = s.selectedControl;
    // The largest possible area is repainted because the snapshot's controls and pictures can lie
    // anywhere, not only where cells differ.
    RepaintCells({0, 0, ScreenModel::MaxCols, ScreenModel::MaxRows});
}

// Must run before the edit it protects, and the edit must be given up when it returns false. There
// is one step of undo: each call replaces the last one and discards the redo state, which would no
// longer fit the changed screen.
bool CLocalEditView::SaveUndoState()
{
    try {
        // m_undo is assigned only once the snapshot is complete, so a failed allocation leaves the
        // previous undo state in place.
        m_undo = TakeSnapshot();
    } catch (const std::bad_alloc&) {
        MessageBox::show(QStringLiteral("memory allocation failure"));
        return false;
    }
    m_redo.reset();
    UpdateActions();
    return true;
}

void CLocalEditView::OnUndo()
{
    if (!m_undo)
        return;
    // The present state is saved before it is overwritten, and that is what redo returns to.
    // m_undo is then cleared, so a second undo in a row does nothing.
    m_redo = TakeSnapshot();
    RestoreSnapshot(*m_undo);
    m_undo.reset();
    UpdateActions();
}

void CLocalEditView::OnRedo()
{
    if (!m_redo)
        return;
    m_undo = TakeSnapshot();
    RestoreSnapshot(*m_redo);
    m_redo.reset();
    UpdateActions();
}

// ---- commands ----

void CLocalEditView::OnGridDots(int id)
{
    // Grid and dots exclude each other: choosing the active one switches it off (0), choosing the
    // other replaces it.
    m_gridMode = m_gridMode == id ? 0 : id;
    UpdateActions();
    update();
}

void CLocalEditView::OnDrawTool(int id)
{
    // Choosing the brush a second time asks for its attribute, so the old tool has to be checked
    // before m_tool is set.
    if (id == Brush && m_tool == Brush)
        emit brushAttributeRequested();
    m_tool = id;
    m_boxChar = ' ';
    for (const ToolInfo& t : Tools)
        if (t.id == id && id <= LastLineTool)
            m_boxChar = t.boxChar;
    UpdateActions();
}

void CLocalEditView::OnHighlightImages()
{
    m_highlightImages = !m_highlightImages;
    UpdateActions();
    update();
}

// Choosing the command again ends the mode. The selection is set aside before DropSelection clears
// it, because the mode uses m_selection to show the control last numbered.
void CLocalEditView::OnTabOrder()
{
    if (m_tabOrderMode) {
        EndTabOrder();
        return;
    }
    m_tabOrderMode = true;
    m_savedSelection = m_selection;
    DropSelection();
    m_nextTabIndex = 0;
    UpdateActions();
    update();
}

void CLocalEditView::EndTabOrder()
{
    m_tabOrderMode = false;
    // The controls may have changed places, so an old index could mean another control. The
    // restored selection is therefore a plain area.
    m_selectedControl = -1;
    m_selection = m_savedSelection;
    m_savedSelection.reset();
    UpdateActions();
    update();
}

// Each click gives the clicked control the next number by swapping it with the one that holds it.
// With A, B, C and next 0, a click on C gives C, B, A and next 1; B is then already in place, and
// a click on A finishes. A click beside the controls is ignored.
void CLocalEditView::OnTabOrderClick(QPoint cell, bool ctrl)
{
    const int index = ControlAt(cell);
    if (index < 0)
        return;
    if (ctrl) {
        // Ctrl changes no order; numbering goes on after the clicked control. Ctrl on the second
        // of three makes the third next, and Ctrl on the last one ends the mode below.
        m_nextTabIndex = index + 1;
    } else {
        QList<ScreenMapControl> controls = ViewData().controls;
        if (m_nextTabIndex < controls.size() && index != m_nextTabIndex) {
            controls.swapItemsAt(index, m_nextTabIndex);
            ReplaceControls(controls);
        }
        // After the swap the clicked control stands at m_nextTabIndex, so its rectangle is found
        // there. The limit keeps the index valid when the counter is past the end or fewer
        // controls were rebuilt.
        m_selection = overlays().at(std::min(m_nextTabIndex, overlays().count() - 1)).rect;
        ++m_nextTabIndex;
    }
    update();
    if (m_nextTabIndex >= overlays().count())
        EndTabOrder();
}

// ---- editing ----

void CLocalEditView::RepaintCells(const CellRect& rect)
{
    // Right and bottom are exclusive. The loop is clamped to the model, so callers can pass a
    // margin such as left - 1 at column 0 without checking the edge.
    const CellRect r = rect.normalized();
    for (int row = std::max(r.top, 0); row < std::min(r.bottom, int(ScreenModel::MaxRows)); ++row)
        for (int col = std::max(r.left, 0); col < std::min(r.right, int(ScreenModel::MaxCols)); ++col)
            m_doc.screen.markChanged(col, row);
    RepaintChanged();
    update();
}

// Repaints one column more on either side than it fills. Callers pass -1 for whichever of
// attribute and character is to stay as it is.
void CLocalEditView::FillArea(int left, int top, int right, int bottom, int attribute, int character)
{
    ScreenEdits::FillArea(m_doc.screen, {left, top, right, bottom}, attribute, character);
    RepaintCells({left - 1, top, right + 1, bottom});
}

void CLocalEditView::SelectCells(CellRect rect)
{
    const CellRect r = rect.normalized();
    // Also resets m_selectedControl, so a caller that selects a control must set the index after
    // this call. A rectangle smaller than one cell just leaves nothing selected.
    DropSelection();
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    m_selection = r;
    update();
}

void CLocalEditView::DropSelection()
{
    if (m_selection)
        RepaintCells(*m_selection);
    m_selection.reset();
    m_selectedControl = -1;
    update();
}

// Moves the cells with MoveBlock and then the controls, which are the view's and not part of the
// screen. Only the top left corner of destination counts; the target always has the source's size.
// The undo state was saved at the mouse press.
void CLocalEditView::MoveSelection(CellRect destination, bool copy)
{
    if (!m_selection)
        return;
    const CellRect source = *m_selection;
    const int dx = destination.left - source.left;
    const int dy = destination.top - source.top;
    const CellRect target = Offset(source, dx, dy);
    ScreenEdits::MoveBlock(m_doc, source, target, copy);
    QList<ScreenMapControl> controls = ViewData().controls;
    // Copies are appended to the same list, so the count is fixed beforehand; otherwise the loop
    // would reach the copies and could copy them again.
    const qsizetype existing = controls.size();
    for (qsizetype i = 0; i < existing; ++i) {
        ScreenMapControl& c = controls[i];
        // A control belongs to the block when its centre does. One over columns 10 to 20 moves if
        // column 15 is selected, even if its ends stick out.
        if (!source.contains((c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2))
            continue;
        ScreenMapControl moved = c;
        moved.rect = Offset(c.rect, dx, dy);
        // The cursor cell moves along, so the control is still active at the same place relative
        // to the block.
        moved.valueColumn += dx;
        moved.valueRow += dy;
        if (copy)
            controls.append(moved);
        else
            c = moved;
    }
    ReplaceControls(controls);
    RepaintCells(source);
    RepaintCells(target);
    m_selection = target;
}

void CLocalEditView::MoveSelectedControl(CellRect destination, bool copy)
{
    if (m_selectedControl < 0 || m_selectedControl >= overlays().count())
        return;
    QList<ScreenMapControl> controls = ViewData().controls;
    ScreenMapControl& c = controls[m_selectedControl];
    // Rectangle, character and attribute are taken before anything is written. The top left cell
    // stands for the whole control and fills its new place.
    const CellRect old = c.rect;
    const unsigned char ch = m_doc.screen.charAt(old.left, old.top);
    const unsigned char attr = m_doc.screen.attrAt(old.left, old.top);
    ScreenMapControl moved = c;
    moved.rect = destination;
    if (copy) {
        controls.append(moved);
        // The copy becomes the selected control, so a further drag moves the copy and not the
        // original.
        m_selectedControl = int(controls.size() - 1);
    } else {
        c = moved;
        // The old place is blanked before the new one is filled. When they overlap, the other
        // order would erase part of the moved control's cells.
        ScreenEdits::FillArea(m_doc.screen, old, ScreenEdits::NormalAttribute, ' ');
    }
    ScreenEdits::FillArea(m_doc.screen, destination, attr, ch);
    ReplaceControls(controls);
    RepaintCells(old);
    RepaintCells(destination);
    m_selection = destination;
}

void CLocalEditView::DeleteSelection()
{
    if (!m_selection || !SaveUndoState())
        return;
    const CellRect r = *m_selection;
    ScreenEdits::FillArea(m_doc.screen, r, ScreenEdits::NormalAttribute, ' ');
    m_doc.hotSpots.RemoveInRect(r);
    overlays().RemoveControlsInRect(r);
    // Removing controls shifts the indices of those after them, so the selection and its control
    // index are given up here.
    DropSelection();
    m_doc.terminal().AddTextSizeZone(r, 1);
    RepaintCells({r.left - 1, r.top, r.right + 1, r.bottom});
}

// Paints from the last cell to this one when both share a row or column, so a fast drag leaves no
// gaps: from (5, 3) to (9, 3) it covers columns 5 to 9. After a diagonal jump only the new cell is
// painted.
void CLocalEditView::PaintRun(QPoint cell)
{
    CellRect run{cell.x(), cell.y(), cell.x() + 1, cell.y() + 1};
    if (cell.x() == m_lastCell.x())
        run = {cell.x(), std::min(cell.y(), m_lastCell.y()), cell.x() + 1,
               std::max(cell.y(), m_lastCell.y()) + 1};
    else if (cell.y() == m_lastCell.y())
        run = {std::min(cell.x(), m_lastCell.x()), cell.y(), std::max(cell.x(), m_lastCell.x()) + 1,
               cell.y() + 1};
    // The cells first return to their state before the stroke, so crossing a cell twice in one
    // drag starts from the same content as crossing it once.
    if (m_undo) {
        const ScreenModel& before = m_undo->doc->screen;
        for (int row = run.top; row < run.bottom; ++row)
            for (int col = run.left; col < run.right; ++col) {
                const int i = ScreenModel::index(col, row);
                m_doc.screen.screenChars[i] = before.screenChars[i];
                m_doc.screen.screenAttrs[i] = before.screenAttrs[i];
            }
    }
    // The brush changes only attributes and a line piece only characters, so one can be laid over
    // the other.
    if (m_tool == Brush)
        FillArea(run.left, run.top, run.right, run.bottom, m_brushAttribute, -1);
    else
        FillArea(run.left, run.top, run.right, run.bottom, -1, m_boxChar);
    m_lastCell = cell;
}

// ---- area properties ----

namespace {

using EditorAttributes::AreaProperties;

// Reverses the choice of type and style in ApplyAreaProperties. A radio button is a check box
// whose style has both bits of 9, and both edit types come back as an edit control.
int KindOf(const ScreenMapControl& c)
{
    switch (c.type) {
    case OverlayControl::CheckBox:
        return (c.style & 9) == 9 ? EditorAttributes::RadioButton : EditorAttributes::CheckBox;
    case OverlayControl::ComboBox: return EditorAttributes::ComboBox;
    case OverlayControl::ListBox: return EditorAttributes::ListBox;
    case OverlayControl::Browser: return EditorAttributes::Browser;
    default: return EditorAttributes::EditControl;
    }
}

void SplitCR(const QByteArray& text, AreaProperties& a)
{
    // Takes off one trailing CR only: "A\r" becomes "A" with the check set. ApplyAreaProperties
    // adds it again.
    a.sendCR = text.endsWith('\r');
    a.send = a.sendCR ? text.chopped(1) : text;
}

} // namespace

// Reads the selection in layers: first the cell's attribute and format, then a hot spot, then the
// selected control. A later layer overwrites what an earlier one gave, and without a selection the
// defaults are returned.
AreaProperties CLocalEditView::AreaPropertiesOfSelection() const
{
    AreaProperties a;
    if (!m_selection)
        return a;
    const ScreenModel& s = m_doc.screen;
    int col = m_selection->left;
    const int row = m_selection->top;
    // When the area starts with an attribute cell, the values are read from the cell to its right,
    // except at the last column.
    if (s.isAttributeCell(col, row) && col + 1 < s.screenCols)
        ++col;
    // A byte that no choice makes shows as Normal, so accepting the dialog stores Normal for it.
    a.attribute = EditorAttributes::ChoiceOf(s.attrAt(col, row)).value_or(EditorAttributes::Choice{});
    const int format = s.formats[ScreenModel::index(col, row)].format;
    a.textSize = s.getTextSize(col, row);
    a.fontBits = format & 0xF0;
    if (const CFormatRect* f = painter().formatRects().At(m_selection->left, row)) {
        a.proportional = true;
        a.alignment = f->value;
    }
    // The code alone is enough to show a button, even when no hot spot is recorded at this place.
    if (a.attribute.hotSpot)
        a.kind = EditorAttributes::Button;
    if (const HotSpot* h = m_doc.hotSpots.RectAt(m_selection->left, row)) {
        a.kind = EditorAttributes::Button;
        SplitCR(h->command, a);
        a.cursorColumn = h->idColumn + 1;
        a.cursorRow = h->idRow + 1;
        a.url = h->picture;
    }
    const QList<ScreenMapControl> controls = ViewData().controls;
    if (m_selectedControl >= 0 && m_selectedControl < controls.size()) {
        const ScreenMapControl& c = controls[m_selectedControl];
        a.kind = KindOf(c);
        a.attribute = EditorAttributes::ChoiceOf(c.attribute).value_or(EditorAttributes::Choice{});
        a.cursorColumn = c.valueColumn + 1;
        a.cursorRow = c.valueRow + 1;
        if (a.kind == EditorAttributes::Browser)
            a.url = c.enterText;
        else
            SplitCR(c.enterText, a);
        a.cleared = c.uncheckedText;
        // The control separates its items by line feeds, the dialog's single line by '|'.
        // ApplyAreaProperties turns them back.
        a.checked = QByteArray(c.checkedText).replace('\n', '|');
        a.chained = c.chained;
        a.fieldWidth = c.width;
        a.rapidUpdate = c.type == OverlayControl::ReportingEdit;
        // Bit 2 tells right-justified from several rows: EditStyle gives 6 for the first, which
        // has the bit, and 4 for the second, which does not. Both together are 10, and the bit is
        // still there.
        a.rightJustified = (c.type == OverlayControl::Edit || c.type == OverlayControl::ReportingEdit)
            && (c.style & 2);
        a.password = c.style & 0x20;
        // A list box keeps its first value as a number in enterText; text that is not a number
        // gives 0.
        if (c.type == OverlayControl::ListBox)
            a.firstSeq = c.enterText.toInt();
    }
    return a;
}

// Writes back what AreaPropertiesOfSelection reads: the format rectangle, text size and attribute
// for any kind, then the hot spot or control. Nothing happens without a selection or when the undo
// state cannot be saved.
void CLocalEditView::ApplyAreaProperties(const AreaProperties& a)
{
    if (!m_selection || !SaveUndoState())
        return;
    const CellRect r = *m_selection;
    const unsigned char code = EditorAttributes::Code(a.attribute);
    // The old format rectangles are cleared even when the new area is not proportional, since
    // unchecking the box has to remove them.
    painter().ClearFormatRects(r);
    if (a.proportional)
        painter().AddFormatRect(r.left, r.top, r.right, r.bottom, a.alignment);
    m_doc.terminal().AddTextSizeZone(r, EditorAttributes::FormatWord(a));
    ScreenEdits::FillArea(m_doc.screen, r, code, -1);
    const QByteArray send = a.send + (a.sendCR ? "\r" : "");
    if (a.kind == EditorAttributes::Button) {
        // The old hot spot is removed first, so that repeated changes do not pile up entries over
        // the same cells.
        m_doc.hotSpots.RemoveInRect(r);
        m_doc.hotSpots.AddHotSpot(r.left, r.top, r.right, r.bottom, a.cursorColumn - 1,
                                  a.cursorRow - 1, send, {}, 1, a.url);
    } else if (a.kind == EditorAttributes::NotAControl) {
        overlays().RemoveControlsInRect(r);
    } else {
        OverlayControls::Request c;
        c.rect = r;
        c.valueColumn = a.cursorColumn - 1;
        c.valueRow = a.cursorRow - 1;
        c.enterText = a.kind == EditorAttributes::Browser ? a.url : send;
        c.uncheckedText = a.cleared;
        c.checkedText = QByteArray(a.checked).replace('|', '\n');
        c.attribute = code;
        c.chained = a.chained;
        c.width = a.fieldWidth;
        switch (a.kind) {
        case EditorAttributes::CheckBox: c.type = OverlayControl::CheckBox; break;
        case EditorAttributes::RadioButton:
            c.type = OverlayControl::CheckBox;
            c.style = 9;
            break;
        case EditorAttributes::ComboBox: c.type = OverlayControl::ComboBox; break;
        case EditorAttributes::ListBox:
            c.type = OverlayControl::ListBox;
            // Replaces the send text set above, because a list box uses this field for its first
            // value.
            c.enterText = QByteArray::number(a.firstSeq);
            break;
        case EditorAttributes::Browser: c.type = OverlayControl::Browser; break;
        default:
            c.type = a.rapidUpdate ? OverlayControl::ReportingEdit : OverlayControl::Edit;
            // The height decides between a one-line and a multi-line field: rows 4 to 7 with
            // bottom exclusive are three rows, so 4 is added unless it is a password field.
            c.style = EditorAttributes::EditStyle(a, r.bottom - r.top);
            break;
        }
        // The selection now refers to the new control, so a drag moves it as one; a negative
        // index, when none was created, means no control.
        m_selectedControl = CreateOverlayControl(c);
    }
    RepaintCells({r.left - 1, r.top, r.right + 1, r.bottom});
}

bool CLocalEditView::SelectionHasCursorCell() const
{
    return m_selection
        && (m_selectedControl >= 0 || m_doc.hotSpots.RectAt(m_selection->left, m_selection->top));
}

// Carries a changed cursor cell over to others that used the old one. Scope 0 changes nothing, 2
// changes hot spots and controls alike, and any other value stays with the same kind: hot spots
// only, or controls of the given type. It saves no undo state; the one of ApplyAreaProperties,
// called just before, covers it.
void CLocalEditView::MassUpdateCursorCells(int scope, bool hotSpot, int type, QPoint oldCell,
                                           QPoint newCell)
{
    if (scope == 0)
        return;
    if (hotSpot || scope == 2)
        m_doc.hotSpots.ReplaceIds(oldCell.x(), oldCell.y(), newCell.x(), newCell.y());
    if (hotSpot && scope != 2)
        return;
    QList<ScreenMapControl> controls = ViewData().controls;
    for (ScreenMapControl& c : controls)
        if ((scope == 2 || c.type == type) && c.valueColumn == oldCell.x() && c.valueRow == oldCell.y()) {
            c.valueColumn = newCell.x();
            c.valueRow = newCell.y();
        }
    ReplaceControls(controls);
}

// ---- input ----

QPoint CLocalEditView::CellAt(const QPointF& position) const
{
    // A drag can leave the screen area, so the cell is clamped: a position right of an 80-column
    // screen counts as column 79.
    int col = 0, row = 0;
    cellGeometry().PixelToCell(int(position.x()), int(position.y()), col, row);
    col = std::clamp(col, 0, m_doc.screen.screenCols - 1);
    row = std::clamp(row, 0, m_doc.screen.screenRows - 1);
    return {col, row};
}

void CLocalEditView::keyPressEvent(QKeyEvent* event)
{
    // Delete clears the selected area only while there is one; otherwise the key goes to the base
    // class like the rest.
    if (event->key() == Qt::Key_Delete && m_selection) {
        DeleteSelection();
        return;
    }
    CHalvaneView::keyPressEvent(event);
}

// The checks run in order of priority: a right click on the selection, tab order, painting, then
// leaving or dragging the selection, and finally picking a picture or control. A rubber band
// starts only when none of these applies.
void CLocalEditView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint cell = CellAt(event->position());
    if (event->button() == Qt::RightButton && !m_tabOrderMode && m_selection
        && m_selection->contains(cell.x(), cell.y())) {
        if (m_selectedControl >= 0 || m_tool == Select)
            emit areaPropertiesRequested();
        else if (m_tool == Bitmap)
            emit pictureDialogRequested();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    m_dragStart = m_dragNow = cell;
    if (m_tabOrderMode) {
        OnTabOrderClick(cell, ctrl);
        return;
    }
    if (IsPaintTool(m_tool)) {
        // PaintRun restores cells from this snapshot, so it has to be taken before the first cell
        // is painted. The whole stroke is then undone in one step.
        if (!SaveUndoState())
            return;
        DropSelection();
        // Makes the first run exactly one cell, since start and end are the same.
        m_lastCell = cell;
        m_drag = Drag::Paint;
        PaintRun(cell);
        return;
    }
    const bool inside = m_selection && m_selection->contains(cell.x(), cell.y());
    // A click outside only drops the selection and places the cursor. A new selection needs
    // another press, as no drag begins here.
    if (m_selection && !inside) {
        DropSelection();
        m_doc.terminal().SetCursorPos(cell.x(), cell.y());
        m_doc.StepToGlyph(CLocalEditDoc::Right);
        RepaintCells({cell.x(), cell.y(), cell.x() + 1, cell.y() + 1});
        return;
    }
    if (inside) {
        // The snapshot is taken at the press because the move functions called on release save
        // none. When it fails, no drag starts.
        if (SaveUndoState())
            m_drag = m_selectedControl >= 0 ? Drag::MoveControl : Drag::MoveBlock;
        return;
    }
    // Pictures can be picked only with the Bitmap tool, and there they come before a control at
    // the same cell.
    if (m_tool == Bitmap) {
        if (const int picture = PictureAt(cell); picture >= 0) {
            SelectCells(screenPictures().pictures()[picture].rect);
            return;
        }
    }
    if (const int control = ControlAt(cell); control >= 0) {
        SelectCells(overlays().at(control).rect);
        // Set after SelectCells, which resets the index to -1.
        m_selectedControl = control;
        return;
    }
    m_drag = Drag::RubberBand;
}

void CLocalEditView::UpdateCursorShape(QPoint cell)
{
    if (m_selection && m_selection->contains(cell.x(), cell.y()))
        setCursor(Qt::SizeAllCursor);
    else if (m_tool == Brush)
        setCursor(Qt::CrossCursor);
    else if (IsPaintTool(m_tool))
        setCursor(Qt::UpArrowCursor);
    else
        unsetCursor();
}

void CLocalEditView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint cell = CellAt(event->position());
    UpdateCursorShape(cell);
    if (!(event->buttons() & Qt::LeftButton) || m_drag == Drag::None)
        return;
    // Moves within one cell are skipped, so painting and redrawing happen once for each cell
    // reached.
    if (cell == m_dragNow)
        return;
    m_dragNow = cell;
    // Painting takes effect during the drag. The other drags only redraw their outline here and
    // change the screen on release.
    if (m_drag == Drag::Paint)
        PaintRun(cell);
    update();
}

void CLocalEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The drag ends before its action runs, so repaints started by the action no longer draw the
    // outline of a drag.
    const Drag drag = std::exchange(m_drag, Drag::None);
    // Ctrl is read at the release, not at the press, so the user can still decide between moving
    // and copying during the drag.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const QPoint offset = m_dragNow - m_dragStart;
    switch (drag) {
    case Drag::Paint:
        m_lastCell = {-1, -1};
        break;
    case Drag::RubberBand:
        // A press and release in the same cell is a plain click and places the cursor on the
        // nearest character cell to the right.
        if (offset.isNull()) {
            m_doc.terminal().SetCursorPos(m_dragStart.x(), m_dragStart.y());
            m_doc.StepToGlyph(CLocalEditDoc::Right);
            RepaintCells({m_dragStart.x(), m_dragStart.y(), m_dragStart.x() + 1, m_dragStart.y() + 1});
        } else {
            // The corners are sorted and the far edges get 1 added, as they are exclusive. A drag
            // from (5, 2) up to (3, 4) selects columns 3 to 5 and rows 2 to 4.
            SelectCells({std::min(m_dragStart.x(), m_dragNow.x()), std::min(m_dragStart.y(), m_dragNow.y()),
                         std::max(m_dragStart.x(), m_dragNow.x()) + 1,
                         std::max(m_dragStart.y(), m_dragNow.y()) + 1});
        }
        break;
    case Drag::MoveBlock:
        if (offset.isNull())
            break;
        // With the Bitmap tool only the picture moves; the cells and controls beneath it stay.
        if (m_tool == Bitmap)
            MoveSelectedPicture(Offset(*m_selection, offset.x(), offset.y()), ctrl);
        else
            MoveSelection(Offset(*m_selection, offset.x(), offset.y()), ctrl);
        break;
    case Drag::MoveControl:
        if (!offset.isNull())
            MoveSelectedControl(Offset(*m_selection, offset.x(), offset.y()), ctrl);
        break;
    case Drag::None:
        break;
    }
    update();
}

// Selects the connected area chosen by SameAttributeArea. It works with the Select tool only, and
// a double click inside a selection keeps that selection.
void CLocalEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_tabOrderMode || m_tool != Select)
        return;
    const QPoint cell = CellAt(event->position());
    if (m_selection && m_selection->contains(cell.x(), cell.y()))
        return;
    SelectCells(ScreenEdits::SameAttributeArea(m_doc.screen, cell.x(), cell.y()));
}

// ---- painting ----

void CLocalEditView::paintEvent(QPaintEvent* event)
{
    // The base class paints first so that the editor's marks lie on top. The painter is opened
    // afterwards, because Qt allows only one active painter on a widget at a time.
    CHalvaneView::paintEvent(event);
    QPainter p(this);
    const ScreenModel& s = m_doc.screen;
    if (m_highlightImages)
        for (const ScreenPictures::PictureSpot& picture : screenPictures().pictures())
            p.fillRect(cellGeometry().CellRectToPixels(picture.rect), QBrush(Qt::black, Qt::DiagCrossPattern));
    if (m_gridMode) {
        p.setPen(GridColor);
        const QPoint origin = cellGeometry().CellToPixel(0, 0);
        const QPoint end = cellGeometry().CellToPixel(s.screenCols, s.screenRows);
        if (m_gridMode == ShowDots) {
            // The loops include the end value because n columns have n + 1 edges: 80 columns need
            // 81 lines.
            for (int col = 0; col <= s.screenCols; ++col)
                for (int row = 0; row <= s.screenRows; ++row)
                    p.drawPoint(cellGeometry().CellToPixel(col, row));
        } else {
            for (int col = 0; col <= s.screenCols; ++col) {
                const int x = cellGeometry().CellToPixel(col, 0).x();
                p.drawLine(x, origin.y(), x, end.y());
            }
            for (int row = 0; row <= s.screenRows; ++row) {
                const int y = cellGeometry().CellToPixel(0, row).y();
                p.drawLine(origin.x(), y, end.x(), y);
            }
        }
    }
    if (m_tabOrderMode) {
        OverlayControls& controls = overlays();
        for (int i = 0; i < controls.count(); ++i) {
            const CellRect r = controls.at(i).rect;
            const QRect label(cellGeometry().CellToPixel(r.left, r.top) - QPoint(4, 3),
                              QSize(3 * cellGeometry().cellWidth, cellGeometry().cellHeight));
            p.fillRect(label, FromColorRef(TabLabelBackground));
            p.setPen(Qt::white);
            // The number is the control's place in the list plus 1, so a swap in OnTabOrderClick
            // shows at the next repaint.
            p.drawText(label, Qt::AlignCenter, QString::number(i + 1));
        }
    }
    // During a drag the outline shows what the release would give: the area being drawn, or the
    // selection shifted by the distance so far. The stored selection itself is not changed.
    std::optional<CellRect> shown = m_selection;
    if (m_drag == Drag::RubberBand && m_dragNow != m_dragStart)
        shown = CellRect{std::min(m_dragStart.x(), m_dragNow.x()), std::min(m_dragStart.y(), m_dragNow.y()),
                         std::max(m_dragStart.x(), m_dragNow.x()) + 1,
                         std::max(m_dragStart.y(), m_dragNow.y()) + 1};
    else if ((m_drag == Drag::MoveBlock || m_drag == Drag::MoveControl) && m_selection)
        shown = Offset(*m_selection, m_dragNow.x() - m_dragStart.x(), m_dragNow.y() - m_dragStart.y());
    if (shown) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom lines just outside the rectangle, so it is
        // made one pixel smaller to stay within the cells.
        p.drawRect(cellGeometry().CellRectToPixels(*shown).adjusted(0, 0, -1, -1));
    }
}
