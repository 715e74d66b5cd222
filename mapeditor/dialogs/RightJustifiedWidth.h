#pragma once

#include <QByteArray>

// The characters a picture clause shows: its length, or with a repeat
// count (a character followed by a number in parentheses) that number
// plus the characters after the closing parenthesis.
int PictureCharacters(const QByteArray& clause);
