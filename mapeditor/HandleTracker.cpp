/*
 * Runs one mouse drag by writing each position straight into the object's rectangle, then keeps or
 * restores it. The constructor records the start rectangle and the grab distance, Move places and
 * snaps, and Release or Cancel ends the drag through Finish. Other objects of a group stay put
 * until then. The object and the snapper are held by reference and must outlive the tracker.
 */
#include "HandleTracker.h"

#include <cstdlib>

#include "GridSnap.h"
#include "HandleGeometry.h"
#include "LvObject.h"

// A group of two or more is moved whole, whichever handle was grabbed. coMoving is read for that
// before its contents pass to m_coMoving, which relies on the declaration order of the members.
HandleTracker::HandleTracker(CLvObject& object, int handle, QPoint start,
                             const GridSnapper& snapper, std::vector<CLvObject*> coMoving)
    : m_object(object)
    , m_moveHandle(HandlesOf(object).moveHandle)
    , m_handle(coMoving.size() > 1 ? m_moveHandle : handle)
    , m_startPoint(start)
    , m_lastPoint(start)
    , m_snapper(snapper)
    , m_coMoving(std::move(coMoving))
    , m_start(object.rect)
    , m_width(object.rect.Width())
    , m_height(object.rect.Height())
{
    object.GetModifyPointers(m_handle, &m_px, &m_py);
    // Keeps the grabbed coordinate at its distance from the mouse: with an edge at 100 grabbed at
    // 103, a mouse at 110 puts it at 107.
    m_grabX = m_px ? start.x() - *m_px : 0;
    m_grabY = m_py ? start.y() - *m_py : 0;
}

void HandleTracker::Move(QPoint p)
{
    m_moved = true;
    m_lastPoint = p;
    MapRect& r = m_object.rect;
    if (m_px)
        *m_px = MapRect::Clamp((long long)p.x() - m_grabX);
    if (m_py)
        *m_py = MapRect::Clamp((long long)p.y() - m_grabY);
    if (m_handle == m_moveHandle) {
        // The far edges are rebuilt from the starting size, so earlier snapping cannot change it.
        r.right = MapRect::Clamp(r.left + m_width);
        r.bottom = MapRect::Clamp(r.top + m_height);
    }
    m_snapper.SnapRectToGrid(r, HandleEdgesOf(m_object, m_handle));
}

bool HandleTracker::Release(QPoint p)
{
    Move(p);
    // Two across and two down make 4, a move; two and one make 3, a click.
    const int travel = std::abs(m_startPoint.x() - p.x()) + std::abs(m_startPoint.y() - p.y());
    Finish(travel > 3);
    return travel > 3;
}

void HandleTracker::Cancel()
{
    Finish(false);
}

void HandleTracker::Finish(bool moved)
{
    if (!moved) {
        m_object.rect = m_start;
        m_coMoving.clear();
        return;
    }
    // The shift is taken after snapping, so the group keeps its arrangement.
    const long long dx = (long long)m_object.rect.left - m_start.left;
    const long long dy = (long long)m_object.rect.top - m_start.top;
    for (CLvObject* other : m_coMoving)
        if (other != &m_object) {
            other->Offset(int(dx), int(dy));
            other->OnChangedRect();
        }
    m_object.OnChangedRect();
    m_coMoving.clear();
}

std::vector<MapRect> HandleTracker::Outlines() const
{
    std::vector<MapRect> out{m_object.rect};
    const long long dx = (long long)m_object.rect.left - m_start.left;
    const long long dy = (long long)m_object.rect.top - m_start.top;
    for (CLvObject* other : m_coMoving)
        if (other != &m_object)
            out.push_back(other->rect.Offset(dx, dy));
    return out;
}

HandleTracker StartRubberBand(CLvObject& object, QPoint start, const GridSnapper& snapper)
{
    object.rect = {start.x(), start.y(), start.x(), start.y()};
    snapper.SnapRectToGrid(object.rect, kEdgeAll);
    // The snapped corner is passed as the start, so grab distance and travel are measured from it.
    return HandleTracker(object, 0, {object.rect.left, object.rect.top}, snapper);
}
