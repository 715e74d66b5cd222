#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "GridSnap.h"
#include "HandleTracker.h"
#include "MapRect.h"
#include "ObjectTools.h"

class CLvObject;
class CLvRect;
class EditDocument;
class UndoStack;

// The editing view's selection and mouse handling, fed map coordinates:
// a press with an object tool drags out a new object; presses on a selected
// object's handles move or resize the selection (with Ctrl: drag out copies
// of it); other presses drag a rubber band or select by clicking. The
// selection's last object is the dominant one.
class EditController
{
public:
    static constexpr int kHitTolerance = 5;
    static constexpr int kObjectCursor = 2131;
    static constexpr int kCopyCursor = 2132;

    EditController(EditDocument& document, UndoStack& undo);
    ~EditController();

    const std::vector<CLvObject*>& Selection() const { return m_selection; }
    bool IsSelected(const CLvObject* object) const;
    CLvObject* Dominant() const { return m_selection.empty() ? nullptr : m_selection.back(); }
    void Select(CLvObject* object, bool on);
    void ClearSelection() { m_selection.clear(); }

    GridSnapper& Snapper() { return m_snapper; }

    // The current tool (kGrabberTool or an object tool); every object tool
    // makes one object, the grabber follows.
    int Tool() const { return m_tool; }
    // False (nothing changed) for an id that is no enabled tool.
    bool SetTool(int id);
    // Opens a new text area's or image's property dialog in the mode of
    // CreationPropertiesMode once it is in the map and selected.
    using CreationEditor = std::function<void(CLvObject& created, int mode)>;
    void SetCreationEditor(CreationEditor editor) { m_creationEditor = std::move(editor); }

    // The object nearest the point within the tolerance (later wins ties).
    CLvObject* HitTestObject(QPoint point, bool selectedOnly) const;
    // The handle of a selected object under the point; -1 when none.
    int HitTestSelectionHandle(CLvObject* object, QPoint point) const;

    // The cursor resource for the pointer at a map point with the
    // grabber: a selected object's handle cursor (30983-30987), 2131 over
    // another object (2132 with Ctrl), 0 for the default cursor.
    int CursorAt(QPoint point, bool ctrl) const;
    // Tells every object whether it is the hovered one; true when any of
    // them changed.
    bool UpdateHover(CLvObject* hovered);

    void Press(QPoint point, bool shift, bool ctrl);
    void MouseMove(QPoint point);
    // True when the map changed.
    bool Release(QPoint point);
    void Cancel();
    bool Dragging() const { return m_tracker.has_value(); }
    // The object a move or resize drag takes along with the mouse.
    CLvObject* Tracked() const { return m_tracked; }
    // The outlines to draw while a drag runs.
    std::vector<MapRect> DragOutlines() const;

    // The Select menu. SelectAll and SelectInverse walk the map in
    // document order, hidden objects included; false for an empty map.
    bool SelectAll();
    bool SelectInverse();
    // The object of the ID alone; false (nothing selected) when no object
    // has it.
    bool SelectSpecificId(int id);
    // Tab and Shift+Tab: from the dominant object to the next (previous)
    // visible one, wrapping; the others stay selected. False without a
    // dominant object or another visible one.
    bool SelectNext(bool forward);

    // Drawing-order commands on the one selected object.
    enum class Order { PullForward, PushBackward, PullToForeground, PushToBackground };
    bool CanMoveForward() const;
    bool CanMoveBackward() const;
    bool MoveInDrawingOrder(Order order);

    // Layout and editing commands; each records its undo step.
    bool Nudge(int dx, int dy);
    // A Layout command on the selection: records the step, runs it, and
    // marks the map changed when it moved anything.
    bool Arrange(const QString& description, size_t minimumSelected,
                 const std::function<bool(const std::vector<CLvObject*>&)>& command);
    bool DeleteSelection();
    // Edit / Copy Properties: every selected object takes the dominant
    // object's properties; one undo step; false with fewer than two
    // selected.
    bool CopyPropertiesFromDominant();
    bool Undo();
    bool Redo();

private:
    // Press parts: a new object, or copies of the selection.
    void StartCreating(QPoint point);
    void StartCopying(CLvObject* grabbed, int handle, QPoint point);
    // Release parts once the drag went far enough; true when added.
    bool AddCreated();
    bool AddCopies();
    void ClickSelect(QPoint point);
    void BandSelect(const MapRect& band);
    // Marks the map modified and renormalises it.
    void Changed();

    EditDocument& m_document;
    UndoStack& m_undo;
    GridSnapper m_snapper;
    std::vector<CLvObject*> m_selection;
    std::optional<HandleTracker> m_tracker;
    std::unique_ptr<CLvRect> m_band;
    std::unique_ptr<CLvObject> m_creating;
    // The copies of the selection being dragged, in selection order.
    std::vector<std::unique_ptr<CLvObject>> m_copies;
    CreationEditor m_creationEditor;
    int m_tool = kGrabberTool;
    CLvObject* m_tracked = nullptr;
    MapRect m_trackedStart;
    QPoint m_pressPoint;
    bool m_shift = false;
    bool m_ctrl = false;
};
