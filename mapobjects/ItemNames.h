#pragma once

#include <QByteArray>

// A name from a map or the host that the map turns into a file (images,
// button pictures, sub-maps), confined to its folder: backslashes become
// '/', and an absolute name, a drive name or any ".." part gives an empty
// name (nothing is fetched).
QByteArray ConfinedItemName(const QByteArray& name);

// The name of an item's large-screen variant, in the "1024/" folder; a name
// already there stays as it is.
QByteArray HighResItemName(const QByteArray& name);
