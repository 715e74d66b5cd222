/*
 * Pins down how IniFile reads and edits text files, mostly through two tables of cases that each
 * run as a separate named test. Read cases write a file and look up one value; write cases apply
 * an edit and compare the whole file byte for byte, so a change to an unrelated line fails too.
 * Separate tests cover number parsing, file order, permissions, failed writes and two threads
 * writing to one file. Each test that needs a real file works in its own temporary directory.
 */
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <thread>

namespace {

// A file that cannot be opened reads as empty, so a write that produced no file shows up as a
// content mismatch.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed assertion in here leaves only this helper, and the calling test carries on.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

struct ReadCase
{
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
};

// The key "Function" and the section "Options Section" both occur twice with different case, which
// lets the cases show which one wins. The cases hold bare pointers into this array, so it has to
// live as long as they do.
const QByteArray sampleFile = "; a comment\n"
                              "[Options Section]\n"
                              "Function = 3 \n"
                              "Help server=help.example\n"
                              "Empty=\n"
                              "function=9\n"
                              "\n"
                              "[options section]\n"
                              "Other=second section\n"
                              "[Spaces]\n"
                              "  key with blanks   =   value with blanks   \n"
                              ";Hidden=comment\n"
                              "no equals sign here\n";

// GoogleTest uses this to print the parameter of a failing case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const ReadCase& c)
{
    return os << c.name;
}

class IniFileRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(IniFileRead, GivesValueOrDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    writeAll(path, GetParam().file);
    IniFile ini(path);
    // The fallback is a text that no file contains, which keeps a missing key apart from a key
    // with an empty value.
    EXPECT_EQ(ini.readString(GetParam().section, GetParam().key, "<default>"),
              QByteArray(GetParam().expected));
}

// The first match settles a lookup. "Other" stands only in the second [options section], and since
// the search ends with the first section of that name, the fallback comes back. Names are compared
// without regard to case or surrounding blanks, and a key above the first header belongs to no
// section. The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniFileRead,
    ::testing::Values(
        ReadCase{"exact", sampleFile, "Options Section", "Help server", "help.example"},
        ReadCase{"section_case", sampleFile, "OPTIONS SECTION", "Help server", "help.example"},
        ReadCase{"key_case", sampleFile, "Options Section", "HELP SERVER", "help.example"},
        ReadCase{"value_trimmed", sampleFile, "Options Section", "Function", "3"},
        ReadCase{"first_key_wins", sampleFile, "Options Section", "FUNCTION", "3"},
        ReadCase{"first_section_wins", sampleFile, "Options Section", "Other", "<default>"},
        ReadCase{"empty_value_is_value", sampleFile, "Options Section", "Empty", ""},
        ReadCase{"blanks_in_names", sampleFile, "Spaces", "key with blanks", "value with blanks"},
        ReadCase{"blanks_around_asked_names", sampleFile, " Spaces ", " key with blanks ", "value with blanks"},
        ReadCase{"comment_is_no_key", sampleFile, "Spaces", ";Hidden", "<default>"},
        ReadCase{"line_without_equals", sampleFile, "Spaces", "no equals sign here", "<default>"},
        ReadCase{"missing_key", sampleFile, "Spaces", "absent", "<default>"},
        ReadCase{"missing_section", sampleFile, "Absent", "Function", "<default>"},
        ReadCase{"crlf_lines", "[A]\r\nk=v\r\n", "A", "k", "v"},
        ReadCase{"no_final_newline", "[A]\nk=v", "A", "k", "v"},
        ReadCase{"key_before_any_section", "k=v\n[A]\n", "A", "k", "<default>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, MissingFileGivesDefaults)
{
    // Reading from a path that does not exist is no error: lookups give the fallback and the lists
    // are empty.
    IniFile ini("/nonexistent/folder/none.ini");
    EXPECT_EQ(ini.readString("A", "k", "d"), "d");
    EXPECT_EQ(ini.readInt("A", "k", 42), 42);
    EXPECT_FALSE(ini.hasSection("A"));
    EXPECT_TRUE(ini.keys("A").isEmpty());
}

TEST(IniFile, ReadIntTakesLeadingNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    writeAll(path, "[A]\nplain=17\nneg=-5\ntail=12abc\nword=abc\nempty=\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readInt("A", "plain", 0), 17);
    EXPECT_EQ(ini.readInt("A", "neg", 0), -5);
    // Parsing stops at the first character that is not part of the number, so "12abc" gives 12.
    EXPECT_EQ(ini.readInt("A", "tail", 0), 12);
    // A key that exists without a number gives 0, not the fallback 7. The fallback is kept for a
    // missing key.
    EXPECT_EQ(ini.readInt("A", "word", 7), 0);
    EXPECT_EQ(ini.readInt("A", "empty", 7), 0);
    EXPECT_EQ(ini.readInt("A", "missing", 7), 7);
}

// One edit with the file content before and after it. An empty "before" means that the file does
// not exist yet.
struct WriteCase
{
    const char* name;
    const char* before;
    std::function<void(IniFile&)> edit;
    const char* after;
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c)
{
    return os << c.name;
}

class IniFileWrite : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(IniFileWrite, ChangesOnlyItsOwnLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    // Skipping the write leaves the path without a file, so the edit has to create it.
    if (*GetParam().before)
        writeAll(path, GetParam().before);
    IniFile ini(path);
    GetParam().edit(ini);
    EXPECT_EQ(readAll(path), QByteArray(GetParam().after));
}

// A replaced line takes the spelling of the write call and loses its blanks: "k = old" written as
// "K" becomes "K=new", while the header keeps its own spelling. A new key goes behind the last
// entry of its section and before the blank line that separates it from the next. Added lines
// follow the line ending already in the file. A value is cut at its first line break, so
// "v\r\n[Session X]..." stores only "v" and cannot add a section.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniFileWrite,
    ::testing::Values(
        WriteCase{"new_file", "", [](IniFile& i) { i.writeString("A", "k", "v"); }, "[A]\nk=v\n"},
        WriteCase{"replace_keeps_comments", "; top\n[A]\n; note\nk = old\nz=1\n",
                  [](IniFile& i) { i.writeString("a", "K", "new"); },
                  "; top\n[A]\n; note\nK=new\nz=1\n"},
        WriteCase{"new_key_at_section_end", "[A]\nx=1\n\n[B]\ny=2\n",
                  [](IniFile& i) { i.writeString("A", "k", "v"); }, "[A]\nx=1\nk=v\n\n[B]\ny=2\n"},
        WriteCase{"new_section_at_end", "[A]\nx=1\n",
                  [](IniFile& i) { i.writeString("B", "k", "v"); }, "[A]\nx=1\n[B]\nk=v\n"},
        WriteCase{"keeps_crlf", "[A]\r\nx=1\r\n",
                  [](IniFile& i) { i.writeString("A", "k", "v"); }, "[A]\r\nx=1\r\nk=v\r\n"},
        WriteCase{"delete_key", "[A]\nx=1\nk=v\ny=2\n",
                  [](IniFile& i) { i.deleteKey("A", "K"); }, "[A]\nx=1\ny=2\n"},
        WriteCase{"delete_section", "[A]\nx=1\n[B]\ny=2\n[C]\nz=3\n",
                  [](IniFile& i) { i.deleteSection("b"); }, "[A]\nx=1\n[C]\nz=3\n"},
        WriteCase{"blanks_around_written_key", "[A]\nk=old\n",
                  [](IniFile& i) { i.writeString(" A ", " k ", "new"); }, "[A]\nk=new\n"},
        WriteCase{"value_keeps_its_first_line", "[A]\n",
                  [](IniFile& i) { i.writeString("A", "k", "v\r\n[Session X]\nHost=other"); },
                  "[A]\nk=v\n"},
        WriteCase{"names_with_breaks_are_refused", "[A]\n",
                  [](IniFile& i) {
                      // Each of these names would read back as something else: a line break would
                      // start a new line, "k=x" would become key "k", and a blank name would leave
                      // no key. The file has to stay as it was.
                      i.writeString("A\n[B]", "k", "v");
                      i.writeString("A", "k\nx", "v");
                      i.writeString("A", "k=x", "v");
                      i.writeString("A", " ", "v");
                  },
                  "[A]\n"},
        WriteCase{"write_int", "", [](IniFile& i) { i.writeInt("A", "n", -12); }, "[A]\nn=-12\n"},
        WriteCase{"add_section_once", "[A]\n",
                  [](IniFile& i) { i.addSection("a"); i.addSection("B"); }, "[A]\n[B]\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, KeysAndSectionsInFileOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    // The commented line does not count as a key, and [B] is listed although it is empty.
    writeAll(path, "[A]\nb=1\n;c=2\na=3\n[B]\n");
    IniFile ini(path);
    EXPECT_EQ(ini.keys("a"), QByteArrayList({"b", "a"}));
    EXPECT_EQ(ini.sections(), QByteArrayList({"A", "B"}));
}

TEST(IniFile, OwnerOnlyFileIsNotReadableByOthers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("secret.ini");
    IniFile ini(path);
    ini.setOwnerOnly(true);
    ASSERT_TRUE(ini.writeString("A", "k", "v"));
    // The second write changes a file that already exists, so the restriction must survive a
    // rewrite as well as the creation.
    ASSERT_TRUE(ini.writeString("A", "k2", "v2"));
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST(IniFile, WriteIntoUnwritableFolderFails)
{
    // Nobody can create folders under /proc, not even root, so this write fails whatever user runs
    // the test.
    IniFile ini("/proc/none/t.ini");
    EXPECT_FALSE(ini.writeString("A", "k", "v"));
}

TEST(IniFile, TwoWritersLoseNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.ini");
    constexpr int writes = 150;
    auto writer = [&](const char* prefix) {
        // Each thread has its own IniFile, so the two meet only in the file. If one rewrote it
        // from a copy read before the other's last write, that key would be gone.
        IniFile ini(path);
        for (int i = 0; i < writes; ++i)
            ini.writeString("Shared", prefix + QByteArray::number(i), QByteArray::number(i));
    };
    std::thread first(writer, "first");
    std::thread second(writer, "second");
    // Both writers must have finished before the file is read back.
    first.join();
    second.join();
    IniFile ini(path);
    for (int i = 0; i < writes; ++i) {
        // Written values run from 0 to 149, so a result of -1 can only mean a lost key.
        EXPECT_EQ(ini.readInt("Shared", "first" + QByteArray::number(i), -1), i);
        EXPECT_EQ(ini.readInt("Shared", "second" + QByteArray::number(i), -1), i);
    }
}

} // namespace
