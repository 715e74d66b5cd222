#pragma once

#include <QByteArray>

// The texts a map sends to the host: five digits of object ID, five of event
// code, then the data. Value events end with CR; clicks and focus events
// have no ending.
namespace MapEvent {

enum Code {
    Click = 1,
    EditChanged = 2,
    Selection = 3,
    ItemSelected = 4,
    ItemDeselected = 5,
    Focus = 6,
    DoubleClick = 7,
    TextByFile = 13,
    RightClick = 14,
    SignOff = 15,
    MouseOver = 16,
    PointerLeft = 17,
    Checked = 100,
    Unchecked = 101,
    BracketOpen = 106,
    BracketClose = 107,
    CellChanged = 125,
    GridClick = 126,
    ImageRequest = 135,
    SubMapRequest = 136,
    SecurityRequest = 137,
    SecurityWritten = 138,
    GroupListRequest = 141,
    SecurityQuery = 145,
    SessionLocked = 146,
};

// The map-level escape (Escape, a refused close, a map that failed to load).
inline constexpr char kEscape[] = "5453569659";

// "%05.05d%05.05d" of ID and code; alone it is a click, focus or control
// event.
QByteArray Prefix(int id, int code);
// Prefix, the value with trailing white space removed (unless keepSpace), CR.
QByteArray Value(int id, int code, const QByteArray& value, bool keepSpace = false);
// Object ID and code read back from a text (0 when they are not digits).
int IdOf(const QByteArray& text);
int CodeOf(const QByteArray& text);

QByteArray TrimTrailing(QByteArray text);

} // namespace MapEvent
