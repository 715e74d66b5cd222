// The page image operations on small images with known pixels.
#include <PageImage.h>

#include <gtest/gtest.h>

namespace {

// Takes the values row by row from the top left. There must be at least width x height of them, as
// the iterator is not checked against the end.
QImage grey(int width, int height, std::initializer_list<int> values)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    auto v = values.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.scanLine(y)[x] = uchar(*v++);
    return image;
}

// The inverse of grey(), for images of any depth. Where red, green and blue are equal, qGray
// returns that same value, so greys come back unchanged.
std::vector<int> greyValues(const QImage& image)
{
    std::vector<int> values;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            values.push_back(qGray(image.pixel(x, y)));
    return values;
}

TEST(PageImage, QuarterTurnClockwise)
{
    // 3 x 2:  1 2 3      2 x 3:  4 1
    //         4 5 6              5 2
    //                            6 3
    const QImage turned = rotatedQuarter(grey(3, 2, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(turned.size(), QSize(2, 3));
    EXPECT_EQ(turned.format(), QImage::Format_Grayscale8);
    // A pixel at (x, y) moves to (height - 1 - y, x): the 4 at (0, 1) lands at (0, 0), and the 1
    // at (0, 0) lands at (1, 0).
    EXPECT_EQ(greyValues(turned), (std::vector<int>{4, 1, 5, 2, 6, 3}));

    QImage colour(2, 1, QImage::Format_RGB32);
    colour.setPixel(0, 0, qRgb(255, 0, 0));
    colour.setPixel(1, 0, qRgb(0, 0, 255));
    const QImage colourTurned = rotatedQuarter(colour);
    EXPECT_EQ(colourTurned.size(), QSize(1, 2));
    // The left end of the row becomes the top of the column; a turn the other way would put blue
    // there.
    EXPECT_EQ(colourTurned.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(colourTurned.pixel(0, 1), qRgb(0, 0, 255));

    // At 1 bit per pixel a row of two pixels shares a byte, while the turned column needs a row
    // for each, so this form is checked separately.
    const QImage mono = pageImageForMode(grey(2, 1, {0, 255}), 0);
    const QImage monoTurned = rotatedQuarter(mono);
    EXPECT_EQ(monoTurned.depth(), 1);
    EXPECT_EQ(greyValues(monoTurned), (std::vector<int>{0, 255}));
    // Four turns give the image back.
    const QImage base = grey(3, 2, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(rotatedQuarter(rotatedQuarter(rotatedQuarter(rotatedQuarter(base)))), base);
}

TEST(PageImage, TrimKeepsTheRectangleClippedToTheImage)
{
    const QImage image = grey(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(greyValues(trimmed(image, QRect(1, 1, 2, 2))), (std::vector<int>{5, 6, 8, 9}));
    // The rectangle covers columns 2 to 6 and rows -1 to 0. Just the pixel at (2, 0) lies inside
    // the image, and its value is 3.
    EXPECT_EQ(greyValues(trimmed(image, QRect(2, -1, 5, 2))), (std::vector<int>{3}));
}

TEST(PageImage, ResizeSamplesBilinearly)
{
    // Halving averages each 2 x 2 block.
    const QImage halved = resized(grey(4, 2, {0, 100, 200, 200, 100, 200, 0, 0}), QSize(2, 1));
    // The left block holds 0, 100, 100 and 200, the right one 200, 200, 0 and 0; both add up to
    // 400 and average 100.
    EXPECT_EQ(greyValues(halved), (std::vector<int>{100, 100}));
    // Doubling a flat image keeps it flat.
    const QImage doubled = resized(grey(2, 2, {50, 50, 50, 50}), QSize(4, 4));
    EXPECT_EQ(greyValues(doubled), std::vector<int>(16, 50));
    // A 1-bit image stays 1-bit.
    const QImage mono = pageImageForMode(grey(2, 2, {0, 0, 255, 255}), 0);
    const QImage monoDoubled = resized(mono, QSize(4, 4));
    EXPECT_EQ(monoDoubled.depth(), 1);
    // The corners lie away from the border between the black and white rows, so they must keep
    // their pure values.
    EXPECT_EQ(qGray(monoDoubled.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(monoDoubled.pixel(3, 3)), 255);
}

TEST(PageImage, IntensityAndContrastTables)
{
    // Both settings run in thousandths. Intensity adds that share of 255, so 100 adds 25.5 and 64
    // becomes 89.5, rounded to 90. Contrast scales the distance from 128: -500 halves it and 500
    // doubles it. Results are held to 0 to 255.
    struct Case { const char* name; int intensity; int contrast; std::vector<int> expected; };
    const QImage base = grey(4, 1, {0, 64, 128, 250});
    const Case cases[] = {
        {"none", 0, 0, {0, 64, 128, 250}},
        {"brighter by a tenth", 100, 0, {26, 90, 154, 255}},     // + 25.5, rounded
        {"darker by a fifth", -200, 0, {0, 13, 77, 199}},        // - 51
        {"brightest", 1000, 0, {255, 255, 255, 255}},
        {"half contrast", 0, -500, {64, 96, 128, 189}},          // (v - 128) / 2 + 128
        {"no contrast", 0, -1000, {128, 128, 128, 128}},
        {"double contrast", 0, 500, {0, 0, 128, 255}},           // (v - 128) x 2 + 128
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves at least one setting at 0, so the table does not depend on the order of
        // the two steps.
        EXPECT_EQ(greyValues(contrastChanged(intensityChanged(base, c.intensity), c.contrast)), c.expected);
    }
}

TEST(PageImage, SharpenAmplifiesEdgesAndSoftenBlurs)
{
    const QImage flat = grey(3, 3, {90, 90, 90, 90, 90, 90, 90, 90, 90});
    // In a flat image each pixel equals its mean, so there is no difference to amplify, whatever
    // the strength.
    EXPECT_EQ(sharpened(flat, 800), flat);
    // A bright centre on black: its 3x3 mean is 100 / 9.
    const QImage dot = grey(3, 3, {0, 0, 0, 0, 100, 0, 0, 0, 0});
    EXPECT_EQ(qGray(sharpened(dot, 500).pixel(1, 1)), 189);   // 100 + 1 x (100 - 11.1)
    EXPECT_EQ(qGray(sharpened(dot, -1000).pixel(1, 1)), 11);  // the mean
    // Just four pixels of the corner's 3x3 block lie in the image. Averaging those alone would
    // give 25; 11 shows that the sum is still divided by nine.
    EXPECT_EQ(qGray(sharpened(dot, -1000).pixel(0, 0)), 11);
    // Colour channels are sharpened each on its own.
    QImage colourDot(3, 3, QImage::Format_RGB32);
    colourDot.fill(qRgb(0, 90, 0));
    colourDot.setPixel(1, 1, qRgb(100, 90, 0));
    // Red has the bright dot and goes from 100 to 189, while green is flat at 90 and blue at 0, so
    // both stay.
    EXPECT_EQ(sharpened(colourDot, 500).pixel(1, 1), qRgb(189, 90, 0));
    EXPECT_EQ(sharpened(colourDot, -1000).pixel(2, 2), qRgb(11, 90, 0));
}

TEST(PageImage, AdjustmentsKeepThePageForm)
{
    const QImage mono = pageImageForMode(grey(2, 1, {0, 255}), 0);
    EXPECT_EQ(adjusted(mono, 300, 200, 100).depth(), 1);
    EXPECT_EQ(adjusted(grey(1, 1, {10}), 300, 200, 100).format(), QImage::Format_Grayscale8);
    QImage colour(1, 1, QImage::Format_RGB32);
    colour.fill(qRgb(10, 20, 30));
    const QImage brighter = adjusted(colour, 0, 100, 0);
    // The second number is the intensity: 100 adds 25.5 to each channel, so 10, 20 and 30 round to
    // 36, 46 and 56.
    EXPECT_EQ(brighter.pixel(0, 0), qRgb(36, 46, 56));
}

TEST(PageImage, PageAsSeenScalesToItsZoom)
{
    QImage page(10, 6, QImage::Format_Grayscale8);
    page.fill(40);
    // The zoom is a percentage, so 50 halves 10 x 6 to 5 x 3.
    EXPECT_EQ(pageAsSeen(page, 50, 0, 0, 0).size(), QSize(5, 3));
    EXPECT_EQ(pageAsSeen(page, 200, 0, 0, 0).size(), QSize(20, 12));
    EXPECT_EQ(pageAsSeen(page, 100, 0, 0, 0), page);
    // At zoom 100 the adjustments still apply: 40 + 25.5 rounds to 66 in all 60 pixels.
    EXPECT_EQ(greyValues(pageAsSeen(page, 100, 0, 100, 0)), std::vector<int>(60, 66));
}

TEST(PageImage, ReceivedImagesTakeTheFormOfTheirMode)
{
    QImage colour(2, 1, QImage::Format_RGB32);
    colour.setPixel(0, 0, qRgb(250, 250, 250));
    colour.setPixel(1, 0, qRgb(5, 5, 5));
    struct Case { int mode; int depth; int colourMode; };
    // The modes 0, 1 and 2 stand for 1, 8 and 32 bits per pixel, and colourModeOf must lead back
    // from the image to the mode.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 8, 1}, Case{2, 32, 2}}) {
        SCOPED_TRACE(c.mode);
        const QImage page = pageImageForMode(colour, c.mode);
        EXPECT_EQ(page.depth(), c.depth);
        EXPECT_EQ(colourModeOf(page), c.colourMode);
    }
}

} // namespace
