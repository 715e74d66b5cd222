/*
 * Renders a map object into an in-memory image and counts pixels, so that tests can judge drawing
 * without a window.
 */
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "LvObject.h"

// Paints the object on a white image of the given size.
inline QImage Paint(CLvObject& object, bool printing = false, QSize size = {200, 150})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Smoothed glyph edges would blend with the white ground and escape an exact colour count.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    MapDC dc{painter, printing};
    if (printing)
        object.PrintTo(dc);
    else
        object.Draw(dc);
    // Painting has to be finished before the image is handed out.
    painter.end();
    return image;
}

inline int CountPixels(const QImage& image, QRgb color, QRect area = {})
{
    // A default QRect stands for the whole image. Any other area must lie inside it, since pixel()
    // needs valid coordinates; bottom() and right() are inclusive, hence the <= below.
    if (area.isNull())
        area = image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                ++n;
    return n;
}

// Pixels within tolerance of color on every channel (small text may be
// smoothed by the font engine).
inline int CountPixelsNear(const QImage& image, QRgb color, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(color)) <= tolerance
                && std::abs(qGreen(p) - qGreen(color)) <= tolerance
                && std::abs(qBlue(p) - qBlue(color)) <= tolerance)
                ++n;
        }
    return n;
}

// Relies on Paint's white ground: one pixel of another colour is enough to make it false.
inline bool IsBlank(const QImage& image)
{
    return CountPixels(image, qRgb(255, 255, 255)) == image.width() * image.height();
}
