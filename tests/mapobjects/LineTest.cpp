/*
 * Checks the geometry of CLvLine, whose rect holds two end points, the start in left and top and
 * the end in right and bottom, and is not an ordered box. Bounds, outline, hit test, painting and
 * handles all work from these points, so putting the rect in order would turn some lines into
 * others. The last test covers records, both longer than the reader knows and minimal.
 */
#include <gtest/gtest.h>

#include "ArchiveHelpers.h"
#include "LvLine.h"
#include "MapFixtures.h"
#include "PaintHelpers.h"

namespace {

CLvLine line(int x1, int y1, int x2, int y2, int weight = 1)
{
    CLvLine l;
    l.rect = {x1, y1, x2, y2};
    l.weight = weight;
    return l;
}

} // namespace

TEST(Line, Bounds)
{
    // With weight 1 the bounds lie 6 outside the points: 10 to 110 becomes 4 to 116, and the
    // single height 20 becomes 14 to 26. Swapping the ends gives the same box.
    const struct
    {
        MapRect points;
        MapRect bounds;
    } cases[] = {
        {{10, 20, 110, 20}, {4, 14, 116, 26}},
        {{110, 20, 10, 20}, {4, 14, 116, 26}},
        {{50, 50, 50, 50}, {44, 44, 56, 56}}, // coinciding ends: a square of side 2w
        {{30, 10, 30, 90}, {24, 4, 36, 96}},
    };
    for (const auto& t : cases) {
        CLvLine l = line(t.points.left, t.points.top, t.points.right, t.points.bottom);
        MapRect bounds;
        l.GetBoundsRect(bounds);
        EXPECT_EQ(bounds, t.bounds);
    }
}

TEST(Line, DiagonalOutlineFollowsTheSegment)
{
    for (const MapRect& points : {MapRect{10, 10, 110, 60}, MapRect{10, 10, 40, 110},
                                  MapRect{110, 10, 10, 110}}) {
        CLvLine l = line(points.left, points.top, points.right, points.bottom, 4);
        QRegion region;
        l.MakeBorderRegion(region, l.rect, 4);
        // For the line from 10, 10 to 110, 60 the middle is 60, 35. The point 10, 60 is a corner
        // of the bounding box far from the line, so a region made from the whole box would fail
        // here.
        const QPoint middle((points.left + points.right) / 2, (points.top + points.bottom) / 2);
        EXPECT_TRUE(region.contains(middle));
        EXPECT_FALSE(region.contains(QPoint(points.left, points.bottom)));
        QRegion outline;
        l.MakeOutlineRegion(outline);
        EXPECT_FALSE(outline.isEmpty());
    }
}

TEST(Line, HitTestIsTheSegmentDistance)
{
    CLvLine l = line(0, 0, 100, 100);
    EXPECT_EQ(l.HitTest(50, 50), 0);
    // Past an end the distance is taken to the end point: 3 and 4 beyond 100, 100 give 5, although
    // the endless line through both points passes less than 1 away.
    EXPECT_EQ(l.HitTest(103, 104), 5);
    EXPECT_EQ(l.HitTest(-6, -8), 10);
}

TEST(Line, DrawsFromStartToEnd)
{
    // The start is on the right, so the line runs backwards. Both ends must still be painted, and
    // a point 5 below it stays white.
    CLvLine l = line(150, 20, 10, 20, 1);
    l.color = MakeColorRef(255, 0, 0);
    const QImage image = Paint(l);
    EXPECT_EQ(image.pixel(12, 20) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(148, 20) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(80, 25) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(l.rect, (MapRect{150, 20, 10, 20})); // never normalised
}

TEST(Line, RecordAndHandles)
{
    ByteBuilder b;
    BeginRecord(b, CommonFields{});
    // The reader takes the fields it knows and skips to the end of the part, so the 999 is passed
    // over and the whole record still counts as read.
    b.Open().Int(3).Int(999).Close(); // a newer line part with a tail
    b.Close();
    CLvLine l;
    EXPECT_EQ(ReadRecord(b.bytes, l), b.bytes.size());
    EXPECT_EQ(l.rect, (MapRect{10, 20, 110, 70}));
    EXPECT_EQ(l.handleCount, 3);
    EXPECT_EQ(l.handles[2].cursorId, kTrackMoveCursor);
    int *x, *y;
    // Handle 2 reaches the start's x and handle 1 the end's y, as pointers into rect itself. A
    // number beyond the three handles sets the pointers to null.
    l.GetModifyPointers(2, &x, &y);
    EXPECT_EQ(x, &l.rect.left);
    l.GetModifyPointers(1, &x, &y);
    EXPECT_EQ(y, &l.rect.bottom);
    l.GetModifyPointers(5, &x, &y);
    EXPECT_EQ(x, nullptr);

    ByteBuilder minimal;
    BeginRecord(minimal, CommonFields{});
    LinePart(minimal).Close();
    CLvLine read;
    ReadRecord(minimal.bytes, read);
    EXPECT_EQ(WriteRecord(read).toHex(), minimal.bytes.toHex());
}
