#pragma once

#include <QByteArray>

class CLvObject;
class IMapCommandView;
class MapEventChannel;

// The host's commands to one object of a shown map, as a table: one row per
// code runs the command on the object and says whether the object is then
// redrawn. A new object command is one more row.
namespace MapObjectCommands {

struct Call
{
    CLvObject& object;
    int code;
    int id;
    const QByteArray& data;
    IMapCommandView* view; // none while no view is attached
    MapEventChannel& events;
};

enum class Then { Refresh, Done };

struct Row
{
    int code;
    Then (*run)(const Call& call);
};

// The row of an object command code; null for any other code.
const Row* Find(int code);

} // namespace MapObjectCommands
