// cobblecue's arguments: the mode word and the extra arguments.
#include "CompanionsTestSupport.h"

#include <CobblecueArguments.h>

#include <gtest/gtest.h>

namespace {

using Mode = CobblecueArguments::Mode;

// One command line and what Parse makes of it; passed holds the extras handed on to the program,
// without the document and the mode word.
struct ArgumentsCase
{
    const char* name;
    QStringList arguments;
    Mode mode;
    QStringList passed;
};

class CobblecueArgumentsTest : public ::testing::TestWithParam<ArgumentsCase>
{
};

TEST_P(CobblecueArgumentsTest, ReadsModeAndExtras)
{
    const CobblecueArguments parsed = CobblecueArguments::Parse(GetParam().arguments);
    // value(0) gives an empty string for an empty list, where indexing would be out of range.
    EXPECT_EQ(parsed.document, GetParam().arguments.value(0));
    EXPECT_EQ(parsed.mode, GetParam().mode);
    EXPECT_EQ(parsed.passedExtras(), GetParam().passed);
}

// Mode words count only in upper case, so "openfile" stays an extra. A single extra of one
// character is dropped, counted after the mode word is taken: NOWAIT with "x" passes nothing,
// while "x" and "y" together both pass.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CobblecueArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"DocumentOnly", {"chart.pdf"}, Mode::Wait, {}},
        ArgumentsCase{"Eis", {"chart.pdf", "EIS"}, Mode::Eis, {}},
        ArgumentsCase{"OpenFile", {"chart.pdf", "OPENFILE"}, Mode::OpenFile, {}},
        ArgumentsCase{"NoWait", {"chart.pdf", "NOWAIT", "-p", "2"}, Mode::NoWait, {"-p", "2"}},
        ArgumentsCase{"LowerCaseIsNoMode", {"chart.pdf", "openfile"}, Mode::Wait, {"openfile"}},
        ArgumentsCase{"ExtrasInOrder", {"chart.pdf", "-page", "3"}, Mode::Wait, {"-page", "3"}},
        ArgumentsCase{"OneCharacterIsNotPassed", {"chart.pdf", "x"}, Mode::Wait, {}},
        ArgumentsCase{"OneCharacterAfterAModeIsNotPassed", {"chart.pdf", "NOWAIT", "x"}, Mode::NoWait, {}},
        ArgumentsCase{"TwoOneCharacterArgumentsArePassed", {"chart.pdf", "x", "y"}, Mode::Wait, {"x", "y"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
