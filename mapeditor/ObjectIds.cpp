/*
 * Looks objects up by ID and hands out free IDs by scanning the object list each time, so nothing
 * has to be updated when objects come or go. The allocator keeps just the option and the running
 * next ID between calls.
 */
#include "ObjectIds.h"

#include "LvObList.h"
#include "LvObject.h"

CLvObject* FindObjectById(const CLvObList& objects, int id)
{
    if (id < 1 || id > kMaxObjectId)
        return nullptr;
    for (const auto& object : objects)
        if (object->ID == id)
            return object.get();
    return nullptr;
}

int FindFreeId(const CLvObList& objects, int start)
{
    if (start < 1)
        start = 1;
    if (start > kMaxObjectId)
        return 0;
    // One pass marks the used IDs, index 0 staying unused, so the search need not walk the list
    // once per candidate.
    std::vector<bool> used(kMaxObjectId + 1);
    for (const auto& object : objects)
        if (object->ID >= 1 && object->ID <= kMaxObjectId)
            used[size_t(object->ID)] = true;
    for (int id = start; id <= kMaxObjectId; ++id)
        if (!used[size_t(id)])
            return id;
    return 0;
}

namespace {

int FreeFromOrWrap(const CLvObList& objects, int start)
{
    const int id = FindFreeId(objects, start);
    return id ? id : FindFreeId(objects, 1);
}

} // namespace

int ObjectIdAllocator::AssignNewId(const CLvObList& objects)
{
    if (nextIdOption == 0)
        return FindFreeId(objects, 1);
    const int id = FreeFromOrWrap(objects, nextId);
    if (!id)
        return 0;
    // The first free ID above the new one, the new one counting as used.
    int next = FindFreeId(objects, id + 1);
    if (!next) {
        // Nothing is free above id, so the running ID wraps: with 1, 2 in use and nextId 9999, id
        // is 9999 and nextId becomes 3. If id was the last free one, nextId stays as it was.
        next = FindFreeId(objects, 1);
        if (next == id)
            next = FindFreeId(objects, id + 1);
    }
    if (next)
        nextId = next;
    return id;
}

bool ObjectIdAllocator::SetNextId(const CLvObList& objects, int id)
{
    if (id < 1 || id > kMaxObjectId || FindObjectById(objects, id))
        return false;
    nextId = id;
    return true;
}
