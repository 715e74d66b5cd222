/*
 * Holds the pixel operations on pages: changing form, sharpening, brightness, contrast, rotating,
 * trimming and scaling. The tone, sharpening and scaling functions share one path: workingForm
 * gives 8-bit grey or 32-bit colour, the arithmetic runs on that, and backToForm makes a 1-bit
 * page 1-bit again. Rotating and trimming move pixels without that detour. pageAsSeen chains
 * scaling and the adjustments. Functions return a new image and leave the caller's untouched.
 */
#include "PageImage.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The form point and neighbourhood operations work in: 8-bit grey or 32-bit
// colour. A 1-bit image goes through grey and back.
QImage workingForm(const QImage& image)
{
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    // 16-bit grey and grey-palette images land here and lose nothing but depth or palette.
    if (colourModeOf(image) != 2)
        return image.convertToFormat(QImage::Format_Grayscale8);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage backToForm(const QImage& result, const QImage& source)
{
    // Only 1-bit is restored. A palette colour image, for example, comes back as 32-bit colour.
    if (source.depth() == 1)
        return result.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    return result;
}

int clampChannel(double value)
{
    // Rounds first, then limits: 254.6 gives 255, 281 gives 255 and -3.2 gives 0.
    return std::clamp(int(std::lround(value)), 0, 255);
}

// Applies a table to every channel.
QImage mapped(const QImage& image, const std::array<uchar, 256>& table)
{
    QImage work = workingForm(image);
    const bool grey = work.format() == QImage::Format_Grayscale8;
    for (int y = 0; y < work.height(); ++y) {
        // The non-const scanLine detaches work from the pixels it may still share with the
        // caller's image.
        uchar* line = work.scanLine(y);
        if (grey) {
            for (int x = 0; x < work.width(); ++x)
                line[x] = table[line[x]];
        } else {
            auto* px = reinterpret_cast<QRgb*>(line);
            for (int x = 0; x < work.width(); ++x)
                px[x] = qRgb(table[qRed(px[x])], table[qGreen(px[x])], table[qBlue(px[x])]);
        }
    }
    return backToForm(work, image);
}

// Channel c (0 red, 1 green, 2 blue; grey has only 0) of a working-form pixel.
int channel(const QImage& work, int x, int y, int c)
{
    if (work.format() == QImage::Format_Grayscale8)
        return work.constScanLine(y)[x];
    const QRgb p = reinterpret_cast<const QRgb*>(work.constScanLine(y))[x];
    return c == 0 ? qRed(p) : c == 1 ? qGreen(p) : qBlue(p);
}

// The new pixels are uninitialised, so the caller has to write every one. Palette and resolution
// are carried over.
QImage emptyLike(const QImage& image, int width, int height)
{
    QImage out(width, height, image.format());
    out.setColorTable(image.colorTable());
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    return out;
}

} // namespace

QImage pageImageForMode(const QImage& image, int colourMode)
{
    switch (colourMode) {
    // Threshold conversion gives plain black and white without a dither pattern.
    case 0: return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    case 1: return image.convertToFormat(QImage::Format_Grayscale8);
    default: return image.convertToFormat(QImage::Format_RGB32);
    }
}

int colourModeOf(const QImage& image)
{
    // By the image's form, never by its content: a colour page of a white
    // sheet stays a colour page.
    if (image.depth() == 1)
        return 0;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: return 1;
    // Qt calls a palette grey only if entry i is the grey level i; the same greys in another order
    // count as colour.
    case QImage::Format_Indexed8: return image.isGrayscale() ? 1 : 2;
    default: return 2;
    }
}

QImage sharpened(const QImage& image, int amount)
{
    if (amount == 0 || image.isNull())
        return image;
    const QImage work = workingForm(image);
    // A second image is needed because each pixel reads its neighbours' old values. Writing into
    // work would feed sharpened pixels into the next mean.
    QImage out = work;
    const bool grey = work.format() == QImage::Format_Grayscale8;
    // Every byte of a pixel is treated alike; the unused byte of a colour
    // pixel is 0xFF throughout and stays so.
    const int channels = grey ? 1 : 4;
    // Unsharp masking against the 3x3 mean; a negative weight blends towards
    // the mean instead, reaching it at -1000.
    const double weight = amount > 0 ? amount / 500.0 : amount / 1000.0;
    const int w = work.width();
    const int h = work.height();
    for (int y = 0; y < h; ++y) {
        // Rows and columns beyond the edge repeat the edge, so there are nine samples everywhere
        // and the division by 9 holds. A corner pixel counts four times.
        const uchar* rows[3] = {work.constScanLine(std::max(0, y - 1)), work.constScanLine(y),
                                work.constScanLine(std::min(h - 1, y + 1))};
        uchar* target = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int columns[3] = {std::max(0, x - 1), x, std::min(w - 1, x + 1)};
            for (int c = 0; c < channels; ++c) {
                int sum = 0;
                for (const uchar* row : rows)
                    for (int column : columns)
                        sum += row[column * channels + c];
                const int p = rows[1][x * channels + c];
                // With a pixel of 100 and a mean of 90, amount 500 has weight 1 and gives 110;
                // amount -1000 has weight -1 and gives 90, the mean.
                target[x * channels + c] = uchar(clampChannel(p + weight * (p - sum / 9.0)));
            }
        }
    }
    return backToForm(out, image);
}

QImage intensityChanged(const QImage& image, int amount)
{
    if (amount == 0 || image.isNull())
        return image;
    // The amount is in thousandths of the full range: 200 adds 51, so 100 becomes 151 and 230
    // stops at 255.
    std::array<uchar, 256> table{};
    for (int v = 0; v < 256; ++v)
        table[v] = uchar(clampChannel(v + amount * 255.0 / 1000.0));
    return mapped(image, table);
}

