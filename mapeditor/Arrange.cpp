/*
 * Moves and resizes a selection of map objects and reorders a map's list by clicks on numbered
 * labels. The layout functions measure on normalised rectangles, so a rectangle whose corners are
 * stored swapped is handled by its visible edges, and do the arithmetic in 64 bits before clamping
 * back to coordinates. Moves go through MoveBy, which also tells the object that its rectangle
 * changed. In tab-order mode the list order is itself the numbering: Enter resets the counter,
 * then each Click looks its label up afresh, changes the list or the counter, and may end the
 * mode.
 */
#include "Arrange.h"

#include <algorithm>

#include "LvObList.h"
#include "LvObject.h"

namespace {

CLvObject* Dominant(const std::vector<CLvObject*>& selection)
{
    return selection.empty() ? nullptr : selection.back();
}

// A zero move returns before OnChangedRect, so callers can combine the results with |= and report
// a change only when some object had a distance to go.
bool MoveBy(CLvObject* object, long long dx, long long dy)
{
    if (!dx && !dy)
        return false;
    object->Offset(MapRect::Clamp(dx), MapRect::Clamp(dy));
    object->OnChangedRect();
    return true;
}

// Low and high coordinates of one axis of the normalised rectangle.
long long Low(const MapRect& n, Axis axis) { return axis == Axis::Horizontal ? n.left : n.top; }
long long High(const MapRect& n, Axis axis) { return axis == Axis::Horizontal ? n.right : n.bottom; }

} // namespace

bool AlignSelection(const std::vector<CLvObject*>& selection, AlignEdge edge)
{
    CLvObject* dominant = Dominant(selection);
    if (selection.size() < 2)
        return false;
    // Copied before the loop as the fixed target. The dominant object itself is skipped, so it
    // stays where it is.
    const MapRect d = dominant->rect.Normalized();
    bool moved = false;
    for (CLvObject* object : selection) {
        if (object == dominant)
            continue;
        const MapRect n = object->rect.Normalized();
        // Only one of the two distances is set, so the other axis is untouched. With the dominant
        // left edge at 10 and an object's at 35, dx is -25, and Offset shifts the object without
        // changing its size.
        long long dx = 0, dy = 0;
        switch (edge) {
        case AlignEdge::Left: dx = (long long)d.left - n.left; break;
        case AlignEdge::Right: dx = (long long)d.right - n.right; break;
        case AlignEdge::Top: dy = (long long)d.top - n.top; break;
        case AlignEdge::Bottom: dy = (long long)d.bottom - n.bottom; break;
        }
        moved |= MoveBy(object, dx, dy);
    }
    return moved;
}

bool CenterSelection(const std::vector<CLvObject*>& selection, Axis axis,
                     CenterReference option, QSize reference)
{
    CLvObject* dominant = Dominant(selection);
    const bool leaveDominant = option == CenterReference::Dominant;
    if (selection.empty() || (leaveDominant && selection.size() < 2))
        return false;
    QRect u;
    for (CLvObject* object : selection) {
        if (leaveDominant && object == dominant)
            continue;
        const MapRect& r = object->rect;
        // An empty rectangle does not stretch the union, but its object still moves with the
        // others below. When no rectangle counted, the union stays null and nothing moves.
        if (!r.IsEmpty())
            u = u.united(r.ToQRect());
    }
    if (u.isNull())
        return false;
    QRect ref(0, 0, reference.width(), reference.height());
    if (leaveDominant)
        ref = dominant->rect.ToQRect();
    // One offset serves the whole group, so the objects keep their places relative to each other.
    // For a reference 200 wide from 0 and a union 50 wide starting at 30, it is 0 + (200 - 50) / 2
    // - 30 = 45.
    const long long offset =
        axis == Axis::Horizontal
            ? ref.left() + ((long long)ref.width() - u.width()) / 2 - u.left()
            : ref.top() + ((long long)ref.height() - u.height()) / 2 - u.top();
    bool moved = false;
    for (CLvObject* object : selection) {
        if (leaveDominant && object == dominant)
            continue;
        moved |= axis == Axis::Horizontal ? MoveBy(object, offset, 0) : MoveBy(object, 0, offset);
    }
    return moved;
}

