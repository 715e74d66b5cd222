#pragma once

class CLvObList;
class CLvObject;

// Object identifiers are 1..kMaxObjectId; 0 names no object.
inline constexpr int kMaxObjectId = 9999;

// The first object with the ID, or null for IDs outside 1..9999 or unused.
CLvObject* FindObjectById(const CLvObList& objects, int id);
// The first ID from start up to 9999 that no object uses; 0 when none is.
int FindFreeId(const CLvObList& objects, int start);

// How new objects get their IDs: the lowest free one (option 0), or a
// running next ID that wraps to the lowest free one.
class ObjectIdAllocator
{
public:
    int nextIdOption = 0;
    int nextId = 1;

    // The ID for a new object, advancing the running ID; 0 when every ID is
    // in use.
    int AssignNewId(const CLvObList& objects);
    // False (nothing changed) when an object already uses id or it names no
    // object.
    bool SetNextId(const CLvObList& objects, int id);
};

inline constexpr char kNoFreeIdMessage[] =
    "This map already holds 9999 objects; no identifier is left for a new one.";
