#pragma once

#include <QChar>

// The glyph that the terminal's OEM font shows for a screen byte (code page
// 437, with its pictures for the control bytes).
QChar OemToUnicode(unsigned char c);

// Bytes above 178: the box-drawing and block characters of code page 437.
inline bool IsBoxChar(unsigned char c)
{
    return c > 178;
}
