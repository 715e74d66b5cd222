#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

// The date stamp drawn into stored pages: "%m/%d/%Y %H:%M" and the stamp
// text, in grey at the bottom left, on a transparent background or on white.
QString stampLine(const QDateTime& when, const QString& text);
QImage stamped(const QImage& image, const QString& line, bool transparent);
