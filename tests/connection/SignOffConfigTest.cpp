/*
 * Checks how the host's sign-off text is cut into fields, merged with what was typed at login, and
 * how a session lock record is laid out. The resolving test walks a table whose rows share one
 * prefix and differ in what follows it. The record test compares whole output lines, so a change
 * in one column's width shows at once. The tests share no state.
 */
#include "SignOffConfig.h"
#include "SessionLockRecord.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

namespace {

TEST(SignOffConfig, FieldsAreSplitInOrderAtLineFeeds)
{
    const SignOffConfig all = SignOffConfig::Parse("nurse\npw\n90\n4\nAnn\nLee\n1234\nY\n300\nab12\n/log/x\n45");
    EXPECT_EQ(all.user, "nurse");
    EXPECT_EQ(all.password, "pw");
    EXPECT_EQ(all.timeoutSeconds, 90);
    EXPECT_EQ(all.retries, 4);
    EXPECT_EQ(all.firstName, "Ann");
    EXPECT_EQ(all.lastName, "Lee");
    EXPECT_EQ(all.employeeNumber, "1234");
    EXPECT_TRUE(all.biometric);
    EXPECT_EQ(all.requiredScore, "300");
    EXPECT_EQ(all.passwordDigest, "ab12");
    EXPECT_EQ(all.lockLogPath, "/log/x");
    // The last field takes the rest of the text without a line feed.
    EXPECT_EQ(all.hostTimerSeconds, 45);

    // Without any line feed every field is empty: sign-off off.
    EXPECT_TRUE(SignOffConfig::Parse("nurse").user.isEmpty());
    // Two line feeds make three fields: the third takes the rest, "12x", and its number ends at
    // the x. Fields past the end of the text stay empty.
    const SignOffConfig short3 = SignOffConfig::Parse("nurse\npw\n12x");
    EXPECT_EQ(short3.password, "pw");
    EXPECT_EQ(short3.timeoutSeconds, 12);
    EXPECT_TRUE(short3.firstName.isEmpty());
    EXPECT_FALSE(SignOffConfig::Parse("a\nb\n1\n1\n\n\n\ny\n").biometric);
}

TEST(SignOffConfig, NumbersReadLikeAtoi)
{
    for (const auto& [text, value] : std::initializer_list<std::pair<QByteArray, int>>{
             {"90", 90}, {" 7s", 7}, {"abc", 0}, {"", 0}, {"-5", -5}, {"+3", 3}})
        EXPECT_EQ(LeadingNumber(text), value) << text.constData();
}

TEST(SignOffConfig, HostRules)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        bool useLogin;
        QByteArray loginName;
        bool applied;
        QByteArray employeeNumber, password, digest, firstName, score;
        bool biometric, missingNumber;
    };
    // Fills the first six fields, so each row goes on with employee number, biometric flag, score,
    // digest, log path and host timer.
    const QByteArray base = "nurse\nhostpw\n60\n3\n\n\n";
    // An empty score becomes 250, while 400 stays. With biometric on, an empty first name becomes
    // "?", and the number "7" counts as missing where "12" does not. An empty login name stops
    // 0x9C when the host gave 1234, but not when it gave no number.
    const Case cases[] = {
        {"0x9C takes the login", base + "1234\nN\n\nd1g\n\n0\n", true, "demo\r", true, "demo", "secret", "", "",
         "250", false, false},
        {"0x9C before any login changes nothing", base + "1234\nN\n\n\n\n0\n", true, "", false, {}, {}, {}, {}, {}, false, false},
        {"0x9C without employee number keeps the host's", base + "\nN\n\n\n\n0\n", true, "", true, "", "hostpw",
         "", "", "250", false, false},
        {"0xB9 keeps the host's fields", base + "1234\nN\n400\nd1g\n\n0\n", false, "demo\r", true, "1234",
         "hostpw", "d1g", "", "400", false, false},
        {"biometric with a number", base + "12\nY\n\n\n\n0\n", false, "", true, "12", "hostpw", "", "?", "250",
         true, false},
        {"biometric without a number", base + "7\nY\n\n\n\n0\n", false, "", true, "7", "hostpw", "", "?", "250",
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row passes the same login password, but only the first ends up with it, cut to
        // "secret"; the host's digest is dropped there too.
        const std::optional<ResolvedSignOff> r = ResolveSignOffConfig(c.text, c.useLogin, c.loginName, "secret\r");
        ASSERT_EQ(r.has_value(), c.applied);
        if (!r)
            continue;
        EXPECT_EQ(r->config.employeeNumber, c.employeeNumber);
        EXPECT_EQ(r->config.password, c.password);
        EXPECT_EQ(r->config.passwordDigest, c.digest);
        EXPECT_EQ(r->config.firstName, c.firstName);
        EXPECT_EQ(r->config.requiredScore, c.score);
        EXPECT_EQ(r->config.biometric, c.biometric);
        EXPECT_EQ(r->missingEmployeeNumber, c.missingNumber);
    }
}

TEST(SignOffConfig, OnlyATrailingCarriageReturnIsCut)
{
    EXPECT_EQ(WithoutTrailingCr("demo\r"), "demo");
    // A login name typed without a carriage return keeps its last letter.
    EXPECT_EQ(WithoutTrailingCr("demo"), "demo");
    EXPECT_EQ(WithoutTrailingCr(""), "");
}

TEST(SessionLockRecord, FixedColumns)
{
    struct Case
    {
        QByteArray path, login, employee, expectedLine2Start;
    };
    // The login is padded to 15 places but not cut: the 21 letters of the third row push the rest
    // to the right. Of 12-3456 the part after the dash remains, padded to six places behind an N,
    // while seven digits without a dash follow a Y.
    for (const Case& c : {Case{"/log/a", "nurse\r", "12-3456", "nurse          tty042               N3456  "},
                          Case{"", "ab\r\n", "1234567", "ab             tty042               Y1234567"},
                          Case{"", "averyveryverylongname", "", "averyveryverylongnametty042               N      "}}) {
        SessionLockRecord record{c.path, c.login, "042", c.employee};
        const QByteArray text = record.Format();
        const QByteArrayList lines = text.split('\n');
        // Two lines that each end in a line feed split into three pieces; one left over from the
        // login would add a fourth.
        ASSERT_EQ(lines.size(), 3) << text.constData();
        EXPECT_EQ(lines[0], c.path.isEmpty() ? QByteArray(SessionLockRecord::DefaultLogPath) : c.path);
        EXPECT_EQ(lines[1], c.expectedLine2Start
                                + "Brindlepax    Session Timeout Session Lock             NY              X");
        EXPECT_TRUE(lines[2].isEmpty());
    }
}

} // namespace
