/*
 * Checks that asking for the monitor of no window gives the primary screen, with the geometry,
 * size and name Qt reports.
 */
#include "Monitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(CMonitor, NoWindowGivesPrimaryMonitor)
{
    const CMonitor monitor = CMonitor::FromWindow(nullptr);
    ASSERT_TRUE(monitor.IsValid());
    QScreen* primary = QGuiApplication::primaryScreen();
    EXPECT_EQ(monitor.GetMonitorRect(), primary->geometry());
    EXPECT_EQ(monitor.GetScreenResolution(), primary->size());
    EXPECT_EQ(monitor.GetDeviceName(), primary->name());
    EXPECT_FALSE(monitor.GetScreenResolution().isEmpty());
}
