#pragma once

#include <QByteArray>
#include <QSize>
#include <memory>

class CLvObject;

// The resource toolbar's tools: command ids 42771 to 42790. The grabber
// selects; every other tool makes one object of its class.
inline constexpr int kFirstTool = 42771;
inline constexpr int kLastTool = 42790;
inline constexpr int kGrabberTool = 42776;

struct ObjectTool
{
    int id;
    const char* statusText;
    const char* className; // null: no object (grabber, unused ids)
};

// The tool of the id; null for an id outside the tools.
const ObjectTool* FindObjectTool(int id);
// Tools that can be chosen: not the ellipse and 42773, nor a tool whose
// class this build lacks.
bool IsToolEnabled(int id);
// A new object of the tool's class, the check box tool's switched to a
// check box; null for the grabber and tools without a class.
std::unique_ptr<CLvObject> CreateToolObject(int id);
// A new object is laid out for the screen the map is edited on: it takes
// that design resolution where it has none (a button for each state too).
void GiveDesignResolution(CLvObject& created, QSize design);
// The design-time creation of the object's class: a browser pane puts the
// corners of the rectangle dragged out in order (its dialog shows them as
// they are).
void DesignTimeCreate(CLvObject& created);
// The property dialog mode a new object opens its dialog in: 2 (focus on
// the text) for a text area, 0 for an image; -1 for the others, which open
// none.
int CreationPropertiesMode(const CLvObject& created);
