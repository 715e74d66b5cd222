/*
 * Checks when a frame shows the chart-cart toolbar: of the stations tried, only 1 shows it, and
 * then only with a web target or a keyboard. Each case builds a new frame on an empty settings
 * directory and calls OnCreate first, which makes the bars that UpdateChartCartBar changes.
 */
#include "FrameIds.h"
#include "MainFrame.h"

#include <IniFile.h>

#include <QAction>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Whether the rebar shows the chart-cart toolbar's band.
bool BandShown(CMainFrame& frame, QToolBar* bar)
{
    // The rebar holds each bar through an action, and it is that action's visibility that counts
    // as the band's. A bar without a band counts as not shown.
    auto* rebar = frame.findChild<QToolBar*>(QString::number(FrameId::ReBar));
    for (QAction* band : rebar->actions())
        if (rebar->widgetForAction(band) == bar)
            return band->isVisible();
    return false;
}

} // namespace

TEST(ChartCartBar, ShownOnChartCartsWithATargetOrAKeyboard)
{
    struct Case
    {
        int station;
        bool web;
        bool keyboard;
        bool shown;
    };
    const Case cases[] = {
        {1, true, false, true},  {1, false, true, true},  {1, false, false, false},
        {0, true, true, false},  {3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.station << c.web << c.keyboard);
        QTemporaryDir dir;
        IniFile ini(dir.filePath(QStringLiteral("halvane.ini")));
        CMainFrame frame(ini, c.station, false);
        ASSERT_TRUE(frame.OnCreate());
        frame.UpdateChartCartBar(c.web, c.keyboard);
        auto* bar = frame.findChild<QToolBar*>(QString::number(FrameId::ChartCartToolBar));
        ASSERT_TRUE(bar);
        EXPECT_EQ(BandShown(frame, bar), c.shown);
        // The button depends on the target alone: station 0 with a target has it in the bar
        // although the band stays hidden.
        EXPECT_EQ(bar->actions().contains(frame.FindCommand(FrameId::PhysiciansWeb)), c.web);
        EXPECT_EQ(frame.FindCommand(FrameId::ScreenKeyboard) != nullptr, c.keyboard);
        // Losing the target takes its button away again.
        frame.UpdateChartCartBar(false, false);
        EXPECT_FALSE(BandShown(frame, bar));
        EXPECT_TRUE(bar->actions().isEmpty());
    }
}
