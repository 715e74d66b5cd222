#pragma once

#include <QByteArray>

// TRUE when the desktop names a default application for the MIME type
// (xdg-mime query default). FALSE when it names none or xdg-mime is missing.
bool HasDefaultApplication(const QByteArray& mimeType);
