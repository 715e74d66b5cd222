/*
 * Checks how coordinates and rectangle edges are pulled to the lines of a grid. The tests build
 * their GridSnapper through Snapper(), which sets spacing, snap distance and the on/off switch and
 * leaves the other members at their defaults. GridSnapDelta gives the signed way from one
 * coordinate to its line, whatever the snap distance. SnapRectToGrid applies such moves in place
 * to the edges named in a bit mask and returns whether the rectangle changed.
 */
#include <gtest/gtest.h>

#include "GridSnap.h"

namespace {

GridSnapper Snapper(int spacing, int snapPixels, bool snap = true)
{
    GridSnapper g;
    g.options.markEvery = spacing;
    g.options.snapPixels = snapPixels;
    g.options.snapToGrid = snap ? 1 : 0;
    return g;
}

} // namespace

// A tie goes to the lower line: 25 on a spacing of 50 gives -25, while 26 gives +24. Below zero
// the target is 0 even if another line is nearer: -20 gives +20, not -5.
TEST(GridSnap, DeltaOnOneAxis)
{
    const struct
    {
        int coordinate, spacing, delta;
    } cases[] = {
        {37, 25, -12}, {38, 25, 12}, {27, 25, -2}, {50, 25, 0}, {12, 25, -12},
        {13, 25, 12},  {-3, 25, 3},  {-20, 25, 20}, {7, 15, -7}, {8, 15, 7},
        {26, 50, 24},  {25, 50, -25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Snapper(c.spacing, 100).GridSnapDelta(c.coordinate, 0), c.delta)
            << c.coordinate << " on " << c.spacing;
    }
}

TEST(GridSnap, LeftEdgeWithinSnapDistance)
{
    const struct
    {
        // The snap distance is inclusive: 37 lies 12 from 25, so it snaps with 12 pixels and stays
        // with 4.
        int left, snapPixels, snappedLeft;
    } cases[] = {
        {37, 12, 25}, {38, 12, 50}, {37, 4, 37}, {38, 4, 38}, {27, 4, 25},
    };
    for (const auto& c : cases) {
        MapRect r{c.left, 100, c.left + 40, 140};
        const bool changed = Snapper(25, c.snapPixels).SnapRectToGrid(r, kEdgeLeft);
        EXPECT_EQ(r.left, c.snappedLeft) << c.left << " within " << c.snapPixels;
        EXPECT_EQ(r.right, c.left + 40);
        EXPECT_EQ(changed, c.snappedLeft != c.left);
    }
}

TEST(GridSnap, EdgesOfTheDraggedHandle)
{
    const struct
    {
        MapRect before;
        // Bits: 1 top, 2 right, 4 bottom, 8 left; 15 is the body. In the first body row left 48 is
        // 2 short of 50 and right 97 is 3 short of 100, so both move by +2.
        int edges;
        MapRect after;
    } cases[] = {
        // bottom-right handle: only right and bottom move
        {{37, 37, 98, 98}, 6, {37, 37, 100, 100}},
        // the body: the nearer edge per axis decides, the size stays
        {{48, 22, 97, 71}, 15, {50, 25, 99, 74}},
        {{52, 27, 102, 77}, 15, {50, 25, 100, 75}},
        // a tie goes to the right (bottom) edge
        {{2, 2, 48, 48}, 15, {4, 4, 50, 50}},
    };
    for (const auto& c : cases) {
        MapRect r = c.before;
        Snapper(25, 4).SnapRectToGrid(r, c.edges);
        EXPECT_EQ(r, c.after) << c.before.left << "," << c.before.top;
    }
}

TEST(GridSnap, NegativeEdgesStopAtTheMapOrigin)
{
    for (bool snap : {false, true}) {
        MapRect r{-7, -30, 40, 20};
        EXPECT_TRUE(Snapper(25, 4, snap).SnapRectToGrid(r, kEdgeLeft | kEdgeTop));
        EXPECT_EQ(r, (MapRect{0, 0, 40, 20})) << snap;
    }
    // The limit is the negated centring offset: with 30, a left edge at -40 is brought back to -30
    // rather than to 0.
    GridSnapper centred = Snapper(25, 4, false);
    centred.centeringOffset = {30, 0};
    MapRect r{-40, 10, 40, 20};
    centred.SnapRectToGrid(r, kEdgeLeft);
    EXPECT_EQ(r.left, -30);
}

TEST(GridSnap, SnappingOffMovesNothingOnTheMap)
{
    MapRect r{37, 38, 61, 88};
    EXPECT_FALSE(Snapper(25, 100, false).SnapRectToGrid(r, kEdgeAll));
    EXPECT_EQ(r, (MapRect{37, 38, 61, 88}));
}

TEST(GridSnap, CentredGridOffset)
{
    const struct
    {
        QSize client;
        int spacing;
        // Half of what is left over after whole cells, rounded down: 810 % 25 = 10 gives 5, and
        // 607 % 15 = 7 gives 3.
        QPoint offset;
    } cases[] = {
        {{810, 620}, 25, {5, 10}}, {{800, 600}, 50, {0, 0}}, {{801, 607}, 15, {3, 3}},
    };
    for (const auto& c : cases) {
        GridSnapper g = Snapper(c.spacing, 4);
        g.clientSize = c.client;
        EXPECT_EQ(g.GridOffset(), QPoint()) << "not centred";
        g.options.centerGrid = 1;
        EXPECT_EQ(g.GridOffset(), c.offset) << c.client.width();
    }
    // With an offset of 5 the lines stand at 5, 30, 55, so 37 goes to 30; uncentred it would go to
    // 25.
    GridSnapper g = Snapper(25, 12);
    g.options.centerGrid = 1;
    g.clientSize = {810, 600};
    EXPECT_EQ(g.GridSnapDelta(37, 0), -7);
}
