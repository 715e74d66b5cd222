/*
 * Turns mouse presses, moves and releases into selection changes, moves, resizes, new objects and
 * copies, and runs the commands that work on the selection. Press chooses a kind of drag and
 * starts the tracker; Release ends it and tells from m_creating, m_copies, m_tracked and m_band,
 * in that order, what the drag was for. The selection holds bare pointers to objects the document
 * owns, so it must not outlive them. Commands record their undo step before they change the map's
 * objects.
 */
#include "EditController.h"

#include "Arrange.h"
#include "EditDocument.h"
#include "HandleGeometry.h"
#include "LvRect.h"
#include "MessageBox.h"
#include "ObjectCopy.h"
#include "UndoStack.h"

#include <algorithm>

EditController::EditController(EditDocument& document, UndoStack& undo)
    : m_document(document), m_undo(undo)
{
}

EditController::~EditController() = default;

bool EditController::IsSelected(const CLvObject* object) const
{
    return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

void EditController::Select(CLvObject* object, bool on)
{
    // Erasing first keeps an object from being listed twice, and selecting it again moves it to
    // the end: with A, B, C selected, Select(A, true) leaves B, C, A, and A is now dominant.
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), object),
                      m_selection.end());
    if (on)
        m_selection.push_back(object);
}

CLvObject* EditController::HitTestObject(QPoint point, bool selectedOnly) const
{
    CLvObject* best = nullptr;
    int bestDistance = kHitTolerance + 1;
    auto consider = [&](CLvObject* object) {
        if (!object->IsVisible() || !object->GetPageVisible())
            return;
        const int d = object->HitTest(point.x(), point.y());
        // Accepting an equal distance lets the later object win: at distances 3, 2, 2 the third is
        // taken. A negative distance counts as no hit.
        if (d >= 0 && d <= kHitTolerance && d <= bestDistance) {
            bestDistance = d;
            best = object;
        }
    };
    if (selectedOnly) {
        // Walked in selection order, so the dominant object wins a tie.
        for (CLvObject* object : m_selection)
            consider(object);
    } else {
        for (const auto& object : m_document.Objects())
            consider(object.get());
    }
    return best;
}

int EditController::HitTestSelectionHandle(CLvObject* object, QPoint point) const
{
    if (!IsSelected(object))
        return -1;
    const SelectionHandles handles = HandlesOf(*object);
    const int hit = HitTestHandleSquares(handles.squares, point.x(), point.y());
    // a line is dragged from anywhere along it, as by its middle handle
    if (hit < 0 && handles.moveHandle != kMoveHandle) {
        const int d = object->HitTest(point.x(), point.y());
        if (d >= 0 && d <= kHitTolerance)
            return handles.moveHandle;
    }
    return hit;
}

bool EditController::SetTool(int id)
{
    if (!IsToolEnabled(id))
        return false;
    m_tool = id;
    return true;
}

int EditController::CursorAt(QPoint point, bool ctrl) const
{
    if (m_tool != kGrabberTool)
        return 0;
    // Selected objects are asked first, so that one lying under another object still shows its
    // handle cursors; Press gives them the same precedence.
    CLvObject* object = HitTestObject(point, true);
    if (!object)
        object = HitTestObject(point, false);
    if (!object)
        return 0;
    if (!IsSelected(object))
        return ctrl ? kCopyCursor : kObjectCursor;
    return HandleCursorOf(*object, HitTestSelectionHandle(object, point));
}

bool EditController::UpdateHover(CLvObject* hovered)
{
    bool changed = false;
    for (const auto& object : m_document.Objects()) {
        // A null hovered matches no object and so switches the hover off everywhere.
        const int over = object.get() == hovered ? 1 : 0;
        if (object->mouseOverState != over) {
            object->UpdateMouseOver(over);
            changed = true;
        }
    }
    return changed;
}

