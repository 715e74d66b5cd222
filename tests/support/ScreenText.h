#pragma once

#include <HalvaneDoc.h>

#include <QByteArray>

// The document's screen as text, one line a row; cells that hold no
// printable character show as blanks.
inline QByteArray ScreenText(const CHalvaneDoc& doc)
{
    const ScreenModel& s = doc.screen;
    QByteArray text;
    for (int row = 0; row < s.screenRows; ++row) {
        for (int col = 0; col < s.screenCols; ++col) {
            const unsigned char c = s.charAt(col, row);
            text += c >= 0x20 && c < 0x7F ? char(c) : ' ';
        }
        text += '\n';
    }
    return text;
}
