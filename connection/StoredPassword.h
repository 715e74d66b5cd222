#pragma once

#include <QByteArray>
#include <QtGlobal>

// The scrambled, printable form in which session profiles keep credentials.
// It is bound to the file system of the start-in folder and is no protection:
// the file that holds it must be readable by its owner only.

// The key of the file system that held the current folder when first asked;
// read once per process.
quint32 DriveKey();

// XOR of byte i with byte (i mod 4) of the key, least significant first; the
// same operation scrambles and unscrambles.
void ScramblePassword(QByteArray& text, quint32 key);
void ScramblePassword(QByteArray& text);

// Each byte b becomes 'a' + 3 * (random mod 9) + b / 94, then b mod 94 + 33.
void EncodeScrambledText(QByteArray& text);
// Each pair c1 c2 becomes ((c1 - 'a') mod 3) * 94 + (c2 - 33); a lone last
// character is ignored.
void DecodeScrambledText(QByteArray& text);

QByteArray EncodeStoredPassword(QByteArray text, quint32 key);
QByteArray EncodeStoredPassword(const QByteArray& text);
// Reads the current form, and the older one (first character '!' to '`').
QByteArray DecodeStoredPassword(QByteArray text, quint32 key);
QByteArray DecodeStoredPassword(const QByteArray& text);
