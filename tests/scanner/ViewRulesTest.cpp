// Zoom steps and the crop rectangle's arithmetic.
#include <ViewRules.h>

#include <gtest/gtest.h>

namespace {

TEST(ViewRules, ZoomSteps)
{
    struct Case { int zoom; bool canEnlarge; int enlarged; bool canReduce; int reduced; };
    // Steps are 20 wide and held within 20 to 200: 190 enlarges to 200 rather than 210, and 30
    // reduces to 20 rather than 10. At a limit the step returns the zoom unchanged and the
    // matching can-check is false.
    const Case cases[] = {
        {100, true, 120, true, 80}, {200, false, 200, true, 180}, {20, true, 40, false, 20},
        {30, true, 50, true, 20},   {190, true, 200, true, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(ViewRules::canEnlarge(true, c.zoom), c.canEnlarge);
        EXPECT_EQ(ViewRules::enlarged(c.zoom), c.enlarged);
        EXPECT_EQ(ViewRules::canReduce(true, c.zoom), c.canReduce);
        EXPECT_EQ(ViewRules::reduced(c.zoom), c.reduced);
    }
    // At 100 both directions are open, so the refusal here comes from the first argument alone.
    EXPECT_FALSE(ViewRules::canEnlarge(false, 100));
    EXPECT_FALSE(ViewRules::canReduce(false, 100));
}

TEST(ViewRules, CropRowsCountFromTheBottom)
{
    struct Case { QRect crop; int zoom; int height; ViewRules::BottomUpRect trim; QRect topDown; };
    // The trim is left, bottom, right, top in unzoomed pixels. In the first case the zoomed height
    // is 500, so rows 20 to 220 from the top are 280 to 480 from the bottom, and doubling gives
    // 560 to 960. Counted from the top again, the crop starts at 1000 - 960 = 40. In the third
    // case 5 / 2 is rounded down to 2.
    const Case cases[] = {
        // (10, 20) to (110, 220) at 50% on 1000 rows.
        {QRect(QPoint(10, 20), QSize(100, 200)), 50, 1000, {20, 560, 220, 960}, QRect(20, 40, 200, 400)},
        {QRect(0, 0, 50, 30), 100, 30, {0, 0, 50, 30}, QRect(0, 0, 50, 30)},
        {QRect(5, 10, 20, 10), 200, 40, {2, 30, 12, 35}, QRect(2, 5, 10, 5)},
        // The zoomed height is rounded down first: 1001 rows at 50% are 500.
        {QRect(QPoint(10, 20), QSize(100, 200)), 50, 1001, {20, 560, 220, 960}, QRect(20, 41, 200, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        const ViewRules::BottomUpRect trim = ViewRules::cropTrim(c.crop, c.zoom, c.height);
        EXPECT_EQ(trim, c.trim);
        EXPECT_EQ(ViewRules::topDownRect(trim, c.height), c.topDown);
    }
}

TEST(ViewRules, SelectionIsScrolledAndClipped)
{
    struct Case { QRect dragged; QPoint scroll; QSize image; QRect expected; };
    // The scroll offset is added first, 10 + 5 = 15 across. Clipping then cuts the size as well:
    // -10 to 30 becomes 0 to 30, so 40 wide shrinks to 30.
    const Case cases[] = {
        {QRect(10, 10, 20, 20), {5, 7}, {100, 100}, QRect(15, 17, 20, 20)},
        {QRect(-10, -10, 40, 40), {0, 0}, {100, 100}, QRect(0, 0, 30, 30)},
        {QRect(90, 90, 40, 40), {0, 0}, {100, 100}, QRect(90, 90, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.x());
        EXPECT_EQ(ViewRules::selectionRect(c.dragged, c.scroll, c.image), c.expected);
    }
    // A drag up and to the left gives the same rectangle as one down and right.
    EXPECT_EQ(ViewRules::rectBetween({30, 40}, {10, 20}), QRect(10, 20, 20, 20));
    EXPECT_EQ(ViewRules::rectBetween({10, 20}, {30, 40}), QRect(10, 20, 20, 20));
    // Equal x values give a width of zero, whatever the height.
    EXPECT_TRUE(ViewRules::rectBetween({10, 20}, {10, 40}).isEmpty());
}

} // namespace
