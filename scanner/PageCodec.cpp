/*
 * Encodes a page image for storage and decodes it again, passing it through pageImageForMode both
 * ways so that pages are 1-bit, 8-bit grey or 32-bit colour on either side.
 */
#include "PageCodec.h"

#include "PageImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

std::optional<QByteArray> encodePageImage(const QImage& image, ColourPageFormat colourFormat)
{
    if (image.isNull())
        return std::nullopt;
    // The JPEG choice touches colour pages only; grey and 1-bit pages stay PNG.
    const bool jpeg = colourFormat == ColourPageFormat::Jpeg && colourModeOf(image) == 2;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, jpeg ? "jpeg" : "png");
    if (jpeg)
        writer.setQuality(90);
    if (!writer.write(pageImageForMode(image, colourModeOf(image))))
        return std::nullopt;
    return bytes;
}

std::optional<QImage> decodePageImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Found from the bytes themselves, so other formats Qt could read are refused before decoding.
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return pageImageForMode(image, colourModeOf(image));
}
