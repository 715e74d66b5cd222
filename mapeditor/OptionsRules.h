#pragma once

#include <QByteArray>

class CLvObList;
class ObjectIdAllocator;

// What the Options sheet does with the IDs and says to the user.

// The ID the running counter gives next, taken as for a new object: the
// stored next ID moves past it (even when the sheet is cancelled). 0 when
// every ID is in use.
int TakeRunningNextId(ObjectIdAllocator& ids, const CLvObList& objects);
// Offers the typed ID as the running next ID; an ID in use is raised by 1
// (9999 wraps to 1) until a free one is taken. The ID taken; 0 when none.
int AcceptNextId(ObjectIdAllocator& ids, const CLvObList& objects, int typed);
// "ID %d in use, next ID set to %d".
QByteArray NextIdInUseMessage(int typed, int accepted);

inline constexpr int kDefaultEditorPort = 2011;
inline constexpr char kNotDefaultPortQuestion[] =
    "This is not the default, are you sure you want to change it?";
inline constexpr char kPortNotSaved[] = "This setting will not be saved on exit";
inline constexpr char kServerChangeQuestion[] =
    "If you change this setting, you will no longer be able to save any changes.  Are you sure "
    "you want to change?";
