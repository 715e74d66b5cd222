/*
 * Checks the bytes that open an rlogin session and the NulSkipper that removes the host's
 * acknowledgement from the reply. The lengths are explicit because the data contains NULs.
 */
#include "RloginGreeting.h"

#include <gtest/gtest.h>

namespace {

TEST(RloginGreetingTest, AnnouncesTheTerminalTypeToHosts)
{
    EXPECT_EQ(RloginGreeting("tvhost"), QByteArray("\0\0\0wyse/9600\0", 13));
    EXPECT_EQ(RloginGreeting("127.0.0.2"), QByteArray("\0\0\0wyse/9600\0", 13));
}

TEST(RloginGreetingTest, LocalServerGetsTheShortForm)
{
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1"})
        EXPECT_EQ(RloginGreeting(host), QByteArray("\0\0\0\0\x20\x20", 6)) << host;
}

TEST(NulSkipperTest, DropsEverythingUpToTheAcknowledgement)
{
    struct Case { QByteArray input; QByteArray delivered; };
    const Case cases[] = {
        {QByteArray("\0login: ", 8), "login: "},
        {QByteArray("abc\0def", 7), "def"},
        {QByteArray("\0", 1), ""},
        {QByteArray("\0a\0b", 4), QByteArray("a\0b", 3)}, // later NULs are data
    };
    for (const Case& c : cases) {
        NulSkipper skipper;
        // Arming with 1 waits for one NUL. In "abc\0def" the first four bytes go and "def"
        // remains.
        skipper.arm(1);
        EXPECT_EQ(skipper.filter(c.input), c.delivered);
        EXPECT_FALSE(skipper.active());
    }
}

TEST(NulSkipperTest, DeliversNothingUntilTheNulArrives)
{
    NulSkipper skipper;
    skipper.arm(1);
    EXPECT_EQ(skipper.filter("before"), "");
    EXPECT_TRUE(skipper.active());
    EXPECT_EQ(skipper.filter(QByteArray("x\0screen", 8)), "screen");
    // Once the NUL has been seen the filter is spent, so this leading NUL is delivered.
    EXPECT_EQ(skipper.filter(QByteArray("\0more", 5)), QByteArray("\0more", 5));
}

TEST(NulSkipperTest, UnarmedPassesEverything)
{
    NulSkipper skipper;
    EXPECT_EQ(skipper.filter(QByteArray("\0x", 2)), QByteArray("\0x", 2));
}

} // namespace
