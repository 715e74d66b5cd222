#pragma once

#include <QByteArray>

#include <cstdlib>

// The codes of the host's texts to a shown map: the first five digits of
// "code, object ID, data". Object commands address one object by its ID;
// map-level commands come the same way but act on the map or the frame;
// map commands come through their own block and act on the event queue,
// the zoom and the host-session transfer.
namespace MapCommandCode {

enum ObjectCommand : int {
    SetText = 1,               // text of the object
    SetTextAlso = 2,           // text of the object, same as 1
    Enable = 3,                // enable the object
    Disable = 4,               // disable the object
    SetFont = 5,               // size, weight, style (three digits each), face
    SetColors = 6,             // three nine-digit colours and three digits of flags
    SelectString = 7,          // select the entry that begins with the text
    SelectItem = 8,            // select the item with the text
    DeselectItem = 9,          // deselect the item with the text
    ClearSelection = 10,       // clear every selection
    SetTextAndColor = 11,      // a nine-digit colour, then the text
    DefaultButton = 12,        // make the button with this ID the default one
    SelectCurrent = 100,       // select the current item
    DeselectCurrent = 101,     // deselect the current item
    CollectLines = 106,        // text: start collecting lines
    EndCollectLines = 107,     // text: end collecting lines
    AddItem = 108,             // five-digit one-based index, then the item
    DeleteItem = 109,          // five-digit one-based index, then the item
    FocusAndSelect = 110,      // focus the object, select an edit's text
    SetOption = 114,           // option text of a rectangle-based object
    ScrollIntoView = 115,      // scroll the object into view
    Navigate = 116,            // browser: show the page
    SetHelpText = 118,         // help text of a rectangle-based object
    FocusAndSelectAlso = 120,  // same as 110
    SetColumns = 121,          // columns of a list control
    ScrollToBottom = 122,      // scroll to the last line
    SetCellText = 125,         // text of a grid cell
    Show = 127,                // show (nonzero) or hide the object
    SetColumnComboItems = 128, // two-digit column, then its combo items
    SetCellColors = 129,       // colours of a grid cell
    SuspendDrawing = 130,      // suspend (nonzero) or resume drawing
    SetInputMask = 132,        // input mask of an edit
    SetCellAttribute = 142,    // attribute of a grid cell
    SetHtml = 144,             // one-digit mode, then the page's HTML
    SetCellCombo = 148,        // combo items of the current grid cell
    SetModified = 150,         // one-digit modified flag
    QueryValue = 151,          // answer the value, enabled or visible state
    Focus = 153,               // focus the object, select nothing
    SetReadOnly = 154,         // read-only (nonzero) or writable
};

enum MapLevelCommand : int {
    PrintPage = 102,           // print the map as one page
    StartPrintJob = 103,       // start a print job
    EndPrintJob = 104,         // end the print job
    StartDuplexPrintJob = 105, // start a print job printed on both sides
    MoveFrameToOrigin = 117,   // move the main window to the screen's top left
    SignOffNow = 123,          // sign off now
    OnlineHelp = 124,          // the frame's on-line help
    LoadAllSecurity = 131,     // load the security of every map
    PhysiciansWeb = 133,       // the frame's physicians' web page
    SetGroupList = 141,        // the newline-separated security groups
    SecurityAnswer = 145,      // the map server's security answer
    SystemDashboard = 149,     // the frame's system dashboard
    RedrawSwitch = 152,        // 0 turns redrawing on, any other number off
};

enum MapCommand : int {
    HoldEvents = 111,          // hold the user's events
    SendNextEvent = 112,       // send the oldest held event
    Zoom = 113,                // zoom to the percent in the ID field
    DiscardEvents = 119,       // discard the held events
    LoadFromHost = 134,        // map data that came through the host session
    ReplayQueued = 143,        // run the commands queued during a transfer
};

// What a value query (151) asks for, the number in its data.
enum ValueQuery : int {
    AskValue = 0,              // the object's value
    AskEnabled = 1,            // 1 when the object is enabled
    AskVisible = 2,            // 1 when the object is visible
};

// The code the traffic log gives a map being opened, with its reference.
inline constexpr int OpenMap = 220;

// The fields of a command are decimal numbers read as atoi reads them.
inline int Number(const QByteArray& text)
{
    return std::atoi(text.constData());
}

// The number in the digits at [from, from + width) of text; the caller
// checked the length.
inline int NumberAt(const QByteArray& text, int from, int width)
{
    return Number(text.mid(from, width));
}

} // namespace MapCommandCode
