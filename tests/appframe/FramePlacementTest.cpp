/*
 * Checks how a window placement is stored in and loaded from the "Window State 80" section of a
 * settings file. One test reads a section written by hand and another checks the single keys
 * before reading back, so an error made alike in writing and reading would still show.
 */
#include "FramePlacement.h"

#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FramePlacementTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    IniFile ini{dir.filePath("halvane.ini")};
};

// A failed load leaves a placement that can still be used: normal state and an empty rectangle.
TEST_F(FramePlacementTest, MissingSectionIsNotSaved)
{
    WindowPlacement placement;
    EXPECT_FALSE(LoadWindowPlacement(ini, placement));
    EXPECT_EQ(placement.showCmd, WindowPlacement::ShowNormal);
    EXPECT_TRUE(placement.normalRect.isEmpty());
}

TEST_F(FramePlacementTest, ReadsHandWrittenSection)
{
    QFile file(ini.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Window State 80]\r\n"
               "Show Cmd=3\r\nMin X=-1\r\nMin Y=-1\r\nMax X=-4\r\nMax Y=-4\r\n"
               "Rect X1=20\r\nRect Y1=30\r\nRect X2=820\r\nRect Y2=630\r\nWPSaved=1\r\n");
    // Closing flushes the text to disk before the load reads the file by its path.
    file.close();
    WindowPlacement placement;
    ASSERT_TRUE(LoadWindowPlacement(ini, placement));
    EXPECT_EQ(placement.showCmd, WindowPlacement::ShowMaximized);
    EXPECT_EQ(placement.minPosition, QPoint(-1, -1));
    EXPECT_EQ(placement.maxPosition, QPoint(-4, -4));
    // X2 and Y2 are the edges just past the rectangle, so the width is 820 - 20 = 800 and the
    // height 630 - 30 = 600.
    EXPECT_EQ(placement.normalRect, QRect(20, 30, 800, 600));
}

TEST_F(FramePlacementTest, WritesEveryKeyAndReadsBack)
{
    WindowPlacement written;
    written.showCmd = WindowPlacement::ShowNormal;
    // The numbers all differ, so two swapped keys would be noticed.
    written.minPosition = QPoint(-1, -2);
    written.maxPosition = QPoint(5, 6);
    written.normalRect = QRect(10, 20, 300, 400);
    WriteWindowPlacement(ini, written);

    const QByteArray s = "Window State 80";
    EXPECT_EQ(ini.readInt(s, "Show Cmd", 0), 1);
    EXPECT_EQ(ini.readInt(s, "Min X", 0), -1);
    EXPECT_EQ(ini.readInt(s, "Min Y", 0), -2);
    EXPECT_EQ(ini.readInt(s, "Max X", 0), 5);
    EXPECT_EQ(ini.readInt(s, "Max Y", 0), 6);
    EXPECT_EQ(ini.readInt(s, "Rect X1", 0), 10);
    EXPECT_EQ(ini.readInt(s, "Rect Y1", 0), 20);
    // Written as left plus width, 10 + 300; QRect::right() would give 309.
    EXPECT_EQ(ini.readInt(s, "Rect X2", 0), 310);
    EXPECT_EQ(ini.readInt(s, "Rect Y2", 0), 420);
    EXPECT_EQ(ini.readInt(s, "WPSaved", 0), 1);

    WindowPlacement read;
    ASSERT_TRUE(LoadWindowPlacement(ini, read));
    EXPECT_EQ(read.showCmd, written.showCmd);
    EXPECT_EQ(read.minPosition, written.minPosition);
    EXPECT_EQ(read.maxPosition, written.maxPosition);
    EXPECT_EQ(read.normalRect, written.normalRect);
}

} // namespace
