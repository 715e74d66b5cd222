/*
 * Works out how far a rectangle must move to meet the grid and shifts its chosen edges by that
 * amount. GridOffset places the lines, GridSnapDelta measures one coordinate against them, and
 * SnapRectToGrid settles on one shift per axis. A limit at the left and top overrides the grid,
 * even with snapping off.
 */
#include "GridSnap.h"

#include <cstdlib>

QPoint GridSnapper::GridOffset() const
{
    if (!options.centerGrid || options.markEvery <= 0)
        return {};
    // Half of the left-over pixels goes before the first line: a width of 110 with spacing 25
    // leaves 10, so the offset is 5.
    return {clientSize.width() % options.markEvery / 2,
            clientSize.height() % options.markEvery / 2};
}

int GridSnapper::GridSnapDelta(int coordinate, int axis) const
{
    const int spacing = options.markEvery;
    if (spacing <= 0)
        return 0;
    const QPoint offset = GridOffset();
    const long long c = (long long)coordinate - (axis == 0 ? offset.x() : offset.y());
    const int r = int(c % spacing);
    // With spacing 25 and no offset, 40 leaves 15, more than 12, and gives +10 to reach 50; 30
    // leaves 5 and gives -5.
    return r > spacing / 2 ? spacing - r : -r;
}

namespace {

// The delta of one axis from its low (first) and high (second) edges.
int PickDelta(bool low, int lowDelta, bool high, int highDelta)
{
    // Both edges share the smaller delta, so a moved rectangle keeps its size; a tie takes the
    // high edge's.
    if (low && high)
        return std::abs(lowDelta) < std::abs(highDelta) ? lowDelta : highDelta;
    if (low)
        return lowDelta;
    if (high)
        return highDelta;
    return 0;
}

} // namespace

bool GridSnapper::SnapRectToGrid(MapRect& rect, int edges) const
{
    const bool left = edges & kEdgeLeft, right = edges & kEdgeRight;
    const bool top = edges & kEdgeTop, bottom = edges & kEdgeBottom;
    int dx = 0, dy = 0;
    if (options.snapToGrid && edges) {
        dx = PickDelta(left, GridSnapDelta(rect.left, 0), right, GridSnapDelta(rect.right, 0));
        dy = PickDelta(top, GridSnapDelta(rect.top, 1), bottom, GridSnapDelta(rect.bottom, 1));
        if (std::abs(dx) > options.snapPixels)
            dx = 0;
        if (std::abs(dy) > options.snapPixels)
            dy = 0;
    }
    // The limit is measured before the grid shift, and its correction is not held to snapPixels.
    const MapRect n = rect.Normalized();
    if (n.left < -centeringOffset.x())
        dx = -centeringOffset.x() - n.left;
    if (n.top < -centeringOffset.y())
        dy = -centeringOffset.y() - n.top;
    if (left)
        rect.left = MapRect::Clamp((long long)rect.left + dx);
    if (right)
        rect.right = MapRect::Clamp((long long)rect.right + dx);
    if (top)
        rect.top = MapRect::Clamp((long long)rect.top + dy);
    if (bottom)
        rect.bottom = MapRect::Clamp((long long)rect.bottom + dy);
    return dx != 0 || dy != 0;
}
