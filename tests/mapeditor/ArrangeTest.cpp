/*
 * Checks the functions that align, centre, space, resize and nudge a selection of map objects, and
 * the renumbering of their tab order by clicks. Most tests run a table of cases with a fresh
 * Objects for each, so no case sees another's moves. Where one object serves as the reference, it
 * is the last one added.
 */
#include <gtest/gtest.h>

#include "Arrange.h"
#include "LvLine.h"
#include "LvObList.h"
#include "LvRect.h"

namespace {

// A list of rectangles owned by the list, with raw pointers to them.
struct Objects
{
    CLvObList list;
    std::vector<CLvObject*> all;
    CLvObject* Add(MapRect r, int id = 0)
    {
        auto o = std::make_unique<CLvRect>();
        o->rect = r;
        // The size is read before the push below, so default ids run 1, 2, 3 in the order of
        // adding.
        o->ID = id ? id : int(all.size()) + 1;
        all.push_back(o.get());
        // The move hands ownership to the list, so the raw pointer has to be taken before it.
        list.AddTail(std::move(o));
        return all.back();
    }
};

std::vector<MapRect> Rects(const std::vector<CLvObject*>& objects)
{
    std::vector<MapRect> out;
    for (CLvObject* o : objects)
        out.push_back(o->rect);
    return out;
}

} // namespace

TEST(Arrange, AlignToTheDominantObject)
{
    const struct
    {
        AlignEdge edge;
        // Expected place of the first object, whose 20 x 10 size must survive: aligning right
        // moves its right edge from 20 to 200, which puts left at 180.
        MapRect other;
    } cases[] = {
        {AlignEdge::Left, {100, 0, 120, 10}},
        {AlignEdge::Right, {180, 0, 200, 10}},
        {AlignEdge::Top, {0, 100, 20, 110}},
        {AlignEdge::Bottom, {0, 140, 20, 150}},
    };
    for (const auto& c : cases) {
        Objects o;
        o.Add({0, 0, 20, 10});
        o.Add({100, 100, 200, 150});
        EXPECT_TRUE(AlignSelection(o.all, c.edge));
        EXPECT_EQ(o.all[0]->rect, c.other) << int(c.edge);
        EXPECT_EQ(o.all[1]->rect, (MapRect{100, 100, 200, 150}));
    }
    Objects aligned;
    aligned.Add({5, 0, 20, 10});
    aligned.Add({5, 40, 9, 50});
    aligned.Add({5, 20, 30, 30});
    EXPECT_FALSE(AlignSelection(aligned.all, AlignEdge::Left));
}

TEST(Arrange, CenterReferences)
{
    // Window centring moves the union as one block: (301 - 50) / 2 gives 125 with the half
    // dropped, so the lefts 0 and 30 become 125 and 155.
    const struct
    {
        CenterReference option;
        Axis axis;
        MapRect other;
        MapRect dominant;
    } cases[] = {
        // the union 0..50 x 0..40 in a 301 x 200 window
        {CenterReference::Window, Axis::Horizontal, {125, 0, 145, 10}, {155, 30, 175, 40}},
        {CenterReference::Window, Axis::Vertical, {0, 80, 20, 90}, {30, 110, 50, 120}},
        // only the other object moves onto the dominant's centre
        {CenterReference::Dominant, Axis::Horizontal, {30, 0, 50, 10}, {30, 30, 50, 40}},
        {CenterReference::Dominant, Axis::Vertical, {0, 30, 20, 40}, {30, 30, 50, 40}},
    };
    for (const auto& c : cases) {
        Objects o;
        o.Add({0, 0, 20, 10});
        o.Add({30, 30, 50, 40});
        EXPECT_TRUE(CenterSelection(o.all, c.axis, c.option, {301, 200}));
        EXPECT_EQ(o.all[0]->rect, c.other) << int(c.option) << int(c.axis);
        EXPECT_EQ(o.all[1]->rect, c.dominant) << int(c.option) << int(c.axis);
    }
}

