#include "FrameGeometry.h"

#include <gtest/gtest.h>

namespace {

// Borders of 4, a caption of 20, a menu of 19, a view edge of 2 and 50
// pixels of bars: the metrics of a typical primary window.
FrameMetrics Primary()
{
    return {.frameX = 4, .frameY = 4, .caption = 20, .menu = 19, .edgeX = 2, .edgeY = 2,
            .bars = 50};
}

// A secondary window: no menu, no bars, no view edge.
FrameMetrics Secondary()
{
    return {.frameX = 4, .frameY = 4, .caption = 20};
}

struct FullScreenCase
{
    const char* name;
    QSize screen;
    FrameMetrics metrics;
    QSize grid;
    int mode;
    bool secondary;
    QRect expected;
};

class FullScreenRectTest : public ::testing::TestWithParam<FullScreenCase>
{
};

TEST_P(FullScreenRectTest, Rectangle)
{
    const FullScreenCase& c = GetParam();
    FullScreenRequest request;
    request.screen = c.screen;
    request.metrics = c.metrics;
    request.grid = c.grid;
    request.mode = c.mode;
    request.secondary = c.secondary;
    request.maxPosition = QPoint(10, 12);
    EXPECT_EQ(GetFullScreenRect(request), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FullScreenRectTest,
    ::testing::Values(
        // Mode 1: only the borders (frame and view edge) lie outside the screen.
        FullScreenCase{"mode1", {1024, 768}, Primary(), {640, 400}, 1, false,
                       QRect(-6, -4, 1024 + 12, 768 + 8)},
        // Mode 2 also pushes caption and menu above the screen.
        FullScreenCase{"mode2", {1024, 768}, Primary(), {640, 400}, 2, false,
                       QRect(-6, -4 - 39, 1024 + 12, 768 + 8 + 39)},
        // Mode 0: grid plus edges, bars, menu, caption and borders, at the
        // remembered maximised position.
        FullScreenCase{"mode0", {1024, 768}, Primary(), {640, 400}, 0, false,
                       QRect(10, 12, 640 + 4 + 8, 400 + 4 + 50 + 19 + 20 + 8)},
        // Mode 0 in a secondary window: centred on the screen.
        FullScreenCase{"mode0 secondary", {1024, 768}, Secondary(), {640, 400}, 0, true,
                       QRect((1024 - 648) / 2, (768 - 428) / 2, 648, 428)},
        // Mode 0 with a grid wider than the screen: as mode 1.
        FullScreenCase{"mode0 wide grid", {800, 600}, Primary(), {1056, 400}, 0, false,
                       QRect(-6, -4, 812, 608)},
        // Mode 0 whose window would be taller than the mode-1 rectangle: as
        // mode 1, so no row or bar ends up below the screen.
        FullScreenCase{"mode0 tall grid", {800, 600}, Primary(), {640, 560}, 0, false,
                       QRect(-6, -4, 812, 608)},
        // Mode 0 exactly as wide as the screen still fits.
        FullScreenCase{"mode0 grid as wide as screen", {1040, 768}, Secondary(), {1040, 600}, 0,
                       true, QRect(-4, (768 - 628) / 2, 1048, 628)},
        // Mode 0 without a view: as mode 1.
        FullScreenCase{"mode0 no view", {1024, 768}, Primary(), {}, 0, false,
                       QRect(-6, -4, 1036, 776)}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(FitWindowRect, MaximisedTakesTargetOthersKeepCornerAndShrink)
{
    const QRect target(-4, -4, 808, 608);
    EXPECT_EQ(FitWindowRect(QRect(100, 50, 300, 200), target, true), target);
    EXPECT_EQ(FitWindowRect(QRect(100, 50, 300, 200), target, false), QRect(100, 50, 300, 200));
    EXPECT_EQ(FitWindowRect(QRect(100, 50, 900, 700), target, false), QRect(100, 50, 808, 608));
    EXPECT_EQ(FitWindowRect(QRect(100, 50, 900, 100), target, false), QRect(100, 50, 808, 100));
}

TEST(ScreenMode, CyclesZeroOneTwo)
{
    EXPECT_EQ(NextScreenMode(0), 1);
    EXPECT_EQ(NextScreenMode(1), 2);
    EXPECT_EQ(NextScreenMode(2), 0);
}

TEST(LabelPanes, CountAndWidth)
{
    EXPECT_EQ(LabelPaneCountFor(80), 10);
    EXPECT_EQ(LabelPaneCountFor(132), 16);
    struct
    {
        int clientWidth, count, width;
    } cases[] = {
        {1024, 16, (1024 - 112) / 16}, // 57
        {1024, 10, (1024 - 70) / 10},  // 95
        {600, 16, 30},
        {512, 16, 25},                 // (512 - 112) / 16 = 25 exactly
        {400, 16, 25},                 // narrow: never below 25
        {0, 10, 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelPaneWidth(c.clientWidth, c.count), c.width)
            << c.clientWidth << " / " << c.count;
}

} // namespace
