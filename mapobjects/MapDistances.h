#pragma once

// Distances in map units, as the hit tests of map objects measure them.

// The distance between two points, truncated.
int PointDistance(int x1, int y1, int x2, int y2);
// The distance from a point to a segment: to its foot on the segment when
// the foot lies within the segment, else to the nearer end point.
int SegmentDistance(int x1, int y1, int x2, int y2, int px, int py);
