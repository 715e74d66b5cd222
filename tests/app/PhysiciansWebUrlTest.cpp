#include "PhysiciansWebUrl.h"

#include <gtest/gtest.h>

TEST(PhysiciansWebUrl, OneWindowLabelRightAfterTheSlashes)
{
    struct Case
    {
        const char* address;
        const char* windowId;
        const char* expected;
    };
    const Case cases[] = {
        {"http://intranet/chart", "1234", "http://wr-1234-.intranet/chart"},
        // "wr-" elsewhere in the address is part of it.
        {"http://intranet/wr-form", "1234", "http://wr-1234-.intranet/wr-form"},
        {"http://wr-host.example/page", "7", "http://wr-7-.wr-host.example/page"},
        // An earlier label is replaced, whatever the length of its id.
        {"http://wr-1234-.intranet/chart", "99", "http://wr-99-.intranet/chart"},
        {"http://wr-123456789012-.intranet/chart", "5", "http://wr-5-.intranet/chart"},
        // Without a window id the old label still goes.
        {"http://wr-1234-.intranet/chart", "", "http://intranet/chart"},
        {"http://intranet/chart", "", "http://intranet/chart"},
        // No "//": nothing to label.
        {"intranet/chart", "1234", "intranet/chart"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithWindowIdLabel(c.address, c.windowId), QByteArray(c.expected)) << c.address;
}

TEST(PhysiciansWebUrl, RepeatedAddressesKeepExactlyOneLabel)
{
    QByteArray url = "http://intranet/wr-form";
    for (int i = 0; i < 3; ++i)
        url = WithWindowIdLabel(url, "42");
    EXPECT_EQ(url, QByteArray("http://wr-42-.intranet/wr-form"));
}
