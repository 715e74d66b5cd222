/*
 * Fixed tables of page sizes and resolutions, with the arithmetic that turns a choice from them
 * into a size to request and a byte estimate to show.
 */
#include "PageSizes.h"

const std::array<PageSize, 5>& pageSizes()
{
    // The driver's licence size is sent as the business card size.
    static const std::array<PageSize, 5> sizes{{
        {"8.5 x 11 Letter", 12240, 15840, 935},
        {"8.5 x 14 Legal", 12240, 20160, 1190},
        {"5 x 3 Index card", 7200, 4320, 150},
        {"3.5 x 2 Business card", 5040, 2880, 70},
        {"3.5 x 2.125 Driver's License/Insurance Cards", 5040, 2880, 70},
    }};
    return sizes;
}

QSize pageSizeTwips(int sizeIndex)
{
    if (sizeIndex < 0 || sizeIndex >= int(pageSizes().size()))
        sizeIndex = 0;
    const PageSize& size = pageSizes()[sizeIndex];
    return QSize(size.widthTwips, size.heightTwips);
}

int pageSizeArea(int sizeIndex)
{
    // The same fallback as in pageSizeTwips, so the estimate belongs to the size that is sent.
    if (sizeIndex < 0 || sizeIndex >= int(pageSizes().size()))
        sizeIndex = 0;
    return pageSizes()[sizeIndex].area;
}

const std::array<int, 8>& scanResolutions()
{
    static const std::array<int, 8> values{100, 125, 150, 175, 200, 225, 250, 300};
    return values;
}

int bitsPerPixel(int colourMode)
{
    switch (colourMode) {
    case 0: return 1;
    case 1: return 8;
    default: return 24;
    }
}

int estimatedScanBytes(int resolution, int area, int colourMode)
{
    // Dividing by 10 before multiplying by the bits keeps the product inside an int: Legal at 300
    // in colour reaches 257,040,000, where the other order would pass 2,147,483,647.
    return resolution * area * resolution / 10 * bitsPerPixel(colourMode) / 8;
}

QString estimateText(int resolution, int sizeIndex, int colourMode)
{
    return QStringLiteral("%1 bytes")
        .arg(estimatedScanBytes(resolution, pageSizeArea(sizeIndex), colourMode));
}
