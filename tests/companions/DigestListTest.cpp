// The update set's digest list and the site's update table, as text.
#include "CompanionsTestSupport.h"

#include <DigestList.h>
#include <UpdateTable.h>

#include <gtest/gtest.h>

namespace {

// Sixty-four hex digits, which fromHex turns into the 32 bytes of a SHA-256 digest.
const QByteArray kHex = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

struct DigestCase
{
    const char* name;
    QByteArray text;
    QByteArray file;
    bool listed;
};

class DigestListTest : public ::testing::TestWithParam<DigestCase>
{
};

TEST_P(DigestListTest, FindsTheDigestOfAFile)
{
    const DigestList list = DigestList::Parse(GetParam().text);
    // Digest gives raw bytes, not hex, and an empty array for a file without a usable line.
    EXPECT_EQ(list.Digest(GetParam().file), GetParam().listed ? QByteArray::fromHex(kHex) : QByteArray());
}

// A line is 64 hex digits, a blank, then a blank or a star, then the name. ShortDigest has 63
// digits and three blanks, so its name starts at column 66 just as in a good line; only a check of
// the digits themselves refuses it. In FirstLineWins a second digest for the same name must not
// replace the first.
INSTANTIATE_TEST_SUITE_P(
    Lines, DigestListTest,
    ::testing::Values(
        DigestCase{"TextMode", kHex + "  halvanex.new\n", "halvanex.new", true},
        DigestCase{"BinaryMode", kHex + " *halvanex.new\n", "halvanex.new", true},
        DigestCase{"UpperCaseHex", kHex.toUpper() + "  halvanex.new\n", "halvanex.new", true},
        DigestCase{"CrLf", "# made by sha256sum\r\n" + kHex + "  halvanex.new\r\n", "halvanex.new", true},
        DigestCase{"NameWithBlank", kHex + "  my program.new\n", "my program.new", true},
        DigestCase{"OtherFile", kHex + "  lvedit.new\n", "halvanex.new", false},
        DigestCase{"ShortDigest", kHex.left(63) + "   halvanex.new\n", "halvanex.new", false},
        DigestCase{"NotHex", "z" + kHex.mid(1) + "  halvanex.new\n", "halvanex.new", false},
        DigestCase{"OneBlankOnly", kHex + " halvanex.new\n", "halvanex.new", false},
        DigestCase{"FirstLineWins",
                   kHex + "  halvanex.new\n" + QByteArray(64, '0') + "  halvanex.new\n", "halvanex.new", true},
        DigestCase{"Empty", "", "halvanex.new", false}),
    [](const auto& info) { return std::string(info.param.name); });

// names counts only for a usable table; for a refused one the message is checked instead.
struct TableCase
{
    const char* name;
    QByteArray text;
    bool usable;
    QStringList names;
};

class UpdateTableTest : public ::testing::TestWithParam<TableCase>
{
};

TEST_P(UpdateTableTest, ReadsPlainFileNamesInOrder)
{
    QStringList names;
    QString message;
    EXPECT_EQ(UpdateTable::Parse(GetParam().text, names, message), GetParam().usable);
    if (GetParam().usable)
        EXPECT_EQ(names, GetParam().names);
    else
        EXPECT_TRUE(message.startsWith("The update table names a file outside the program folder: "));
}

// Order and duplicates are kept, so halvanex comes back twice. Blanks around a name and the CR are
// trimmed. One bad name refuses the whole table, as PathRefused shows with a good name in front of
// it.
INSTANTIATE_TEST_SUITE_P(
    Tables, UpdateTableTest,
    ::testing::Values(
        TableCase{"NamesInOrder", "halvanex\nlibimaging.so.15\nhalvanex\n", true, {"halvanex", "libimaging.so.15", "halvanex"}},
        TableCase{"CommentsAndBlanks", "# programs\n\n  lvedit  \r\n", true, {"lvedit"}},
        TableCase{"Empty", "", true, {}},
        TableCase{"PathRefused", "halvanex\n../etc/passwd\n", false, {}},
        TableCase{"AbsoluteRefused", "/usr/bin/halvanex\n", false, {}},
        TableCase{"ParentRefused", "..\n", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
