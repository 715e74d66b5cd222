// The size table, the uncompressed size estimate and the page number check
// of the page properties dialog.
#include <PageSizes.h>
#include <ScanRun.h>

#include <gtest/gtest.h>

namespace {

TEST(PageSizes, TwipsAndAreasByIndex)
{
    // A twip is 1/1440 inch, so 12240 x 15840 is 8.5 x 11 inches. The area counts tenths of a
    // square inch: 93.5 becomes 935. The index -1 gives the same size as index 0.
    struct Case { int index; QSize twips; int area; };
    const Case cases[] = {
        {0, {12240, 15840}, 935}, {1, {12240, 20160}, 1190}, {2, {7200, 4320}, 150},
        {3, {5040, 2880}, 70},    {4, {5040, 2880}, 70},     {5, {12240, 15840}, 935},
        {-1, {12240, 15840}, 935},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(pageSizeTwips(c.index), c.twips);
        EXPECT_EQ(pageSizeArea(c.index), c.area);
    }
}

TEST(PageSizes, EstimateInIntegerOrder)
{
    // The order of the divisions decides the result: first by 10, which undoes the tenths in the
    // area, then by 8 for bits to bytes, each dropping its remainder. 109375 / 8 is 13671.875 and
    // shows as 13671.
    struct Case { int resolution; int sizeIndex; int colourMode; const char* text; };
    const Case cases[] = {
        {100, 0, 2, "2805000 bytes"},  // 100 x 935 x 100 / 10 x 24 / 8
        {100, 0, 1, "935000 bytes"},
        {100, 0, 0, "116875 bytes"},
        {300, 1, 2, "32130000 bytes"},
        {125, 3, 0, "13671 bytes"},    // 125 x 70 x 125 / 10 = 109375, x 1 / 8 = 13671
        {175, 2, 1, "459375 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(estimateText(c.resolution, c.sizeIndex, c.colourMode), QString::fromLatin1(c.text));
    }
}

TEST(PageSizes, PageNumberMustLieInRange)
{
    // Both ends of the range are allowed and spaces around the number are ignored. Text that is no
    // number, or is empty, gives no value, just like a number out of range.
    struct Case { const char* text; int upper; std::optional<int> number; };
    const Case cases[] = {
        {"1", 3, 1}, {"3", 3, 3}, {" 2 ", 3, 2}, {"0", 3, std::nullopt}, {"4", 3, std::nullopt},
        {"-1", 3, std::nullopt}, {"two", 3, std::nullopt}, {"", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pageNumberInRange(QString::fromLatin1(c.text), c.upper), c.number);
    }
    EXPECT_EQ(pageNumberPrompt(3), QStringLiteral("Please enter a page number from 1 to 3"));
}

TEST(PageSizes, ScannerPropertiesOfARequest)
{
    ScanRequest request;
    // The values are the size index, the colour mode and the resolution. Index 4 is what becomes
    // 5040 x 2880 twips below.
    request.scan = {4, 1, 250};
    request.source = QStringLiteral("hpaio:/net/HP_LaserJet_MFP_M426fdn?ip=192.168.1.20");
    request.feeder = true;
    request.duplex = true;
    request.duplexType = 2;
    const ScannerProperties p = scannerProperties(request);
    EXPECT_EQ(p.widthTwips, 5040);
    EXPECT_EQ(p.heightTwips, 2880);
    EXPECT_EQ(p.pixelType, 1);
    EXPECT_EQ(p.resolution, 250);
    EXPECT_EQ(p.source, request.source);
    EXPECT_TRUE(p.feeder);
    EXPECT_TRUE(p.duplex);
    EXPECT_EQ(p.duplexMode, 2);
    // The request sets none of these three names; they are expected as fixed values.
    EXPECT_EQ(p.manufacturer, QStringLiteral("TORV"));
    EXPECT_EQ(p.productFamily, QStringLiteral("Imaging"));
    EXPECT_EQ(p.productName, QStringLiteral("LumaGrab"));
}

} // namespace