QImage contrastChanged(const QImage& image, int amount)
{
    if (amount == 0 || image.isNull())
        return image;
    // Keeps the factor below from turning negative and flipping the tones.
    amount = std::clamp(amount, -1000, 1000);
    // 1000 spreads without bound (every channel to 0 or 255), -1000 flattens
    // to the middle grey.
    const double factor = amount > 0 ? 1000.0 / std::max(1, 1000 - amount) : (1000 + amount) / 1000.0;
    std::array<uchar, 256> table{};
    // 128 is the fixed point. At amount 500 the factor is 2 and 100 becomes 72; at -500 it is 0.5
    // and 100 becomes 114.
    for (int v = 0; v < 256; ++v)
        table[v] = uchar(clampChannel((v - 128) * factor + 128));
    return mapped(image, table);
}

QImage adjusted(const QImage& image, int sharpness, int brightness, int contrast)
{
    // The order matters. Brightness 200 then contrast 500 takes 100 to 151 and on to 174; the
    // other way round it would give 72 and then 123. A 1-bit page is thresholded again after each
    // step that changes it.
    return contrastChanged(intensityChanged(sharpened(image, sharpness), brightness), contrast);
}

// Turns the page clockwise: of a page 3 wide and 2 high, the top right pixel (2, 0) goes to (1,
// 2), the bottom right.
QImage rotatedQuarter(const QImage& image)
{
    if (image.isNull())
        return image;
    const int w = image.width();
    const int h = image.height();
    QImage out = emptyLike(image, h, w);
    // Source (x, y) goes to (h - 1 - y, x).
    if (image.depth() == 1) {
        // setPixel touches single bits, so the fill gives the padding bits at the row ends a
        // defined value.
        out.fill(0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.setPixel(h - 1 - y, x, uint(image.pixelIndex(x, y)));
    } else if (image.depth() == 8) {
        // The bytes may be palette indexes; they can be moved unchanged because emptyLike copied
        // the palette.
        for (int y = 0; y < h; ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < w; ++x)
                out.scanLine(x)[h - 1 - y] = line[x];
        }
    } else {
        const QImage src = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_RGB32);
        // out was made in the source's format. If that is not 32 bits deep, it must be made anew
        // to match src before QRgb values are written.
        if (out.depth() != 32)
            out = emptyLike(src, h, w);
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            for (int x = 0; x < w; ++x)
                reinterpret_cast<QRgb*>(out.scanLine(x))[h - 1 - y] = line[x];
        }
    }
    return out;
}

QImage trimmed(const QImage& image, const QRect& rect)
{
    // Clipped because QImage::copy would fill the parts outside the image with blank pixels.
    return image.copy(rect.intersected(image.rect()));
}

QImage resized(const QImage& image, const QSize& size)
{
    // An empty target size gives a null image; a null source is returned as it is.
    if (image.isNull() || size.isEmpty() || size == image.size())
        return size.isEmpty() ? QImage() : image;
    const QImage work = workingForm(image);
    // Built from work, not image, so that a 1-bit page has grey levels to blend before it is
    // thresholded.
    QImage out = emptyLike(work, size.width(), size.height());
    const bool grey = work.format() == QImage::Format_Grayscale8;
    const double sx = double(work.width()) / size.width();
    const double sy = double(work.height()) / size.height();
    // Bilinear, sampling at pixel centres.
    for (int y = 0; y < size.height(); ++y) {
        // Halving 4 rows to 2 samples at 0.5 and 2.5, the midpoints of two row pairs. Doubling 2
        // rows would start at -0.25, which the clamp moves to 0.
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, work.height() - 1.0);
        const int y0 = int(fy);
        // On the last row both samples are the same row, so nothing is read past the image.
        const int y1 = std::min(y0 + 1, work.height() - 1);
        const double ty = fy - y0;
        for (int x = 0; x < size.width(); ++x) {
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, work.width() - 1.0);
            const int x0 = int(fx);
            const int x1 = std::min(x0 + 1, work.width() - 1);
            const double tx = fx - x0;
            std::array<int, 3> v{};
            for (int c = 0; c < (grey ? 1 : 3); ++c) {
                const double top = channel(work, x0, y0, c) * (1 - tx) + channel(work, x1, y0, c) * tx;
                const double bottom = channel(work, x0, y1, c) * (1 - tx) + channel(work, x1, y1, c) * tx;
                // Rounded only here, after blending across and then down, so rounding errors do
                // not add up.
                v[c] = clampChannel(top * (1 - ty) + bottom * ty);
            }
            if (grey)
                out.scanLine(y)[x] = uchar(v[0]);
            else
                reinterpret_cast<QRgb*>(out.scanLine(y))[x] = qRgb(v[0], v[1], v[2]);
        }
    }
    return backToForm(out, image);
}

QImage pageAsSeen(const QImage& image, int zoom, int sharpness, int brightness, int contrast)
{
    QImage scaled = image;
    // zoom is a percentage and the division cuts off: 333 pixels at 50 give 166. At least 1 pixel
    // is kept, since a size of 0 would give a null image.
    if (zoom != 100 && !image.isNull())
        scaled = resized(image, QSize(std::max(1, image.width() * zoom / 100),
                                      std::max(1, image.height() * zoom / 100)));
    // Adjusted after scaling, so the sharpening neighbourhood is measured in pixels of the result.
    return adjusted(scaled, sharpness, brightness, contrast);
}