void EditController::Press(QPoint point, bool shift, bool ctrl)
{
    m_pressPoint = point;
    m_shift = shift;
    m_ctrl = ctrl;
    if (m_tool != kGrabberTool) {
        StartCreating(point);
        return;
    }
    // A selected object's handle (the body counts) under the point.
    CLvObject* grabbed = nullptr;
    int handle = -1;
    // Runs backwards so that the dominant object is asked first. The loop stops at the first hit,
    // which leaves handle belonging to grabbed.
    for (auto it = m_selection.rbegin(); it != m_selection.rend() && !grabbed; ++it) {
        handle = HitTestSelectionHandle(*it, point);
        if (handle >= 0)
            grabbed = *it;
    }
    if (grabbed && !ctrl) {
        // Recorded before the tracker can touch any rectangle. Whether the drag moves or resizes
        // is known only at its end, when Release may rename the step.
        m_undo.RecordUndo(QStringLiteral("resize"));
        m_tracked = grabbed;
        m_trackedStart = grabbed->rect;
        // The group stays empty for a single object; with more, it holds the whole selection, the
        // grabbed object included.
        std::vector<CLvObject*> group;
        if (m_selection.size() > 1)
            group = m_selection;
        m_tracker.emplace(*grabbed, handle, point, m_snapper, std::move(group));
        return;
    }
    if (grabbed) {
        StartCopying(grabbed, handle, point);
        return;
    }
    // The band is an object of its own that never enters the document, so the tracker can stretch
    // it just as it does a newly created one.
    m_band = std::make_unique<CLvRect>();
    m_tracked = nullptr;
    m_tracker.emplace(StartRubberBand(*m_band, point, m_snapper));
}

void EditController::StartCreating(QPoint point)
{
    m_creating = CreateToolObject(m_tool);
    // The grabber returns as soon as the press is handled, even if the drag turns out too short to
    // add anything.
    m_tool = kGrabberTool;
    // Without an object no tracker starts, and the matching Release returns false at once.
    if (m_creating)
        m_tracker.emplace(StartRubberBand(*m_creating, point, m_snapper));
}

void EditController::StartCopying(CLvObject* grabbed, int handle, QPoint point)
{
    m_copies.clear();
    CLvObject* pressed = nullptr;
    for (CLvObject* object : m_selection) {
        std::unique_ptr<CLvObject> copy = CloneObject(*object);
        // An object that can't be cloned is left out of the drag.
        if (!copy)
            continue;
        copy->description.clear();
        // Taken before the move below; moving the unique_ptr leaves the copy itself at the same
        // address.
        if (object == grabbed)
            pressed = copy.get();
        m_copies.push_back(std::move(copy));
    }
    // The tracker needs the copy of the grabbed object; without it the drag is dropped and Release
    // has nothing to do.
    if (!pressed) {
        m_copies.clear();
        return;
    }
    // The group names the copies, not the selection, so the originals stay where they are during
    // the drag.
    std::vector<CLvObject*> group;
    if (m_copies.size() > 1)
        for (const auto& copy : m_copies)
            group.push_back(copy.get());
    m_tracker.emplace(*pressed, handle, point, m_snapper, std::move(group));
}

bool EditController::AddCreated()
{
    // AddObject takes over the pointer, so the object is reached through this one afterwards.
    CLvObject* created = m_creating.get();
    const MapViewPart& view = m_document.Header().view;
    GiveDesignResolution(*created, QSize(view.designWidth, view.designHeight));
    DesignTimeCreate(*created);
    m_undo.RecordUndo(QStringLiteral("add ") + QString::fromLatin1(created->kindText));
    QByteArray error;
    // AddObject returns true on failure; the text in error is then shown and the selection stays
    // as it was.
    if (m_document.AddObject(std::move(m_creating), &error)) {
        MessageBox::show(QString::fromLatin1(error));
        return false;
    }
    ClearSelection();
    Select(created, true);
    Changed();
    const int mode = CreationPropertiesMode(*created);
    if (mode >= 0 && m_creationEditor) {
        m_creationEditor(*created, mode);
        // the dialog may have moved it or changed its ID
        Changed();
    }
    // Comes after the dialog, so the page is assigned for the object's final position.
    AssignTabPage(m_document.Objects(), m_document.Pages(), *created);
    return true;
}

bool EditController::AddCopies()
{
    // The copies are not in the map yet: the step holds the map before.
    m_undo.RecordUndo(QStringLiteral("copy"));
    // The copies replace the originals as the selection; the last one added becomes dominant.
    ClearSelection();
    for (auto& copy : m_copies) {
        CLvObject* added = copy.get();
        QByteArray error;
        // The first failure ends the loop: copies added before it stay in the map, the remaining
        // ones are discarded by the clear below.
        if (m_document.AddObject(std::move(copy), &error)) {
            MessageBox::show(QString::fromLatin1(error));
            break;
        }
        Select(added, true);
        AssignTabPage(m_document.Objects(), m_document.Pages(), *added);
    }
    m_copies.clear();
    Changed();
    return true;
}

void EditController::MouseMove(QPoint point)
{
    if (m_tracker)
        m_tracker->Move(point);
}

