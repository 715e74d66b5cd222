/*
 * Checks how password-change phrases and login warnings are recognized in raw host text, line ends
 * and cut-off input included. Two tables of named cases drive two parameterized tests; a case
 * hands its text to one LoginBanners function and compares the result field by field. The case
 * name becomes part of the test name, so it must be unique and made of letters and digits.
 */
#include <LoginBanners.h>

#include <gtest/gtest.h>

namespace {

struct PasswordCase
{
    const char* name;
    QByteArray text;
    // -1 means that no phrase was found. The kind can be known before the name is.
    int kind;
    // Empty while the name is still arriving: "user: jd" without a line end gives kind 1 and no
    // name.
    std::optional<QByteArray> userName;
};

const PasswordCase PasswordCases[] = {
    {"NoBanner", "login: ", -1, std::nullopt},
    {"SettingForAUser", "\r\nSetting password for user: jdoe\nNew password:", 1, "jdoe"},
    {"ChangingForAUserEndsAtTheFullStop", "\r\nChanging password for user jdoe.\r\n", 2,
     "jdoe\r"},
    {"ThePasswdInfoLine", "\nX:passwd: INFO: Changing password for jdoe\n", 0, "jdoe"},
    {"TheNameHasNotArrivedYet", "\nSetting password for user: jd", 1, std::nullopt},
    {"APhraseAtTheVeryStartDoesNotCount", "etting password for user: jdoe\n", -1,
     std::nullopt},
};

class PasswordBanners : public testing::TestWithParam<PasswordCase>
{
};

TEST_P(PasswordBanners, GiveTheKindAndTheUserName)
{
    const PasswordCase& c = GetParam();
    const LoginBanners::PasswordChange change = LoginBanners::FindPasswordChange(c.text);
    EXPECT_EQ(change.kind, c.kind);
    EXPECT_EQ(change.userName, c.userName);
}

INSTANTIATE_TEST_SUITE_P(Texts, PasswordBanners, testing::ValuesIn(PasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WarningCase
{
    const char* name;
    QByteArray text;
    // In the order of the result, not of the text: the too-many-logins line comes last even if the
    // host sent it first.
    QByteArrayList lines;
    bool tooManyLogins;
};

const WarningCase WarningCases[] = {
    {"None", "\r\nWelcome\r\n", {}, false},
    {"TheWholeLineOfAWarning", "\r\nYour password will expire in 3 days\r\n$ ",
     {"Your password will expire in 3 days"}, false},
    {"WarningsInTheirOrderAndTooManyLoginsLast",
     "\nToo many logins for jdoe\nUser jdoe already logged in\n",
     {"User jdoe already logged in", "Too many logins for jdoe"}, true},
};

class LoginWarnings : public testing::TestWithParam<WarningCase>
{
};

TEST_P(LoginWarnings, GiveTheirLines)
{
    const WarningCase& c = GetParam();
    const LoginBanners::LoginWarnings warnings = LoginBanners::FindLoginWarnings(c.text);
    EXPECT_EQ(warnings.lines, c.lines);
    EXPECT_EQ(warnings.tooManyLogins, c.tooManyLogins);
}

INSTANTIATE_TEST_SUITE_P(Texts, LoginWarnings, testing::ValuesIn(WarningCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
