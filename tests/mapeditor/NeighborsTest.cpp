/*
 * Checks how map objects record the objects they touch and how that record keeps them touching
 * when the map is scaled to another resolution. ComputeNeighbors runs over the whole list first,
 * then each object is scaled on its own. The order matters, because the record has to be made from
 * the positions before scaling.
 */
#include <gtest/gtest.h>

#include "LvObList.h"
#include "LvRect.h"
#include "Neighbors.h"

namespace {

// The list takes ownership, so the raw pointer is read before the move and stays usable as long as
// the list keeps the object.
CLvObject* Add(CLvObList& list, MapRect r)
{
    auto o = std::make_unique<CLvRect>();
    o->rect = r;
    CLvObject* raw = o.get();
    list.AddTail(std::move(o));
    return raw;
}

// Scales in list order and does not refresh the neighbours; callers run ComputeNeighbors
// beforehand.
void ScaleAll(const CLvObList& list, int fromX, int fromY, int toX, int toY)
{
    for (const auto& o : list)
        o->ScaleToResolution(fromX, fromY, toX, toY, 1);
}

} // namespace

TEST(Neighbors, RecordsTheBestNeighbourPerAxis)
{
    CLvObList list;
    CLvObject* a = Add(list, {10, 10, 100, 50});
    Add(list, {99, 0, 150, 20});   // right, overlap 10
    Add(list, {100, 15, 150, 60}); // right, overlap 35: wins
    Add(list, {103, 10, 150, 50}); // too far
    Add(list, {10, 48, 30, 70});   // below, overlap 20
    Add(list, {40, 50, 90, 70});   // below, overlap 50: wins
    ComputeNeighbors(list);
    // The winning rectangles start at 100 across and 50 down, which are the first two values. The
    // losers start at 99 and 48, so choosing by distance or list order alone would show up here.
    EXPECT_EQ(a->neighbor, (MapRect{100, 50, 1, 1}));

    CLvObList lonely;
    CLvObject* alone = Add(lonely, {0, 0, 10, 10});
    Add(lonely, {200, 200, 210, 210});
    ComputeNeighbors(lonely);
    EXPECT_EQ(alone->neighbor, (MapRect{-1, -1, -1, -1}));
    // -1 means no neighbour, so moving the object must leave it alone; shifted by 5 it would turn
    // into 4 and look like a position.
    alone->Offset(5, 5);
    EXPECT_EQ(alone->neighbor, (MapRect{-1, -1, -1, -1}));
}

TEST(Neighbors, TouchingObjectsStayTouchingAcrossResolutions)
{
    const struct
    {
        MapRect first, right, below;
    } cases[] = {
        {{13, 7, 117, 41}, {117, 20, 233, 60}, {13, 41, 60, 90}},   // edge to edge
        {{0, 0, 102, 51}, {100, 10, 180, 40}, {20, 49, 90, 80}},    // overlapping by 2
        {{33, 33, 333, 133}, {332, 33, 400, 133}, {33, 132, 333, 233}},
    };
    for (const auto& c : cases) {
        CLvObList list;
        CLvObject* first = Add(list, c.first);
        CLvObject* right = Add(list, c.right);
        CLvObject* below = Add(list, c.below);
        // The gap is kept in plain units and is not scaled. It is 0 for touching edges and
        // negative for overlaps: 100 - 102 = -2 in the second case.
        const long long gapX = (long long)c.right.left - c.first.right;
        const long long gapY = (long long)c.below.top - c.first.bottom;
        // The second pass starts from the rectangles the first one left behind, so the gaps must
        // survive two roundings. Neighbours are computed anew each time, since the old record
        // refers to the old positions.
        for (auto [fromX, fromY, toX, toY] : {std::array{800, 600, 1024, 768},
                                              std::array{1024, 768, 800, 600}}) {
            ComputeNeighbors(list);
            ScaleAll(list, fromX, fromY, toX, toY);
            EXPECT_EQ((long long)right->rect.left - first->rect.right, gapX)
                << c.first.left << " to " << toX;
            EXPECT_EQ((long long)below->rect.top - first->rect.bottom, gapY)
                << c.first.left << " to " << toX;
        }
    }
}

TEST(Neighbors, ScalingValues)
{
    const struct
    {
        // The factor is 1.28 on both axes and fractions are dropped: 60 becomes 76.8, so 76. A
        // height of 30 becomes 38, which puts the bottom at 76 + 38 = 114 and not at 90 * 1.28 =
        // 115. A width of 100 ends up as 127, one short of 128.
        MapRect before, after;
    } cases[] = {
        {{100, 100, 200, 150}, {128, 128, 255, 191}},
        {{50, 60, 50, 90}, {64, 76, 64, 114}}, // zero width stays zero
        {{50, 60, 80, 60}, {64, 76, 102, 76}}, // zero height stays zero
    };
    for (const auto& c : cases) {
        CLvObList list;
        CLvObject* o = Add(list, c.before);
        ComputeNeighbors(list);
        ScaleAll(list, 800, 600, 1024, 768);
        EXPECT_EQ(o->rect, c.after) << c.before.left << "," << c.before.top;
        ScaleAll(list, 1024, 768, 1024, 768);
        EXPECT_EQ(o->rect, c.after) << "equal resolutions change nothing";
    }
}