bool EditController::Release(QPoint point)
{
    if (!m_tracker)
        return false;
    const bool moved = m_tracker->Release(point);
    // Reset before the branches, so Dragging() is already false while a message or the property
    // dialog is open.
    m_tracker.reset();
    bool changed = false;
    if (m_creating) {
        // A press without enough movement adds nothing, and the reset below discards the new
        // object.
        changed = moved && AddCreated();
        m_creating.reset();
    } else if (!m_copies.empty()) {
        if (moved)
            changed = AddCopies();
        else
            ClickSelect(point);
        m_copies.clear();
    } else if (m_tracked && moved) {
        // Equal sizes mean the object was only moved: one that was 40 by 20 and still is gets
        // "move", one that is now 60 by 20 keeps "resize". Normalizing first makes the comparison
        // independent of which corner is stored first.
        const MapRect a = m_trackedStart.Normalized(), b = m_tracked->rect.Normalized();
        if (a.Width() == b.Width() && a.Height() == b.Height())
            m_undo.RenameUndo(QStringLiteral("move"));
        for (CLvObject* object : m_selection)
            AssignTabPage(m_document.Objects(), m_document.Pages(), *object);
        Changed();
        changed = true;
    } else if (m_band && moved) {
        BandSelect(m_band->rect.Normalized());
    } else {
        // Any other drag that went too short counts as a click, also one on a selected object.
        ClickSelect(point);
    }
    m_band.reset();
    m_tracked = nullptr;
    return changed;
}

void EditController::Cancel()
{
    // The tracker is cancelled while the band, the new object or the copies it works on still
    // exist; they are destroyed only after it.
    if (m_tracker)
        m_tracker->Cancel();
    m_tracker.reset();
    m_band.reset();
    m_creating.reset();
    m_copies.clear();
    m_tracked = nullptr;
}

std::vector<MapRect> EditController::DragOutlines() const
{
    return m_tracker ? m_tracker->Outlines() : std::vector<MapRect>{};
}

void EditController::ClickSelect(QPoint point)
{
    CLvObject* hit = HitTestObject(point, false);
    // Read before the selection is cleared, as the toggle below needs the earlier state.
    const bool wasSelected = hit && IsSelected(hit);
    if (!m_ctrl && !m_shift)
        ClearSelection();
    // A plain click leaves just the hit object selected, Ctrl adds it, and Shift toggles it.
    if (hit)
        Select(hit, !(m_shift && wasSelected));
}

void EditController::BandSelect(const MapRect& band)
{
    const QRect bandRect = band.ToQRect();
    for (const auto& object : m_document.Objects()) {
        if (!object->IsVisible())
            continue;
        QRegion outline;
        object->MakeBorderRegion(outline, object->rect, 1);
        // An empty region would intersect nothing, so such an object is tested by its whole
        // rectangle.
        if (outline.isEmpty())
            outline = QRegion(object->rect.ToQRect());
        const bool touches = outline.intersects(bandRect);
        // Shift inverts each touched object and Ctrl adds it; with either key the untouched ones
        // keep their state, without them they are deselected.
        if (touches)
            Select(object.get(), m_shift ? !IsSelected(object.get()) : true);
        else if (!m_shift && !m_ctrl)
            Select(object.get(), false);
    }
}

void EditController::Changed()
{
    m_document.SetModifiedFlag(true);
    // A map with a backdrop keeps its objects where they lie on it.
    if (!m_document.Header().backdropPresent)
        Renormalize(m_document.Objects());
}

bool EditController::SelectAll()
{
    if (m_document.Objects().IsEmpty())
        return false;
    for (const auto& object : m_document.Objects())
        Select(object.get(), true);
    return true;
}

bool EditController::SelectInverse()
{
    if (m_document.Objects().IsEmpty())
        return false;
    for (const auto& object : m_document.Objects())
        Select(object.get(), !IsSelected(object.get()));
    return true;
}

bool EditController::SelectSpecificId(int id)
{
    ClearSelection();
    CLvObject* object = m_document.FindObject(id);
    if (object)
        Select(object, true);
    return object != nullptr;
}

