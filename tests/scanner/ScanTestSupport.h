#pragma once

#include <ScanDocument.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A colour image of one colour, to tell pages apart.
inline QImage solidImage(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The colour at the top left of each page, in page order.
inline QList<QRgb> pageColours(const ScanDocument& document)
{
    QList<QRgb> colours;
    for (int i = 0; i < document.pageCount(); ++i)
        colours.append(document.page(i)->bitmap.pixel(0, 0));
    return colours;
}

// Lets the size workers finish and their results arrive.
inline void settleSizes(ScanDocument& document)
{
    document.waitForSizeWorkers();
    QCoreApplication::processEvents();
}
