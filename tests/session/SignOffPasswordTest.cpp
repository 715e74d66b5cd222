/*
 * Checks how a sign-off password is kept and compared, how failed tries are counted and how the
 * inactivity message words its time. A password comes from the host either as plain text or as a
 * digest, and SignOffAttempts judges each try against the kept one.
 */
#include "SignOffPassword.h"

#include <gtest/gtest.h>

namespace {

// FromHost empties the plain text it is given, hence the named local array and the check that
// nothing is left in it.
SignOffPassword FromPlain(const char* text)
{
    QByteArray password = text;
    SignOffPassword kept = SignOffPassword::FromHost(password, {});
    EXPECT_TRUE(password.isEmpty());
    return kept;
}

TEST(SignOffPassword, PlainPasswordsMatchExactly)
{
    const SignOffPassword kept = FromPlain("Secret1");
    EXPECT_TRUE(kept.Matches("Secret1"));
    EXPECT_FALSE(kept.Matches("secret1"));
    EXPECT_FALSE(kept.Matches("Secret12"));
    EXPECT_FALSE(kept.Matches(""));
    // An empty kept password matches nothing, not even an empty entry.
    EXPECT_FALSE(FromPlain("").Matches(""));
    EXPECT_TRUE(FromPlain("a") == FromPlain("a"));
    EXPECT_FALSE(FromPlain("a") == FromPlain("b"));
}

TEST(SignOffPassword, TheHostsDigestHashesTheFirstTwentyCharacters)
{
    // When a digest is given, the plain argument does not count: "ignored" fails below. The
    // 26-letter entry matches because its first 20 letters are the hashed ones, while 19 letters
    // give another digest.
    QByteArray unused = "ignored";
    // SHA-1 of "abcdefghijklmnopqrst".
    const SignOffPassword kept = SignOffPassword::FromHost(unused, "14ef26e648fbf918e73471a7375df537398b957f");
    EXPECT_TRUE(kept.Matches("abcdefghijklmnopqrst"));
    EXPECT_TRUE(kept.Matches("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_FALSE(kept.Matches("abcdefghijklmnopqrs"));
    EXPECT_FALSE(kept.Matches("ignored"));
}

TEST(SignOffPassword, ConstantTimeEquals)
{
    EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "ab"));
    EXPECT_TRUE(ConstantTimeEquals("", ""));
}

// The limit counts wrong tries, and the last one disconnects: the third of 3, or the first of 1. A
// right password before that resumes.
TEST(SignOffAttempts, RetriesThenDisconnect)
{
    const SignOffPassword kept = FromPlain("pw");
    SignOffAttempts three(kept, 3);
    EXPECT_EQ(three.Try("x"), SignOffAttempts::Verdict::TryAgain);
    EXPECT_EQ(three.Try("y"), SignOffAttempts::Verdict::TryAgain);
    EXPECT_EQ(three.Try("z"), SignOffAttempts::Verdict::Disconnect);
    SignOffAttempts again(kept, 3);
    EXPECT_EQ(again.Try("x"), SignOffAttempts::Verdict::TryAgain);
    EXPECT_EQ(again.Try("pw"), SignOffAttempts::Verdict::Resume);
    SignOffAttempts one(kept, 1);
    EXPECT_EQ(one.Try("x"), SignOffAttempts::Verdict::Disconnect);
}

TEST(SignOffAttempts, InactivityMessage)
{
    const char* tail = ".  You may disconnect or enter your signon password to resume this session.";
    // 125 seconds are 2 * 60 + 5. A zero seconds part is left out, as for 600, and a count of one
    // takes the singular.
    for (const auto& [seconds, time] : std::initializer_list<std::pair<int, const char*>>{
             {600, "10 minutes"}, {90, "1 minute 30 seconds"}, {60, "1 minute"}, {1, "1 second"}, {125, "2 minutes 5 seconds"}})
        EXPECT_EQ(InactivityMessage(seconds), QByteArray("Your session has been inactive for ") + time + tail);
}

} // namespace
