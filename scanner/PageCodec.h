#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// The image bytes of a stored page. Pages are kept as PNG, lossless at their
// own depth (1-bit pages stay 1-bit); a colour page is kept as JPEG when the
// user chose that. Reading takes either.
enum class ColourPageFormat { Png, Jpeg };

std::optional<QByteArray> encodePageImage(const QImage& image, ColourPageFormat colourFormat);
// The decoded image in page form, or nothing when the bytes are not an image.
std::optional<QImage> decodePageImage(const QByteArray& bytes);
