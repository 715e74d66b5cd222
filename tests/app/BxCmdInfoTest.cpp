/*
 * Runs command lines through Parse on a fresh CBxCmdInfo and compares the switches, window id and
 * profile name it leaves behind.
 */
#include "BxCmdInfo.h"

#include <gtest/gtest.h>

TEST(CBxCmdInfo, SwitchesAndProfile)
{
    // The window id is cut to ten characters, so 1234567890123 gives 1234567890, and "-w=" still
    // counts as a window id although it is empty. The first plain argument is the profile; in the
    // row with "First" and "Second" the later one is ignored.
    struct Case
    {
        QStringList args;
        bool start, timeClock, hasWindow;
        QByteArray windowId, profile;
    } cases[] = {
        {{"-x"}, true, false, false, "", ""},
        {{"/x", "Demo"}, true, false, false, "", "Demo"},
        {{"-tc", "Clock"}, true, true, false, "", "Clock"},
        {{"-X", "Demo"}, false, false, false, "", "Demo"}, // upper case is no start switch
        {{"-TC"}, false, false, false, "", ""},
        {{"Demo"}, false, false, false, "", "Demo"},
        {{"-x", "-w=1234567890123"}, true, false, true, "1234567890", ""},
        {{"-w=42", "-x", "First", "Second"}, true, false, true, "42", "First"},
        {{"-w="}, false, false, true, "", ""},
    };
    for (const Case& c : cases) {
        CBxCmdInfo info;
        info.Parse(c.args);
        const std::string where = c.args.join(' ').toStdString();
        EXPECT_EQ(info.HasStartSwitch(), c.start) << where;
        EXPECT_EQ(info.timeClock, c.timeClock) << where;
        EXPECT_EQ(info.hasWindowId, c.hasWindow) << where;
        EXPECT_EQ(info.windowId, c.windowId) << where;
        EXPECT_EQ(info.profileName, c.profile) << where;
    }
}
