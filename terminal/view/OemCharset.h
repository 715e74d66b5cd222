#pragma once

#include <QChar>

// The glyph that the terminal's OEM font shows for a screen byte (code page
// 437, with its pictures for the control bytes).
QChar OemToUnicode(unsigned char c);