bool EditController::SelectNext(bool forward)
{
    CLvObject* dominant = Dominant();
    const int count = m_document.Objects().GetCount();
    const int start = dominant ? m_document.IndexOf(dominant) : -1;
    if (start < 0)
        return false;
    for (int step = 1; step < count; ++step) {
        // Adding count keeps the index positive when going backwards: from 0 in a map of 5, step 1
        // gives (-1 + 5) % 5 = 4. As step stays below count, the start itself is never reached.
        const int at = ((start + (forward ? step : -step)) % count + count) % count;
        CLvObject* next = m_document.Objects().GetAt(at);
        if (next->IsVisible()) {
            // The next object goes to the end of the selection and becomes dominant, so repeated
            // calls walk on through the map.
            Select(dominant, false);
            Select(next, true);
            return true;
        }
    }
    return false;
}

namespace {

// Moves the entry at from to the place to of the list.
void MoveEntry(CLvObList& list, int from, int to)
{
    // The list is emptied and refilled with the same objects, so pointers held in the selection
    // stay valid.
    std::vector<std::unique_ptr<CLvObject>> all;
    while (!list.IsEmpty())
        all.push_back(list.RemoveAt(0));
    std::unique_ptr<CLvObject> moved = std::move(all[size_t(from)]);
    all.erase(all.begin() + from);
    // The place counts in the list without the moved entry: in A, B, C, D, moving from 0 to 1
    // gives B, A, C, D, and from 0 to 3 gives B, C, D, A.
    all.insert(all.begin() + to, std::move(moved));
    for (auto& object : all)
        list.AddTail(std::move(object));
}

} // namespace

bool EditController::CanMoveForward() const
{
    return m_selection.size() == 1 &&
           m_document.IndexOf(m_selection.front()) < m_document.Objects().GetCount() - 1;
}

bool EditController::CanMoveBackward() const
{
    return m_selection.size() == 1 && m_document.IndexOf(m_selection.front()) > 0;
}

bool EditController::MoveInDrawingOrder(Order order)
{
    const bool forward = order == Order::PullForward || order == Order::PullToForeground;
    // Also guarantees exactly one selected object and keeps at + 1 and at - 1 within the list.
    if (forward ? !CanMoveForward() : !CanMoveBackward())
        return false;
    // Indexed by Order, so the texts must stay in the order of its enumerators.
    static const char* const kSteps[] = {"pull forward", "push backward", "pull to foreground",
                                         "push to background"};
    m_undo.RecordUndo(QString::fromLatin1(kSteps[int(order)]));
    const int at = m_document.IndexOf(Dominant());
    const int last = m_document.Objects().GetCount() - 1;
    const int to = order == Order::PullForward        ? at + 1
                   : order == Order::PushBackward     ? at - 1
                   : order == Order::PullToForeground ? last
                                                      : 0;
    MoveEntry(m_document.Objects(), at, to);
    m_document.SetModifiedFlag(true);
    return true;
}

bool EditController::Nudge(int dx, int dy)
{
    if (m_selection.empty())
        return false;
    m_undo.RecordUndo(QStringLiteral("nudge"));
    NudgeSelection(m_selection, dx, dy);
    Changed();
    return true;
}

bool EditController::Arrange(const QString& description, size_t minimumSelected,
                             const std::function<bool(const std::vector<CLvObject*>&)>& command)
{
    if (m_selection.size() < minimumSelected)
        return false;
    m_undo.RecordUndo(description);
    if (!command(m_selection))
        return false;
    Changed();
    return true;
}

bool EditController::DeleteSelection()
{
    if (m_selection.empty())
        return false;
    // Read while the objects are still in the document.
    const QByteArray kind =
        m_selection.size() > 1 ? QByteArray("multiple") : m_selection.front()->kindText;
    m_undo.RecordUndo(QStringLiteral("delete ") + QString::fromLatin1(kind));
    for (CLvObject* object : m_selection)
        m_document.RemoveObject(object);
    // Cleared only after the loop, which walks this same list.
    m_selection.clear();
    return true;
}

bool EditController::CopyPropertiesFromDominant()
{
    if (m_selection.size() < 2)
        return false;
    m_undo.RecordUndo(QStringLiteral("Copy Properties"));
    const CLvObject& source = *Dominant();
    // The dominant object is in the list too, so it is also handed itself as the source.
    for (CLvObject* object : m_selection)
        object->CopyProperties(source);
    // the map differs from its stored form now
    m_document.SetModifiedFlag(true);
    return true;
}

bool EditController::Undo()
{
    // The objects are read anew: the old selection names nothing.
    m_selection.clear();
    return m_undo.Undo();
}

bool EditController::Redo()
{
    // As in Undo, pointers to the present objects must not survive the step.
    m_selection.clear();
    return m_undo.Redo();
}
