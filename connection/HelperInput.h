#pragma once

#include <QByteArray>
#include <QString>

// The standard input of the tunnel and copy programs: the login name and the
// password, each without trailing CRs, DES-encrypted with the helper key,
// Base64-encoded and ended by a line feed. Empty when the helper key is
// unusable (error says why).
QByteArray EncodeHelperInput(const QByteArray& login, const QByteArray& password, QString* error);
