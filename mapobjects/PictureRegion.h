#pragma once

#include <QImage>
#include <QRegion>

#include "Gdi.h"

// The pixels of a picture that are not of its transparent colour.
QRegion OpaqueRegion(const QImage& picture, ColorRef transparent);
