#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What the unit at the head of the host stream is. The tokenizer frames the
// bytes and decodes the escape sequences; what a unit does to the screen,
// the modes or the host is left to the document.
enum class HostTokenKind {
    Incomplete, // the unit has not arrived whole: nothing is taken yet
    Ignored, // bytes that carry nothing (a NUL, 0x80, a dropped sequence)
    Printable, // 0x20 to 0x7F
    Character, // a control or private byte shown as a character
    StrayEscape, // an unknown escape: its ESC is shown, the rest follows
    Control, // a control byte of the emulation (code)
    HostCommand, // a command its handler frames from the lead byte (code)
    PrivateByte, // a private byte the document runs (code, first, text)

    // Escape sequences.
    Identify,
    KeyboardLock, // first: 1 locks
    ClearRegionHome,
    Home,
    CursorAddress, // first: row in the region, second: column (-1: out of range)
    DecimalAddress, // first: row in the region, second: column (0-based)
    TouchBlink, // code: the blink byte
    InsertRow,
    HostMessage, // text
    SetAttribute, // code: the attribute character
    GraphicsChar, // code
    SwitchRegion,
    ScrollMode, // first: 1 scrolls
    InsertBlank,
    DeleteRow,
    ClearToEndOfRow,
    DeleteChar,
    ClearToRegionEnd,
    ScreenFeature, // code: the feature byte
    InsertMode, // first: 1 inserts
    SplitScreenOff,
    SplitScreen, // first: the bottom row of the upper region (-1: the full screen)
    SplitScreenCharacter, // code: a mode byte that is shown instead
    MailBell,
    HomeKeyString, // text
    FunctionKeyLabel, // first: the key, text
    FunctionKeyString, // first: the key, text
};

struct HostToken
{
    HostTokenKind kind = HostTokenKind::Incomplete;
    // The bytes the unit covers (0 while incomplete or framed by a handler).
    int length = 0;
    unsigned char code = 0;
    int first = 0;
    int second = 0;
    QByteArray text;
};

// Bytes in, one token out: the framing of the host stream without any
// screen. The width of the screen only limits the host message.
class HostStreamTokenizer
{
public:
    explicit HostStreamTokenizer(int screenColumns) : m_screenColumns(screenColumns) {}

    HostToken next(QByteArrayView input) const;

private:
    HostToken control(QByteArrayView input) const;
    HostToken escape(QByteArrayView input) const;
    HostToken privateByte(QByteArrayView input) const;
    HostToken decimalAddress(QByteArrayView input) const;
    HostToken hostMessage(QByteArrayView input) const;
    HostToken splitScreen(QByteArrayView input) const;
    HostToken functionKeyText(QByteArrayView input) const;

    int m_screenColumns;
};
