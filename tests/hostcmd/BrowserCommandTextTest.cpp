/*
 * Checks how an address or a status text from a web page becomes a line for the host. Each case
 * goes through the recognising step, which gives no value for ordinary texts, and then through
 * HostLine, which ends the line with a carriage return. One table covers prefixes, slashes and
 * escapes for both sources.
 */
#include <BrowserCommandText.h>

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    const char* what;
    const char* page;   // the address or status text as the page gives it
    bool status;        // a status text, not an address
    const char* host;   // the line for the host; nullptr: not a command
};

class BrowserCommandTextCases : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(BrowserCommandTextCases, BecomesTheHostLine)
{
    const TextCase& c = GetParam();
    const auto text = c.status ? BrowserCommandText::FromStatusText(c.page)
                               : BrowserCommandText::FromCommandAddress(c.page);
    // No command and an empty command differ: "Done" gives no value, while "CM2:" gives a value
    // whose line is a lone carriage return.
    if (!c.host) {
        EXPECT_FALSE(text.has_value());
        return;
    }
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(BrowserCommandText::HostLine(*text), QByteArray(c.host));
}

// Only one slash is removed, either at the very end or right before a query: "a/?b/" loses the
// last one and keeps the other. Escapes are replaced one kind after another, so order matters. In
// "a%253Db" the %25 becomes a percent sign first, and the resulting %3D is decoded in its later
// turn. In "%2520" the turn of %20 is already over, so "%20" stays. The first field becomes part
// of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BrowserCommandTextCases,
    ::testing::Values(
        TextCase{"PlainAddress", "CMD://12345", false, "12345\r"},
        TextCase{"LowerCasePrefix", "cmd://ward", false, "ward\r"},
        TextCase{"MixedCasePrefix", "cMd://ward", false, "ward\r"},
        TextCase{"OtherAddress", "http://ward/", false, nullptr},
        TextCase{"ShortAddress", "CMD:/", false, nullptr},
        TextCase{"TrailingSlashGoes", "CMD://ward/", false, "ward\r"},
        TextCase{"SlashBeforeQueryGoes", "CMD://ward/?bed=4", false, "ward?bed=4\r"},
        TextCase{"InnerSlashesStay", "CMD://a/b/c", false, "a/b/c\r"},
        TextCase{"OnlyTheLastSlashCounts", "CMD://a/?b/", false, "a/?b\r"},
        TextCase{"QueryNotRightAfterSlash", "CMD://a/b?c", false, "a/b?c\r"},
        TextCase{"SlashOnlyTheLastOne", "CMD://a//", false, "a/\r"},
        TextCase{"QuestionMarkWithoutSlash", "CMD://ward%3F", false, "ward?\r"},
        TextCase{"StatusText", "CM2:two%20words", true, "two words\r"},
        TextCase{"LowerCaseStatus", "cm2:x", true, "x\r"},
        TextCase{"OrdinaryStatus", "Done", true, nullptr},
        TextCase{"EmptyStatusCommand", "CM2:", true, "\r"},
        TextCase{"UnknownEscapeStays", "CM2:a%2Bb", true, "a%2Bb\r"},
        TextCase{"EncodedPercentDecodedTwice", "CM2:a%253Db", true, "a=b\r"},
        TextCase{"PercentAfterItsTurnStays", "CM2:%2520", true, "%20\r"},
        TextCase{"LowerCaseHexStays", "CM2:%3d", true, "%3d\r"},
        TextCase{"EveryEscape",
                 "CM2:%20%21%23%24%25%5E%26%28%29%3D%3A%3B%22%27%5C%3F%3C%3E%7E%5B%5D%7B%7D%60", true,
                 " !#$%^&()=:;\"'\\?<>~[]{}`\r"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
