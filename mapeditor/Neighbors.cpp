/*
 * Finds, for each object, one neighbour at its right edge and one at its bottom edge, and stores
 * the outcome in the object's neighbor field. Objects are compared pair by pair on normalized
 * rectangles, so the time grows with the square of the list's length. Where several qualify, the
 * longest shared stretch of edge wins.
 */
#include "Neighbors.h"

#include <algorithm>

#include "LvObList.h"
#include "LvObject.h"

namespace {

long long Overlap(long long a0, long long a1, long long b0, long long b1)
{
    // Spans 0 to 10 and 6 to 20 share 4; spans that only meet at an end share 0.
    if (a1 < b0 || b1 < a0)
        return 0;
    return std::min(a1, b1) - std::max(a0, b0);
}

} // namespace

void ComputeNeighbors(const CLvObList& objects)
{
    for (const auto& q : objects) {
        const MapRect n = q->rect.Normalized();
        const CLvObject* right = nullptr;
        const CLvObject* below = nullptr;
        long long rightWeight = 0, belowWeight = 0;
        for (const auto& s : objects) {
            if (s == q)
                continue;
            const MapRect o = s->rect.Normalized();
            // For a right edge at 100, a left edge at 98, 99 or 100 qualifies.
            if ((long long)n.right - 2 <= o.left && o.left <= n.right) {
                const long long w = Overlap(n.top, n.bottom, o.top, o.bottom);
                // A tie keeps the object earlier in the list, and one with no overlap is not
                // chosen.
                if (w > rightWeight) {
                    rightWeight = w;
                    right = s.get();
                }
            }
            if ((long long)n.bottom - 2 <= o.top && o.top <= n.bottom) {
                const long long w = Overlap(n.left, n.right, o.left, o.right);
                if (w > belowWeight) {
                    belowWeight = w;
                    below = s.get();
                }
            }
        }
        if (right) {
            const int edge = right->rect.Normalized().left;
            q->neighbor.left = edge;
            // Here left holds the neighbour's edge and right its distance plus one: edges 98, 99
            // and 100 against 100 give -1, 0 and 1.
            q->neighbor.right = MapRect::Clamp((long long)edge - n.right + 1);
        } else {
            q->neighbor.left = q->neighbor.right = -1;
        }
        if (below) {
            const int edge = below->rect.Normalized().top;
            q->neighbor.top = edge;
            q->neighbor.bottom = MapRect::Clamp((long long)edge - n.bottom + 1);
        } else {
            q->neighbor.top = q->neighbor.bottom = -1;
        }
    }
}