TEST(Arrange, SpaceEvenlyAndWithAGap)
{
    const int minusOne = -1, ten = 10;
    // A null gap keeps the outer objects in place and shares out the free room: 60 less the widths
    // of 50 leaves two gaps of 5, so the middle object starts at 15. A given gap counts on from
    // the leftmost object, and -1 overlaps neighbours by one. Neighbours go by position, not by
    // order of adding.
    const struct
    {
        const int* gap;
        std::vector<MapRect> after;
    } cases[] = {
        {nullptr, {{0, 0, 10, 5}, {50, 0, 60, 5}, {15, 0, 45, 5}}},
        {&minusOne, {{0, 0, 10, 5}, {38, 0, 48, 5}, {9, 0, 39, 5}}},
        {&ten, {{0, 0, 10, 5}, {60, 0, 70, 5}, {20, 0, 50, 5}}},
    };
    for (const auto& c : cases) {
        Objects o;
        o.Add({0, 0, 10, 5});
        o.Add({50, 0, 60, 5});
        o.Add({20, 0, 50, 5});
        SpaceSelection(o.all, Axis::Horizontal, c.gap);
        EXPECT_EQ(Rects(o.all), c.after) << (c.gap ? *c.gap : 999);
    }
}

// The smaller coordinate stays and the larger one moves, whichever edge holds it: a line from 30
// back to 10 becomes 110 back to 10.
TEST(Arrange, MakeSameSizeKeepsOrientation)
{
    const struct
    {
        SameSize what;
        MapRect before, after;
    } cases[] = {
        {SameSize::Width, {10, 10, 20, 20}, {10, 10, 110, 20}},
        {SameSize::Height, {10, 10, 20, 20}, {10, 10, 20, 60}},
        {SameSize::Both, {10, 10, 20, 20}, {10, 10, 110, 60}},
        // a line drawn bottom to top keeps pointing upwards
        {SameSize::Height, {10, 80, 30, 40}, {10, 90, 30, 40}},
        {SameSize::Width, {30, 0, 10, 5}, {110, 0, 10, 5}},
    };
    for (const auto& c : cases) {
        Objects o;
        o.Add(c.before);
        o.Add({200, 200, 300, 250});
        MakeSameSize(o.all, c.what);
        EXPECT_EQ(o.all[0]->rect, c.after) << int(c.what) << " " << c.before.top;
    }
}

TEST(Arrange, NudgeThenRenormalize)
{
    Objects o;
    o.Add({0, 5, 10, 15});
    o.Add({40, 0, 50, 10});
    EXPECT_TRUE(NudgeSelection({o.all[0]}, -1, 0));
    EXPECT_EQ(o.all[0]->rect, (MapRect{-1, 5, 9, 15}));
    // The smallest x is -1, so both objects shift right by 1, also the one that was not nudged.
    // The second call finds nothing to shift and returns false.
    EXPECT_TRUE(Renormalize(o.list));
    EXPECT_EQ(Rects(o.all), (std::vector<MapRect>{{0, 5, 10, 15}, {41, 0, 51, 10}}));
    EXPECT_FALSE(Renormalize(o.list));
}

TEST(Arrange, TabOrderClicks)
{
    Objects o;
    for (int i = 0; i < 4; ++i)
        o.Add({i * 100, 0, i * 100 + 50, 30}, 11 + i);
    for (CLvObject* x : o.all)
        x->focusable = 1;
    TabOrderMode mode;
    mode.Enter();
    auto ids = [&] {
        std::vector<int> out;
        for (CLvObject* x : TabOrderMode::Labelled(o.list))
            out.push_back(x->ID);
        return out;
    };
    // the fourth object clicked first becomes number 1
    EXPECT_TRUE(mode.Click(o.list, {305, 5}, false));
    EXPECT_EQ(ids(), (std::vector<int>{14, 11, 12, 13}));
    // ctrl on label 3 (object 12), then a click gives object 11 number 4
    EXPECT_TRUE(mode.Click(o.list, {105, 5}, true));
    EXPECT_EQ(mode.nextNumber, 4);
    EXPECT_FALSE(mode.Click(o.list, {5, 5}, false)) << "the last number ends the mode";
    EXPECT_EQ(ids(), (std::vector<int>{14, 12, 13, 11}));
    EXPECT_TRUE(mode.orderChanged);
    EXPECT_FALSE(mode.active);

    // The first round left orderChanged true, so this round also shows that the flag is cleared
    // again.
    mode.Enter();
    EXPECT_FALSE(mode.Click(o.list, {5, 200}, false)) << "a miss ends the mode";
    EXPECT_FALSE(mode.orderChanged);
}
