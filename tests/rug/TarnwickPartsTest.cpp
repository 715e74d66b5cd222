// tarnwick's building blocks: the command line, the CMI text and the result line.
#include "CmiText.h"
#include "CommaDecimalLocale.h"
#include "RugCmdInfo.h"
#include "RugResult.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The program name goes in front because ParseCommandLine takes its arguments as main does, with
// the name first. The vector is a parameter by value, so inserting into it leaves the caller's
// list alone, and the options are returned by value because info ends with this call.
TarnwickOptions Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "tarnwick");
    CRugCmdInfo info;
    info.ParseCommandLine(int(args.size()), args.data());
    return info.options();
}

TEST(RugCmdInfo, ReadsEachOptionWithItsValue)
{
    // An option may start with a slash or a dash, and its value follows the letter inside the same
    // argument. In "/o out.txt" the blank belongs to that one argument and is dropped, giving
    // "out.txt".
    const TarnwickOptions o =
        Parse({"/m44", "/rMcare", "/d/tmp/mds.txt", "-c/tmp/cmi.txt", "/o out.txt", "/q1", "/v"});
    EXPECT_EQ(o.model, "44");
    EXPECT_EQ(o.payer, "Mcare");
    EXPECT_EQ(o.mdsPath, "/tmp/mds.txt");
    EXPECT_EQ(o.cmiPath, "/tmp/cmi.txt");
    EXPECT_EQ(o.outputPath, "out.txt");
    EXPECT_EQ(o.reasonFlag, 1);
    EXPECT_TRUE(o.show);
}

TEST(RugCmdInfo, DefaultsTrimmingCaseAndOtherArguments)
{
    const TarnwickOptions none = Parse({});
    EXPECT_EQ(none.model, "");
    EXPECT_EQ(none.reasonFlag, 0);
    EXPECT_FALSE(none.show);

    // Blanks around the letter and the value are dropped, so "/ m 53 " gives "53". Letters are
    // matched by case, and a word without a prefix, an unknown letter or a lone slash changes
    // nothing and does not stop later options from being read.
    const TarnwickOptions o = Parse({"/ m 53 ", "/M34", "/R OTHER", "stray", "/x9", "/", "/rOTHER\t"});
    EXPECT_EQ(o.model, "53");   // /M34 is not the model option
    EXPECT_EQ(o.payer, "OTHER");  // the last /r wins, blanks trimmed
    EXPECT_EQ(o.mdsPath, "");
    EXPECT_FALSE(o.show);
}

TEST(RugCmdInfo, ReasonFlagIsADecimalInteger)
{
    struct Case
    {
        const char* arg;
        int flag;
    };
    // Reading stops at the first character that is not a digit, so "/q1x" gives 1, and with no
    // digits at all the flag is 0. A number too large for int ends at the largest int instead of
    // wrapping round.
    const Case cases[] = {{"/q0", 0}, {"/q2", 2}, {"/q-1", -1}, {"/q 1", 1}, {"/q1x", 1},
                          {"/qx", 0}, {"/q", 0},  {"/q+1", 1},  {"/q99999999999", std::numeric_limits<int>::max()}};
    for (const Case& c : cases)
        EXPECT_EQ(Parse({c.arg}).reasonFlag, c.flag) << c.arg;
}

TEST(RugCmiText, ValuesInTableOrderEveryOneWithFraction)
{
    const CmiTable t = ParseCmiText("0.5,1.25, 2.75,3,0.46");
    EXPECT_EQ(t[0], 0.5);
    EXPECT_EQ(t[1], 1.25);
    EXPECT_EQ(t[2], 2.75);
    EXPECT_EQ(t[3], 3.0);
    EXPECT_EQ(t[4], 0.46);  // the last value keeps its fraction
    EXPECT_EQ(t[5], 0.0);
    EXPECT_EQ(t[58], 0.0);
}

