/*
 * Measures point and segment distances for hit tests, computing in double and truncating the
 * results to whole map units; SegmentDistance builds on PointDistance.
 */
#include "MapDistances.h"

#include "MapRect.h"

#include <algorithm>
#include <cmath>

int PointDistance(int x1, int y1, int x2, int y2)
{
    // Widened before subtracting, so far-apart coordinates cannot overflow int. Offsets 3 and 4
    // give 5; 1 and 1 give 1.
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    return std::abs(MapRect::Trunc(std::sqrt(dx * dx + dy * dy)));
}

int SegmentDistance(int x1, int y1, int x2, int y2, int px, int py)
{
    if (x1 != x2 || y1 != y2) {
        const double length = MapRect::Trunc(std::sqrt((double(x2) - x1) * (double(x2) - x1)
                                                       + (double(y2) - y1) * (double(y2) - y1)));
        if (length > 0) {
            // The position of the foot along the segment, 0 at the first end and 1 at the second.
            // For (0,0)-(10,0) and the point (3,4), t is 30 / 100 = 0.3, the foot is (3,0) and the
            // distance 4.
            const double t = ((double(px) - x1) * (double(x2) - x1)
                              + (double(py) - y1) * (double(y2) - y1))
                / (length * length);
            if (t >= 0 && t <= 1)
                return PointDistance(px, py, MapRect::Trunc(x1 + t * (double(x2) - x1)),
                                     MapRect::Trunc(y1 + t * (double(y2) - y1)));
        }
    }
    // Also serves a segment whose ends coincide, which has no direction to project on.
    return std::min(PointDistance(px, py, x1, y1), PointDistance(px, py, x2, y2));
}
