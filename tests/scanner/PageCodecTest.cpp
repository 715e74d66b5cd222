// The stored image bytes of a page: PNG at the page's own depth, JPEG for
// colour pages when chosen, and both read back.
#include <PageCodec.h>
#include <PageImage.h>

#include <gtest/gtest.h>

namespace {

// A checkerboard of near-black and near-white pixels, dark where x + y is even, brought into the
// form of the mode. The strong contrast leaves both tones present even in black and white.
QImage pattern(int colourMode)
{
    QImage image(8, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(250, 240, 230) : qRgb(10, 20, 30));
    return pageImageForMode(image, colourMode);
}

TEST(PageCodec, PagesAreStoredAsPngOrChosenJpeg)
{
    // The magic is the start of the stored bytes and shows which format was really used. JPEG
    // loses detail, so its case is not exact and just the size is compared.
    struct Case { const char* name; int colourMode; ColourPageFormat format; QByteArray magic; bool exact; };
    const Case cases[] = {
        {"black and white", 0, ColourPageFormat::Png, "\x89PNG", true},
        {"grey", 1, ColourPageFormat::Png, "\x89PNG", true},
        {"colour", 2, ColourPageFormat::Png, "\x89PNG", true},
        {"colour as JPEG", 2, ColourPageFormat::Jpeg, "\xff\xd8\xff", false},
        {"grey stays PNG when JPEG is chosen", 1, ColourPageFormat::Jpeg, "\x89PNG", true},
        {"black and white stays PNG when JPEG is chosen", 0, ColourPageFormat::Jpeg, "\x89PNG", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage page = pattern(c.colourMode);
        const std::optional<QByteArray> bytes = encodePageImage(page, c.format);
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(bytes->startsWith(c.magic));
        const std::optional<QImage> back = decodePageImage(*bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->depth(), page.depth());
        // The mode has to be recoverable from the decoded image alone.
        EXPECT_EQ(colourModeOf(*back), c.colourMode);
        if (c.exact)
            EXPECT_EQ(*back, page);
        else
            EXPECT_EQ(back->size(), page.size());
    }
}

TEST(PageCodec, OnlyPngAndJpegAreRead)
{
    EXPECT_FALSE(decodePageImage(QByteArray()));
    EXPECT_FALSE(decodePageImage("not an image"));
    // A complete 8-byte PNG signature with junk behind it: the right beginning is not enough.
    EXPECT_FALSE(decodePageImage(QByteArray("\x89PNG\r\n\x1a\n", 8) + "cut"));
    // BM is how a BMP file begins.
    EXPECT_FALSE(decodePageImage(QByteArray("BM") + QByteArray(60, '\0')));
    // A null image gives no value instead of empty bytes.
    EXPECT_FALSE(encodePageImage(QImage(), ColourPageFormat::Png));
}

} // namespace
