#pragma once

#include <QByteArray>

// The lab line's event log in memory: what went to the instrument and what
// came from it, each change of direction marked, at most its last
// MaxChars characters.
class LabLog
{
public:
    enum Direction { Sent = 0, Received = 1, None = 2 };
    static constexpr qsizetype MaxChars = 50000;

    bool isOn() const { return m_on; }
    const QByteArray& text() const { return m_text; }

    // Appends the text while the log is on; a change of direction first
    // appends "\n>>>" (received) or "\n<<<" (sent).
    void LogData(Direction direction, const QByteArray& text);

    // The log switch, first half. Switching on takes effect only while the
    // port is open with pass-through set. Returns the text to write to the
    // log file when the log was on (leading white space removed), which
    // empties it; nothing (and no file) when it was off.
    struct Toggle
    {
        bool writeFile = false;
        QByteArray fileText;
        bool enabled = false; // the log is on now
    };
    Toggle Switch(bool portOpenWithPassThrough);

private:
    bool m_on = false;
    QByteArray m_text;
    Direction m_lastDirection = None;
};
