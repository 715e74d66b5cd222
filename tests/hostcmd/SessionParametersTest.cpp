/*
 * Sends 0xD2 blocks to a session and checks the parameter texts they leave in the document. The
 * first argument byte is the index and the remaining bytes, possibly none, become the text. The
 * tests read the result from sessionParams directly, through GetSessionParameter, or from the
 * program line that the 0xE0 edit command logs. Each session is built inside its test or loop
 * pass, so a changed parameter cannot reach the next case.
 */
#include "HostCommandFakes.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class SessionParametersTest : public ::testing::Test
{
protected:
    TemporarySettings settings;
};

TEST_F(SessionParametersTest, DefaultsAfterConstruction)
{
    // Index 6 names the local command interpreter, which is the platform's.
    const std::pair<int, QByteArray> defaults[] = {
        {0, "TORVBOOK.XLS"}, {1, "ACPFILE.TXT"}, {2, "notepad.exe"}, {3, "acpfile.txt"},
        {4, "mapview.exe"},  {5, "workps"},      {7, "SIGNOFF\r"},   {8, "coord"},
        {9, "TVEIS.Exe ChartData.txt ChartLabels.txt 1 0"},          {10, "http:"},
        {11, "acpfile.rtf"}, {12, "acpfile.txt"}, {13, "acpfile.mdb"}, {14, "acpfile.txt"},
    };
    HostCommandSession session;
    for (const auto& [index, text] : defaults)
        EXPECT_EQ(session.doc.sessionParams[index], text) << index;
    EXPECT_FALSE(session.doc.sessionParams[6].isEmpty());
}

TEST_F(SessionParametersTest, HostSetsByIndexByte)
{
    struct Case
    {
        const char* name;
        QByteArray argument;
        int index;
        QByteArray value;
    };
    // The literals are split after the hex escape because C++ would otherwise take following hex
    // digits, such as the c of chart, into the same escape. The index 0 case needs B to keep the
    // leading NUL byte.
    const Case cases[] = {
        {"new text", B("\x03" "chart.txt"), 3, "chart.txt"},
        {"index 0", B("\x00" "BOOK2.XLS"), 0, "BOOK2.XLS"},
        {"index 14", B("\x0E" "imp.txt"), 14, "imp.txt"},
        {"empty rest stores empty text", B("\x07"), 7, ""},
        {"text with blanks and CR", B("\x09" "EIS.exe a b\r"), 9, "EIS.exe a b\r"},
    };
    for (const Case& c : cases) {
        HostCommandSession session;
        session.feed(Block(0xD2, c.argument));
        EXPECT_EQ(session.doc.sessionParams[c.index], c.value) << c.name;
        EXPECT_TRUE(session.doc.pendingInput.isEmpty()) << c.name;
    }
}

TEST_F(SessionParametersTest, IndexesOutOfRangeAndEmptyArgumentsChangeNothing)
{
    // 0x0F is 15, one past the highest index 14. 0x80 and 0xFF would turn negative if the byte
    // were read as a signed char, so they test the lower bound too.
    for (const QByteArray& argument : {B("\x0F" "x"), B("\x20" "abc"), B("\x80" "x"), B("\xFF" "x"), QByteArray()}) {
        HostCommandSession session;
        const auto before = session.doc.sessionParams;
        session.feed(Block(0xD2, argument));
        EXPECT_EQ(session.doc.sessionParams, before) << argument.toHex().constData();
    }
}

TEST_F(SessionParametersTest, ReadWithRestoreGivesTheValueOnce)
{
    HostCommandSession session;
    session.feed(Block(0xD2, B("\x01" "DATA.TXT")));
    // Reading with false leaves the value in place. The first read with true still returns it but
    // puts the default back, which the next read then sees.
    EXPECT_EQ(session.doc.GetSessionParameter(1, false), "DATA.TXT");
    EXPECT_EQ(session.doc.GetSessionParameter(1, true), "DATA.TXT");
    EXPECT_EQ(session.doc.GetSessionParameter(1, true), "ACPFILE.TXT");
    EXPECT_EQ(session.doc.GetSessionParameter(20, true), "");
    EXPECT_EQ(session.doc.GetSessionParameter(-1, true), "");
}

TEST_F(SessionParametersTest, EditorFileAppliesToTheNextEditOnly)
{
    HostCommandSession session;
    session.feed(Block(0xD2, B("\x03" "notes.txt")));
    // The first edit uses up notes.txt and restores parameter 3 to acpfile.txt, which the second
    // edit opens. The program name comes from parameter 2.
    session.feed(B("\xE0"));
    session.feed(B("\xE0"));
    const QByteArray folder = QDir::currentPath().toLocal8Bit();
    EXPECT_EQ(session.log.take(), "program notepad.exe " + folder + "/notes.txt | program notepad.exe "
                                      + folder + "/acpfile.txt");
}

TEST_F(SessionParametersTest, ScreenResetKeepsParameters)
{
    HostCommandSession session;
    session.feed(Block(0xD2, B("\x05" "other")));
    session.doc.ResetScreen();
    EXPECT_EQ(session.doc.sessionParams[5], "other");
}

} // namespace
