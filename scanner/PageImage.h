#pragma once

#include <QImage>
#include <QRect>

// The image operations of a page, as small functions on QImage. A page image
// is 1-bit (black and white), 8-bit grey or 32-bit colour; every function
// returns an image of the same kind as its input. Adjustment amounts run
// from -1000 to 1000, 0 leaving the image as it is.

// A received image in the form of its colour mode (0, 1, 2).
QImage pageImageForMode(const QImage& image, int colourMode);
// The colour mode an image's form stands for (its format, not its pixels).
int colourModeOf(const QImage& image);

// Positive amounts sharpen edges, negative ones soften them.
QImage sharpened(const QImage& image, int amount);
// Brightness: every channel moves by amount * 255 / 1000.
QImage intensityChanged(const QImage& image, int amount);
// Positive amounts spread the channels away from the middle grey, negative
// ones pull them towards it.
QImage contrastChanged(const QImage& image, int amount);
// Sharpness, brightness and contrast, each applied only when not 0.
QImage adjusted(const QImage& image, int sharpness, int brightness, int contrast);

// A quarter turn clockwise; the image takes the rotated size.
QImage rotatedQuarter(const QImage& image);
// The part inside rect (clipped to the image).
QImage trimmed(const QImage& image, const QRect& rect);
// Resampled to size.
QImage resized(const QImage& image, const QSize& size);

// The page as it is seen and stored: scaled to zoom percent (integer sizes),
// then adjusted.
QImage pageAsSeen(const QImage& image, int zoom, int sharpness, int brightness, int contrast);
