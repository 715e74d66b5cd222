/*
 * Checks how object IDs are looked up and handed out against a real object list. Valid IDs run
 * from 1 to 9999, and 0 means that there is none. The allocator takes either the lowest free ID
 * or, with the running option on, the next ID it keeps. The list decides which IDs are taken, so
 * each test fills it first.
 */
#include <gtest/gtest.h>

#include "LvObList.h"
#include "LvRect.h"
#include "ObjectIds.h"

namespace {

void AddWithIds(CLvObList& list, std::initializer_list<int> ids)
{
    for (int id : ids) {
        auto r = std::make_unique<CLvRect>();
        r->ID = id;
        list.AddTail(std::move(r));
    }
}

} // namespace

TEST(ObjectIds, FindObjectAndFreeIds)
{
    CLvObList list;
    AddWithIds(list, {1, 2, 4, 9999, 0});
    EXPECT_EQ(FindObjectById(list, 0), nullptr);
    EXPECT_EQ(FindObjectById(list, 10000), nullptr);
    ASSERT_NE(FindObjectById(list, 4), nullptr);
    EXPECT_EQ(FindObjectById(list, 4)->ID, 4);
    // From 1 the search passes 1 and 2 and stops at 3. From 9999, which is taken, it gives 0 and
    // does not wrap, while starts below 1 search from 1.
    const struct
    {
        int start, free;
    } cases[] = {{1, 3}, {3, 3}, {4, 5}, {9999, 0}, {10000, 0}, {0, 3}, {-5, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(FindFreeId(list, c.start), c.free) << c.start;
}

TEST(ObjectIds, RunningNextIdWraps)
{
    CLvObList list;
    AddWithIds(list, {1, 2, 5});
    ObjectIdAllocator ids;
    ids.nextIdOption = 1;
    ids.nextId = 9998;
    // Once 9999 is handed out the next ID wraps to the lowest free one, 3, because 1 and 2 are
    // taken. After 4 comes 6, since 5 is in the list.
    const struct
    {
        int assigned, nextAfter;
    } steps[] = {{9998, 9999}, {9999, 3}, {3, 4}, {4, 6}};
    for (const auto& s : steps) {
        const int id = ids.AssignNewId(list);
        EXPECT_EQ(id, s.assigned);
        EXPECT_EQ(ids.nextId, s.nextAfter) << id;
        // The allocator does not add the object itself, so the list must receive the ID before the
        // next step.
        AddWithIds(list, {id});
    }
}

TEST(ObjectIds, LowestFreeWithoutRunningId)
{
    CLvObList list;
    AddWithIds(list, {1, 3});
    ObjectIdAllocator ids;
    ids.nextId = 50;
    EXPECT_EQ(ids.AssignNewId(list), 2);
    EXPECT_EQ(ids.nextId, 50);
}

TEST(ObjectIds, ExhaustedIdsGiveNoId)
{
    CLvObList list;
    for (int id = 1; id <= kMaxObjectId; ++id)
        AddWithIds(list, {id});
    for (int option : {0, 1}) {
        ObjectIdAllocator ids;
        ids.nextIdOption = option;
        ids.nextId = 77;
        EXPECT_EQ(ids.AssignNewId(list), 0) << option;
        EXPECT_EQ(ids.nextId, 77);
    }
}

TEST(ObjectIds, SetNextIdRefusesUsedIds)
{
    CLvObList list;
    AddWithIds(list, {7});
    ObjectIdAllocator ids;
    EXPECT_FALSE(ids.SetNextId(list, 7));
    EXPECT_FALSE(ids.SetNextId(list, 0));
    EXPECT_FALSE(ids.SetNextId(list, 10000));
    EXPECT_EQ(ids.nextId, 1);
    EXPECT_TRUE(ids.SetNextId(list, 8));
    EXPECT_EQ(ids.nextId, 8);
}
