#pragma once

#include <QByteArray>

// 20 digest bytes as 40 lower-case hexadecimal characters.
QByteArray HexDigest(const unsigned char digest[20]);

// SHA-1 of the text up to its first zero byte, in hexadecimal.
QByteArray Sha1Hex(const QByteArray& text);
