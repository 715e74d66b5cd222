#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>

// The current folder, '/' and the name without its leading separators; an
// empty text when the current folder cannot be read.
QByteArray MakeCurrentDirPath(const QByteArray& name);

// Fits a picture to width x height. It is resampled to that size when it is
// narrower and grow is set, or wider and shrink is set (result: empty
// rectangle). Otherwise it becomes a canvas of that size with the picture
// unchanged in its centre (filled with fillColour when the picture is
// narrower and fill is set); the result is that centred rectangle when the
// picture is narrower and no fill was asked, else empty.
QRect FitBitmap(QImage& image, int width, int height, bool grow, bool shrink, bool fill,
                const QColor& fillColour);

// TRUE when a program is registered for the document type: the registry key
// HKEY_CLASSES_ROOT\.pdf (.xls), or a default application for its MIME type.
bool IsPdfRegistered();
bool IsXlsRegistered();
