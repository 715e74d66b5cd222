/*
 * Applies the Options sheet's ID rules on top of ObjectIdAllocator and words the message for an ID
 * in use.
 */
#include "OptionsRules.h"

#include "ObjectIds.h"

int TakeRunningNextId(ObjectIdAllocator& ids, const CLvObList& objects)
{
    // A copy is switched to the running mode, so the user's own option stays; only the advanced
    // nextId goes back.
    ObjectIdAllocator running = ids;
    running.nextIdOption = 1;
    const int id = running.AssignNewId(objects);
    ids.nextId = running.nextId;
    return id;
}

int AcceptNextId(ObjectIdAllocator& ids, const CLvObList& objects, int typed)
{
    int id = typed < 1 || typed > kMaxObjectId ? 1 : typed;
    // 9999 tries reach each ID once: typed 9998 with 9998 and 9999 in use goes on to 1.
    for (int tried = 0; tried < kMaxObjectId; ++tried) {
        if (ids.SetNextId(objects, id))
            return id;
        id = id >= kMaxObjectId ? 1 : id + 1;
    }
    return 0;
}

QByteArray NextIdInUseMessage(int typed, int accepted)
{
    return "ID " + QByteArray::number(typed) + " in use, next ID set to " +
           QByteArray::number(accepted);
}
