#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// DES-CBC with PKCS padding and a zero IV, which protects the user name and
// password handed to the helper programs on their command line. The 8-byte
// key is the site setting "HelperKey" (16 hexadecimal digits); the client and
// the helpers read the same setting. On failure the result is empty and
// error says why.
std::optional<QByteArray> EncryptForHelper(const QByteArray& text, QString* error = nullptr);
std::optional<QByteArray> DecryptForHelper(const QByteArray& cipher, QString* error = nullptr);

// The key in use, from the setting or its default.
QByteArray HelperCipherKey();
