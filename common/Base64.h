#pragma once

#include <QByteArray>

// Base64 with a line feed after every 64 output characters and at the end.
QByteArray Base64Encode(const QByteArray& data);