bool SpaceSelection(const std::vector<CLvObject*>& selection, Axis axis, const int* fixedGap)
{
    if (selection.size() < 2)
        return false;
    std::vector<CLvObject*> sorted(selection);
    // Sorted on a copy, so the caller's order and its dominant object stay as they are. Stable
    // sorting leaves objects with equal low edges in selection order.
    std::stable_sort(sorted.begin(), sorted.end(), [axis](CLvObject* a, CLvObject* b) {
        return Low(a->rect.Normalized(), axis) < Low(b->rect.Normalized(), axis);
    });
    long long gap = 0;
    if (fixedGap) {
        gap = *fixedGap;
    } else {
        long long low = Low(sorted.front()->rect.Normalized(), axis), high = low, sum = 0;
        for (CLvObject* object : sorted) {
            const MapRect n = object->rect.Normalized();
            low = std::min(low, Low(n, axis));
            // The highest edge need not belong to the last object in the sort: a long first object
            // can reach past it.
            high = std::max(high, High(n, axis));
            sum += High(n, axis) - Low(n, axis);
        }
        // The free room is shared between the n - 1 gaps. Objects at 0-10, 15-25 and 50-60 span 60
        // and fill 30, so the gap is 15 and the middle one moves to 25-35. Overlapping objects can
        // give a negative gap; a remainder of the division is dropped.
        gap = (high - low - sum) / (long long)(sorted.size() - 1);
    }
    bool moved = false;
    for (size_t i = 1; i < sorted.size(); ++i) {
        // Reads the previous object's rectangle after its own move, so the loop must run in sorted
        // order. The first object is the anchor and never moves.
        const long long target = High(sorted[i - 1]->rect.Normalized(), axis) + gap;
        const long long delta = target - Low(sorted[i]->rect.Normalized(), axis);
        moved |= axis == Axis::Horizontal ? MoveBy(sorted[i], delta, 0)
                                          : MoveBy(sorted[i], 0, delta);
    }
    return moved;
}

namespace {

// Keeps the smaller coordinate and its side; the larger becomes min + extent.
bool Resize(int& a, int& b, long long extent)
{
    // The swapped state is remembered so that the object keeps its orientation. For a = 50, b = 20
    // and extent 40 the low side stays 20 in b, and a becomes 60.
    const bool inverted = b < a;
    const int low = std::min(a, b);
    const int high = MapRect::Clamp(low + extent);
    const int oldA = a, oldB = b;
    (inverted ? b : a) = low;
    (inverted ? a : b) = high;
    return a != oldA || b != oldB;
}

} // namespace

bool MakeSameSize(const std::vector<CLvObject*>& selection, SameSize what)
{
    CLvObject* dominant = Dominant(selection);
    if (selection.size() < 2)
        return false;
    const MapRect d = dominant->rect.Normalized();
    bool changed = false;
    for (CLvObject* object : selection) {
        if (object == dominant)
            continue;
        // Each test excludes the opposite single dimension, so Both passes the two of them.
        if (what != SameSize::Height)
            changed |= Resize(object->rect.left, object->rect.right, d.Width());
        if (what != SameSize::Width)
            changed |= Resize(object->rect.top, object->rect.bottom, d.Height());
        object->OnChangedRect();
    }
    return changed;
}

bool NudgeSelection(const std::vector<CLvObject*>& selection, int dx, int dy)
{
    bool moved = false;
    for (CLvObject* object : selection)
        moved |= MoveBy(object, dx, dy);
    return moved;
}

