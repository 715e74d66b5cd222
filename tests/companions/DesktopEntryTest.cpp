// Desktop entries: the Exec line's quoting and its field codes.
#include "CompanionsTestSupport.h"

#include <DesktopEntry.h>

#include <gtest/gtest.h>

namespace {

// The exec text is the value behind "Exec=", already freed of the entry file's own escapes.
struct SplitCase
{
    const char* name;
    QString exec;
    QStringList arguments;
};

class ExecSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(ExecSplitTest, SplitsByTheQuotingRules)
{
    EXPECT_EQ(DesktopEntry::SplitExec(GetParam().exec), GetParam().arguments);
}

// In EscapesInQuotes the C++ literal stands for sh "a\"b\$c\\d\`e", and each backslash inside the
// quotes protects the character behind it. Quotes do not end an argument: --title="a b" stays one,
// and "" gives an empty argument that must not vanish.
INSTANTIATE_TEST_SUITE_P(
    ExecLines, ExecSplitTest,
    ::testing::Values(
        SplitCase{"Blanks", "viewer  --open   %f", {"viewer", "--open", "%f"}},
        SplitCase{"QuotedProgram", "\"/opt/chart viewer/bin/view\" %u", {"/opt/chart viewer/bin/view", "%u"}},
        SplitCase{"EscapesInQuotes", "sh \"a\\\"b\\$c\\\\d\\`e\"", {"sh", "a\"b$c\\d`e"}},
        SplitCase{"EmptyQuoted", "viewer \"\" %f", {"viewer", "", "%f"}},
        SplitCase{"QuotesJoinText", "viewer --title=\"a b\"", {"viewer", "--title=a b"}},
        SplitCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// documentIndex is the place in command of the argument that holds the document, counted from the
// program at 0.
struct CommandCase
{
    const char* name;
    QByteArray entry;
    QStringList command;
    int documentIndex;
};

class DesktopCommandTest : public ::testing::TestWithParam<CommandCase>
{
};

TEST_P(DesktopCommandTest, FillsInTheFieldCodes)
{
    DesktopEntry entry = DesktopEntry::Parse(GetParam().entry);
    // Parse sees only the text, so the entry's location is set by hand; %k is replaced by it.
    entry.path = "/usr/share/applications/viewer.desktop";
    // A value that no case expects, so a Command that leaves the index unset fails the test.
    int documentIndex = -2;
    EXPECT_EQ(entry.Command("/data/Chart 12.pdf", documentIndex), GetParam().command);
    EXPECT_EQ(documentIndex, GetParam().documentIndex);
}

// IconNameAndLocation shows why the index is counted in the finished command: %i grows into the
// two arguments "--icon" and "chart", so the document lands at 6 although %f is the fifth word
// behind the program. A second file code and the deprecated codes leave no empty argument behind.
// In ValueEscapes, \s becomes a blank before the line is split, which makes "viewer" and "--new"
// two arguments and moves the document to 2.
INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopCommandTest,
    ::testing::Values(
        CommandCase{"FileCode", "[Desktop Entry]\nExec=viewer --open %f\n", {"viewer", "--open", "/data/Chart 12.pdf"}, 2},
        CommandCase{"FileListCode", "[Desktop Entry]\nExec=viewer %F --new\n", {"viewer", "/data/Chart 12.pdf", "--new"}, 1},
        CommandCase{"UrlCode", "[Desktop Entry]\nExec=viewer %U\n", {"viewer", "file:///data/Chart%2012.pdf"}, 1},
        CommandCase{"CodeInsideAnArgument", "[Desktop Entry]\nExec=viewer --file=%f\n", {"viewer", "--file=/data/Chart 12.pdf"}, 1},
        CommandCase{"NoFileCodeAppendsTheDocument", "[Desktop Entry]\nExec=viewer\n", {"viewer", "/data/Chart 12.pdf"}, 1},
        CommandCase{"OnlyTheFirstFileCodeTakesTheDocument", "[Desktop Entry]\nExec=viewer %f %u\n", {"viewer", "/data/Chart 12.pdf"}, 1},
        CommandCase{"IconNameAndLocation",
                    "[Desktop Entry]\nName=Chart Viewer\nIcon=chart\nExec=viewer %i --class=%c %k %% %f\n",
                    {"viewer", "--icon", "chart", "--class=Chart Viewer", "/usr/share/applications/viewer.desktop", "%",
                     "/data/Chart 12.pdf"},
                    6},
        CommandCase{"DeprecatedCodesVanish", "[Desktop Entry]\nExec=viewer %d %m %f\n", {"viewer", "/data/Chart 12.pdf"}, 1},
        CommandCase{"OtherGroupsIgnored",
                    "[Desktop Entry]\nExec=viewer %f\n[Desktop Action print]\nExec=printer %f\n",
                    {"viewer", "/data/Chart 12.pdf"}, 1},
        CommandCase{"ValueEscapes", "[Desktop Entry]\nExec=viewer\\s--new %f\n", {"viewer", "--new", "/data/Chart 12.pdf"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
