/*
 * Checks the rectangle object: option strings, hit testing, drawing on screen and in print, resize
 * handles, and loading of its class part. Most tests start from makeRect, a blue rectangle with a
 * red frame, so that fill and border can be told apart by colour in the painted image. The loading
 * test replaces the global list of default colours and puts it back at the end.
 */
#include <gtest/gtest.h>

#include "ArchiveHelpers.h"
#include "DefaultColors.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapFixtures.h"
#include "PaintHelpers.h"

namespace {

CLvRect makeRect(int transparent, int weight, int printoption = -1)
{
    CLvRect r;
    r.rect = {10, 10, 60, 40};
    r.transparent = transparent;
    r.bgcolor = MakeColorRef(0, 0, 255);
    r.color = MakeColorRef(255, 0, 0);
    r.weight = weight;
    // The frame can be switched off and on again by options, and the saved weight is what brings
    // the loaded width back.
    r.savedWeight = weight;
    r.printoption = printoption;
    return r;
}

} // namespace

TEST(Rectangle, SetOption)
{
    const struct
    {
        // The first character picks the setting and the second its value: 1 is the frame, 2
        // transparency, 3 the help text option. Turning the frame on restores a loaded weight of
        // 3, but gives 1 when the loaded weight was 0. Unknown, empty or one-character options
        // change nothing.
        int loadedWeight;
        QList<QByteArray> options;
        int weight, transparent, helptextoption;
    } cases[] = {
        {3, {"10"}, 0, 0, 2},
        {3, {"10", "11"}, 3, 0, 2},
        {0, {"11"}, 1, 0, 2},
        {3, {"21"}, 3, 1, 2},
        {3, {"21", "20"}, 3, 0, 2},
        {3, {"31"}, 3, 0, 1},
        {3, {"91", "", "5"}, 3, 0, 2},
    };
    for (const auto& t : cases) {
        CLvRect r = makeRect(0, t.loadedWeight);
        for (const QByteArray& o : t.options)
            r.SetOption(o);
        EXPECT_EQ(r.weight, t.weight) << t.options.join(',').constData();
        EXPECT_EQ(r.transparent, t.transparent) << t.options.join(',').constData();
        EXPECT_EQ(r.helptextoption, t.helptextoption) << t.options.join(',').constData();
    }
}

TEST(Rectangle, HitTestNearTheFrameOnly)
{
    CLvRect plain;
    plain.rect = {0, 0, 100, 100};
    CLvText filled;
    filled.rect = {0, 0, 100, 100};
    // The result is a distance. An unfilled rectangle measures to its nearest edge, 50 from the
    // centre, while a filled one counts its whole inside as 0. The point at x = 130 is 30 beyond
    // the right edge at 100.
    EXPECT_EQ(plain.HitTest(50, 50), 50);
    EXPECT_EQ(filled.HitTest(50, 50), 0);
    EXPECT_EQ(plain.HitTest(0, 30), 0);
    EXPECT_EQ(filled.HitTest(130, 50), 30);
}

TEST(Rectangle, DrawFillAndBorder)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    {
        CLvRect r = makeRect(0, 1);
        const QImage image = Paint(r);
        EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, red & 0xFFFFFF);  // top-left of the frame
        // Right and bottom are exclusive, so 60 and 40 are already outside.
        EXPECT_EQ(image.pixel(59, 39) & 0xFFFFFF, red & 0xFFFFFF);  // right - 1, bottom - 1
        EXPECT_EQ(image.pixel(30, 25) & 0xFFFFFF, blue & 0xFFFFFF); // the fill
        EXPECT_EQ(image.pixel(60, 25) & 0xFFFFFF, 0xFFFFFFu);       // outside
        EXPECT_EQ(image.pixel(9, 25) & 0xFFFFFF, 0xFFFFFFu);
    }
    {
        CLvRect r = makeRect(1, 0);
        EXPECT_TRUE(IsBlank(Paint(r)));
    }
    {
        CLvRect r = makeRect(0, 1);
        r.drawSuspended = 1;
        EXPECT_TRUE(IsBlank(Paint(r)));
    }
}

TEST(Rectangle, PrintOptionChoosesFillAndBorder)
{
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const struct
    {
        int printoption;
        // The option works as two bits, 1 for the fill and 2 for the border, so 3 prints both and
        // 0 neither.
        bool fill, border;
    } cases[] = {{2, false, true}, {1, true, false}, {3, true, true}, {0, false, false}};
    for (const auto& t : cases) {
        CLvRect r = makeRect(0, 1, t.printoption);
        const QImage image = Paint(r, true);
        EXPECT_EQ(CountPixels(image, blue) > 0, t.fill) << t.printoption;
        EXPECT_EQ(CountPixels(image, red) > 0, t.border) << t.printoption;
    }
}

TEST(Rectangle, BoundsAndHandles)
{
    CLvRect r = makeRect(0, 2);
    MapRect bounds;
    r.GetBoundsRect(bounds);
    // With a weight of 2 the bounds reach 7 pixels past each edge: 10 - 7 = 3 and 60 + 7 = 67.
    EXPECT_EQ(bounds, (MapRect{3, 3, 67, 47}));
    r.BuildHandleRegions(1);
    EXPECT_EQ(r.handleCount, 9);
    EXPECT_EQ(r.HitTestHandles(7, 7), 0);
    EXPECT_EQ(r.HitTestHandles(62, 42), 2);
    EXPECT_EQ(r.HitTestHandles(30, 20), 8);
    // A fixed width takes away the corner and side handles, leaving the one in the middle of the
    // top edge, at x = 35.
    r.fixedWidth = 1;
    r.BuildHandleRegions(1);
    EXPECT_EQ(r.HitTestHandles(7, 7), -1);
    EXPECT_EQ(r.HitTestHandles(62, 25), -1);
    EXPECT_EQ(r.HitTestHandles(35, 6), 4);
    r.BuildHandleRegions(0);
    EXPECT_EQ(r.HitTestHandles(30, 20), -1);
}

TEST(Rectangle, ClassPartVersions)
{
    const QList<CDefaultColors> saved = theDefaultColors;
    theDefaultColors = {CDefaultColors(0, "Zero", 0x00010101)};
    const struct
    {
        // The numbers are version, transparency, colour and, from version 2, an index into the
        // default colours. Index 0 replaces the stored colour with the named one, and index 1
        // finds no entry in a list of one, so the stored colour stays.
        QList<std::int64_t> part;
        int transparent;
        ColorRef bgcolor;
    } cases[] = {
        {{1, 1, 0x00222222}, 1, 0x00222222},
        {{2, 0, 0x00222222, 0}, 0, 0x00010101},
        {{2, 0, 0x00222222, 1}, 0, 0x00222222}, // index past the named colours
    };
    for (const auto& t : cases) {
        ByteBuilder b;
        BeginRecord(b, CommonFields{});
        b.Open();
        for (auto v : t.part)
            b.Int(v);
        b.Close().Close();
        CLvRect r;
        ReadRecord(b.bytes, r);
        EXPECT_EQ(r.transparent, t.transparent);
        EXPECT_EQ(r.bgcolor, t.bgcolor);
    }
    theDefaultColors = saved;
}