bool Renormalize(const CLvObList& objects)
{
    if (objects.IsEmpty())
        return false;
    // Seeded from the first object, not from 0, so that a map lying wholly at positive coordinates
    // is also pulled back to the origin.
    long long left = objects.GetAt(0)->rect.Normalized().left;
    long long top = objects.GetAt(0)->rect.Normalized().top;
    for (const auto& object : objects) {
        const MapRect n = object->rect.Normalized();
        left = std::min<long long>(left, n.left);
        top = std::min<long long>(top, n.top);
    }
    if (!left && !top)
        return false;
    // Lefts of 12 and -5 with tops of 30 and 8 shift every object by 5 and -8, which keeps their
    // relative places.
    for (const auto& object : objects)
        MoveBy(object.get(), -left, -top);
    return true;
}

void TabOrderMode::Enter()
{
    active = true;
    nextNumber = 1;
    orderChanged = false;
}

// An object's label number is its index here plus one. Objects left out take no number but keep
// their place in the document list.
std::vector<CLvObject*> TabOrderMode::Labelled(const CLvObList& objects)
{
    std::vector<CLvObject*> out;
    for (const auto& object : objects)
        if (object->focusable && object->IsVisible())
            out.push_back(object.get());
    return out;
}

MapRect TabOrderMode::LabelSquare(const CLvObject& object)
{
    const MapRect n = object.rect.Normalized();
    return {n.left, n.top, MapRect::Clamp((long long)n.left + kLabelSize),
            MapRect::Clamp((long long)n.top + kLabelSize)};
}

namespace {

// Puts the object at index from in front of before (or at the end, null).
void MoveInList(CLvObList& objects, int from, CLvObject* before)
{
    // The list owns its objects, so they are passed through unique_ptrs and none is destroyed; raw
    // pointers to them stay valid. The index must be a valid one.
    std::unique_ptr<CLvObject> moving = objects.RemoveAt(from);
    std::vector<std::unique_ptr<CLvObject>> all;
    while (!objects.IsEmpty())
        all.push_back(objects.RemoveAt(0));
    for (auto& object : all) {
        // Compared before the object is moved out below, since its get() would be null afterwards.
        if (object.get() == before)
            objects.AddTail(std::move(moving));
        objects.AddTail(std::move(object));
    }
    // Still set only when before was null or not found, which puts the object at the end.
    if (moving)
        objects.AddTail(std::move(moving));
}

int IndexIn(const CLvObList& objects, const CLvObject* object)
{
    for (int i = 0; i < objects.GetCount(); ++i)
        if (objects.GetAt(i) == object)
            return i;
    return -1;
}

} // namespace

bool TabOrderMode::Click(CLvObList& objects, QPoint point, bool ctrl)
{
    const std::vector<CLvObject*> labelled = Labelled(objects);
    // Where labels overlap, the first one in document order takes the press.
    auto hit = std::find_if(labelled.begin(), labelled.end(), [point](CLvObject* object) {
        return LabelSquare(*object).Contains(point.x(), point.y());
    });
    if (hit == labelled.end()) {
        active = false;
        return false;
    }
    CLvObject* clicked = *hit;
    if (ctrl) {
        // The index is zero-based, so a ctrl press on label 3 (index 2) makes 4 the next number.
        // The list is not touched.
        nextNumber = int(hit - labelled.begin()) + 2;
        return true;
    }
    // The target place is counted among the other objects, as if the clicked one had already been
    // taken out. For A B C D with number 1, a press on C finds A at index 0 and gives C A B D; a
    // press on D with number 2 then gives C D A B.
    std::vector<CLvObject*> others(labelled);
    others.erase(std::find(others.begin(), others.end(), clicked));
    CLvObject* before =
        nextNumber >= 1 && size_t(nextNumber) <= others.size() ? others[size_t(nextNumber - 1)]
                                                               : nullptr;
    MoveInList(objects, IndexIn(objects, clicked), before);
    orderChanged = true;
    ++nextNumber;
    // With no labelled object left to stand before, the clicked one went to the end of the whole
    // list and the numbering is complete, so the mode ends.
    if (!before) {
        active = false;
        return false;
    }
    return true;
}
