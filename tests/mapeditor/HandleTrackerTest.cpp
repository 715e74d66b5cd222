/*
 * Follows a mouse drag from grab to drop and checks the rectangles it leaves behind. A
 * HandleTracker takes the object, a handle number, the grab point and the snapper; Move updates
 * the drag, and Release or Cancel ends it. Release returns whether the drag counted as a move, and
 * otherwise the old rectangle comes back. With a group, the members' new places are offered as
 * outlines until the drop.
 */
#include <gtest/gtest.h>

#include "GridSnap.h"
#include "HandleGeometry.h"
#include "HandleTracker.h"
#include "LvRect.h"

namespace {

struct TrackFixture
{
    GridSnapper snapper;
    CLvRect object;
    TrackFixture() { object.rect = {100, 100, 200, 150}; }
};

} // namespace

TEST(HandleTracker, DragsEachHandle)
{
    const struct
    {
        int handle;
        QPoint grab, drop;
        MapRect after;
    } cases[] = {
        {0, {98, 98}, {58, 78}, {60, 80, 200, 150}},
        {2, {202, 152}, {252, 172}, {100, 100, 250, 170}},
        {5, {202, 124}, {232, 300}, {100, 100, 230, 150}},
        {4, {149, 97}, {0, 57}, {100, 60, 200, 150}},
        {8, {150, 125}, {170, 135}, {120, 110, 220, 160}},
        // dragged past the opposite edge: stored inverted
        {7, {97, 124}, {247, 124}, {250, 100, 200, 150}},
    };
    for (const auto& c : cases) {
        TrackFixture f;
        HandleTracker t(f.object, c.handle, c.grab, f.snapper);
        // The halfway Move must leave no trace in the result, which depends on grab and drop
        // alone: 98 to 58 moves the left edge by 40, from 100 to 60. Handle 5 ignores the vertical
        // travel, here 176.
        t.Move((c.grab + c.drop) / 2);
        EXPECT_TRUE(t.Release(c.drop)) << c.handle;
        EXPECT_EQ(f.object.rect, c.after) << c.handle;
    }
}

TEST(HandleTracker, ClicksAndCancelsRestoreTheRectangle)
{
    const struct
    {
        // Travel is the sum of both axes: 1 + 2 = 3 against 2 + 2 = 4.
        QPoint drop;
        bool cancel, moved;
    } cases[] = {
        {{151, 127}, false, false}, // travel 3: a click
        {{152, 127}, false, true},  // travel 4: a drag
        {{250, 250}, true, false},
    };
    for (const auto& c : cases) {
        TrackFixture f;
        HandleTracker t(f.object, 2, {150, 125}, f.snapper);
        t.Move(c.drop);
        bool moved = false;
        if (c.cancel)
            t.Cancel();
        else
            moved = t.Release(c.drop);
        EXPECT_EQ(moved, c.moved) << c.drop.x();
        if (!c.moved)
            EXPECT_EQ(f.object.rect, (MapRect{100, 100, 200, 150})) << c.drop.x();
    }
}

TEST(HandleTracker, BodyDragKeepsTheSizeWhenSnapping)
{
    TrackFixture f;
    f.snapper.options.snapToGrid = 1;
    f.snapper.options.snapPixels = 12;
    f.object.rect = {100, 100, 161, 137};
    HandleTracker t(f.object, kMoveHandle, {110, 110}, f.snapper);
    // The size is checked at each stop because the two edges of an axis could otherwise snap to
    // different lines on the way.
    for (QPoint p : {QPoint(120, 118), QPoint(131, 147), QPoint(143, 161)}) {
        t.Move(p);
        EXPECT_EQ(f.object.rect.Width(), 61);
        EXPECT_EQ(f.object.rect.Height(), 37);
    }
    EXPECT_TRUE(t.Release({143, 161}));
    // left 133 -> right 194 snaps to 200; top 151 snaps to 150
    EXPECT_EQ(f.object.rect, (MapRect{139, 150, 200, 187}));
}

TEST(HandleTracker, GroupMovesTogetherWithoutResizing)
{
    TrackFixture f;
    CLvRect other;
    other.rect = {300, 300, 320, 310};
    // the group moves even by a corner handle
    HandleTracker t(f.object, 2, {202, 152}, f.snapper, {&other, &f.object});
    t.Move({222, 162});
    const auto outlines = t.Outlines();
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(outlines[1], (MapRect{320, 310, 340, 320}));
    EXPECT_EQ(other.rect, (MapRect{300, 300, 320, 310})) << "stays until the drop";
    EXPECT_TRUE(t.Release({222, 162}));
    EXPECT_EQ(f.object.rect, (MapRect{120, 110, 220, 160}));
    EXPECT_EQ(other.rect, (MapRect{320, 310, 340, 320}));
}

TEST(HandleTracker, RubberBandStartsSnapped)
{
    GridSnapper snapper;
    snapper.options.snapToGrid = 1;
    snapper.options.snapPixels = 4;
    CLvRect fresh;
    // The start 52,48 snaps to 50,50, yet the drag counts from the real pointer: top ends at 48 +
    // 60 = 108, not 110. The moving corner is left/top, so dragging down and right stores the
    // rectangle inverted.
    HandleTracker t = StartRubberBand(fresh, {52, 48}, snapper);
    EXPECT_EQ(fresh.rect, (MapRect{50, 50, 50, 50}));
    EXPECT_TRUE(t.Release({52 + 100, 48 + 60}));
    EXPECT_EQ(fresh.rect, (MapRect{150, 108, 50, 50})) << "top 108 lies beyond the snap distance";

    CLvRect clicked;
    HandleTracker click = StartRubberBand(clicked, {10, 10}, snapper);
    EXPECT_FALSE(click.Release({11, 11}));
}
