#pragma once

#include <QByteArray>

class EditDocument;
class EditorServerLink;
struct MapHeader;

enum class OpenResult
{
    Opened,  // the server's map was read
    NewMap,  // the server has no map of that name: an empty map of it
    Failed,  // nothing opened (connection, server error, corrupt map)
};

// Opens the map the reference names (text before 0x01) from the editor's
// map server. Every open starts from a new map's state, so nothing of the
// previous map stays. Only a map the server lacks opens empty; any other
// failure opens nothing, so that a later save cannot overwrite the
// server's copy with an empty map.
OpenResult OpenMapFromServer(EditDocument& document, const QByteArray& reference,
                             EditorServerLink& link, QByteArray* name);

// What a map the server does not have yet starts with: the desktop's
// general font as map font and the first named colour as background.
void StartNewMap(MapHeader& header);

// The map's backdrop item of the name from the server, as a 24-bit
// image; "Error %d loading image" and no backdrop when it cannot be read.
void LoadBackdrop(EditDocument& document, const QByteArray& name, EditorServerLink& link);

inline constexpr char kCorruptMapMessage[] = "WARNING: this map is corrupt.  Please try again.";