TEST(RugCmiText, EdgeCases)
{
    EXPECT_EQ(ParseCmiText("1.75")[0], 1.75);
    EXPECT_EQ(ParseCmiText("1.75\r\n")[0], 1.75);
    EXPECT_EQ(ParseCmiText("")[0], 0.0);
    // An empty field still takes up a position: "1,,2" fills entries 0, 1 and 2 with 1, 0 and 2.
    // Skipping it would shift each later value onto another group's entry.
    EXPECT_EQ(ParseCmiText("1,,2")[1], 0.0);
    EXPECT_EQ(ParseCmiText("1,,2")[2], 2.0);
    EXPECT_EQ(ParseCmiText("abc,-9999")[1], -9999.0);

    std::string many;
    // Builds "0.5,1.5," up to "69.5,", so entry i should hold i + 0.5. The table ends at entry 58,
    // and the values from 59.5 on have no entry to go to.
    for (int i = 0; i < 70; ++i)
        many += std::to_string(i) + ".5,";
    const CmiTable t = ParseCmiText(many);
    EXPECT_EQ(t[0], 0.5);
    EXPECT_EQ(t[58], 58.5);  // values past the table are ignored
}

TEST(RugCmiText, DecimalsAsAtofReadsThem)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Leading white space, a newline included, and one sign are accepted. Reading ends at the
    // first character that cannot continue the number, and text with no number at its start, such
    // as "+-1", gives 0.
    const Case cases[] = {{"  1.5", 1.5}, {"+2.5", 2.5}, {"-0.25", -0.25}, {"1e2", 100.0},
                          {".5", 0.5},    {"3.", 3.0},   {"1.5abc", 1.5},  {"x1", 0.0},
                          {"+-1", 0.0},   {"", 0.0},     {"\n7", 7.0}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

RugResult SampleResult()
{
    RugResult r;
    std::strcpy(r.group1, "RVB");
    std::strcpy(r.group2, "SE2");
    r.index1 = 14;
    r.index2 = 25;
    r.cmi1 = 1.165;
    r.cmi2 = -9999.0;
    r.adlScore = 12;
    r.cognitiveScore = 3;
    std::strcpy(r.modelCode, "07");
    std::strcpy(r.version, "1.00");
    r.status = 0;
    r.result = 0;
    return r;
}

TEST(RugResultLine, FormatsEveryField)
{
    EXPECT_EQ(FormatRugResultLine(SampleResult()), "RVB,SE2,14,25,1.17,-9999.00,12,3,07,1.00,0,0");
    // Empty text fields keep their commas, so the line has twelve fields whatever the result
    // holds.
    EXPECT_EQ(FormatRugResultLine(RugResult{}), ",,0,0,0.00,0.00,0,0,,,0,0");
}

TEST(RugResultLine, TwoDecimalsRoundAsPrintfDoes)
{
    // The expected text comes from snprintf, whose decimal point follows the locale, so the "C"
    // locale is set first.
    std::setlocale(LC_NUMERIC, "C");
    // Most of these decimals have no exact binary form: 1.005 is stored slightly below its written
    // value and prints as 1.00. 0.125 is stored exactly and is a true tie, and -0.004 keeps its
    // sign as -0.00.
    for (double v : {0.0, 0.005, 0.015, 0.125, 0.135, 1.005, 2.675, 99.995, 1234.5678, -0.004, -1.455, 1e15}) {
        RugResult r;
        r.cmi1 = v;
        char expected[64];
        std::snprintf(expected, sizeof expected, ",,0,0,%.2f,0.00,0,0,,,0,0", v);
        EXPECT_EQ(FormatRugResultLine(r), expected) << v;
    }
}

TEST(RugResultLine, DecimalPointDoesNotFollowTheLocale)
{
    const QString locale = CommaDecimalLocale();
    if (locale.isEmpty())
        GTEST_SKIP() << "no locale with a decimal comma can be built here";
    // The name is copied into a string because a later setlocale call may overwrite the text that
    // the returned pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, locale.toLatin1().constData()), nullptr);
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 1.25);
    // Both results are taken while the comma locale is active but checked after it is restored, so
    // a failed check cannot leave the locale changed for later tests.
    const std::string line = FormatRugResultLine(SampleResult());
    const double parsed = ParseDecimal("1.25");
    std::setlocale(LC_NUMERIC, saved.c_str());

    // Without this check the test could pass with the locale never having taken effect.
    EXPECT_STREQ(printed, "1,25") << "the locale is in effect";
    EXPECT_EQ(line, "RVB,SE2,14,25,1.17,-9999.00,12,3,07,1.00,0,0");
    EXPECT_EQ(parsed, 1.25);
}

} // namespace
