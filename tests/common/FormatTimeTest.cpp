/*
 * Pins down what FormatTime gives for local time, and its empty result for text over 128
 * characters or a time it cannot convert.
 */
#include "FormatTime.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>

TEST(FormatTime, FormatsLocalTimeAndRefusesWhatDoesNotFit)
{
    // Fixes local time to UTC, so the expected texts do not depend on the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(FormatTime(0, "%Y-%m-%d %H:%M:%S"), "1970-01-01 00:00:00");
    EXPECT_EQ(FormatTime(1700000000, "%d/%m/%Y"), "14/11/2023");
    EXPECT_EQ(FormatTime(0, ""), "");
    EXPECT_EQ(FormatTime(0, nullptr), "");
    EXPECT_EQ(FormatTime(0, std::string(128, 'x').c_str()), QByteArray(128, 'x'));
    EXPECT_EQ(FormatTime(0, std::string(129, 'x').c_str()), "");
    EXPECT_EQ(FormatTime(INT64_MAX, "%Y"), "");
}
