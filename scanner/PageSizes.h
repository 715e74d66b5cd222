#pragma once

#include <QSize>
#include <QString>
#include <array>

// The page sizes a scan can ask for, by size index.
struct PageSize
{
    const char* text;  // the list text of the page properties dialog
    int widthTwips;    // 1/1440 inch
    int heightTwips;
    int area;          // tenths of a square inch, for the size estimate
};

const std::array<PageSize, 5>& pageSizes();
// The size sent to the scanner; an unknown index sends Letter.
QSize pageSizeTwips(int sizeIndex);
int pageSizeArea(int sizeIndex);

// The resolutions a scan offers, in dots per inch.
const std::array<int, 8>& scanResolutions();

// Bits per pixel of a colour mode: 1 black and white, 8 grey, 24 colour.
int bitsPerPixel(int colourMode);

// The uncompressed size of a scan, in the integer order the estimate uses.
int estimatedScanBytes(int resolution, int area, int colourMode);
QString estimateText(int resolution, int sizeIndex, int colourMode);
