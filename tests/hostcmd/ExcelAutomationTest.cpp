/*
 * Feeds the byte 0xE2 and a code byte to a session and checks which calls reach a fake office
 * suite. The fake's answers choose the path: its reply to the version call decides between opening
 * the workbook and opening the text as comma-separated data, and a refused call ends the command.
 * The tests also check that the command sends no reply, leaves nothing pending and lets the text
 * after it reach the screen.
 */
#include "HostCommandSetFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ExcelAutomation, CodesOpenTheWorkbookAndImportOrSendTheKeys)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QByteArray version;
        QStringList calls;
    };
    const Case cases[] = {
        {"code 1 imports the host's text", B("\xE2\x01"), "7.4",
         {"start", "version", "open-workbook TORVBOOK.XLS", "import-text TORVBOOK.XLS ACPFILE.TXT"}},
        {"code 2 sends the two chords", B("\xE2\x02"), "7.4",
         {"start", "version", "open-workbook TORVBOOK.XLS", "send-keys TORVBOOK.XLS ^+I",
          "send-keys TORVBOOK.XLS ^+P"}},
        {"code 3 only opens", B("\xE2\x03"), "7.4", {"start", "version", "open-workbook TORVBOOK.XLS"}},
        {"an old version opens the text as comma-separated data", B("\xE2\x01"), "7.0a\n",
         {"start", "version", "open-csv ACPFILE.TXT"}},
        {"version 7.0 too", B("\xE2\x02"), "7.0", {"start", "version", "open-csv ACPFILE.TXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        // Each call succeeds; just the version call gets a meaningful text, since that text picks
        // the path.
        s.office.answer = [&](const QByteArray& verb, const QStringList&) {
            return OfficeSuite::Reply{true, verb == "version" ? c.version : "done"};
        };
        // The Z behind the command shows that exactly two bytes were consumed: it must land in
        // column 0 with a blank after it.
        EXPECT_EQ(s.feed(c.bytes + "Z"), "") << "no reply";
        EXPECT_EQ(s.office.calls, c.calls);
        EXPECT_TRUE(s.boxes.isEmpty());
        EXPECT_TRUE(s.doc().pendingInput.isEmpty());
        EXPECT_TRUE(s.topRow(2) == "Z ") << "the code byte never shows";
    }
}

TEST(ExcelAutomation, TheLeadWaitsForItsCodeByte)
{
    HandlerSession s;
    s.feed(B("\xE2"));
    EXPECT_TRUE(s.office.calls.isEmpty());
    EXPECT_EQ(s.doc().pendingInput, B("\xE2"));
    s.feed(B("\x03" "Z"));
    // Index 2 is the call after start and version. value() gives an empty string for a shorter
    // list, so a missing call fails the comparison instead of ending the program.
    EXPECT_EQ(s.office.calls.value(2), "open-workbook TORVBOOK.XLS");
    EXPECT_TRUE(s.topRow(2) == "Z ");
}

// In a 0xD2 block the first argument byte is the parameter number and the rest its value: 0 names
// the workbook, 1 the text file. B() is needed for number 0, because a plain literal would end at
// the NUL. After the command both parameters read as their defaults again, so the names serve one
// command.
TEST(ExcelAutomation, SessionParametersNameTheFilesAndAreRestored)
{
    HandlerSession s;
    s.feed(Block(0xD2, B("\x00" "ward.xls")) + Block(0xD2, "\x01" "ward.txt") + B("\xE2\x01"));
    EXPECT_EQ(s.office.calls.mid(2), (QStringList{"open-workbook ward.xls", "import-text ward.xls ward.txt"}));
    EXPECT_EQ(s.doc().GetSessionParameter(0, false), "TORVBOOK.XLS");
    EXPECT_EQ(s.doc().GetSessionParameter(1, false), "ACPFILE.TXT");
}

// Code 2 has the longest list of calls, which makes it visible where the command stops.
// "(outside)" is no call name, so there the fake refuses nothing: the list ends before
// open-workbook because of the name ../book.xls itself.
TEST(ExcelAutomation, FailuresStopTheCommand)
{
    struct Case
    {
        const char* name;
        bool installed;
        bool startable;
        QString refused;
        QByteArrayList boxes;
        QStringList calls;
    };
    // A suite that is not installed shows two boxes, one that does not start shows the second box
    // alone; later failures show none.
    const Case cases[] = {
        {"not installed", false, false, {}, {"Error Creating CLSID\n", "Error Creating Dispatch\n"}, {"start"}},
        {"does not start", true, false, {}, {"Error Creating Dispatch\n"}, {"start"}},
        {"the workbook does not open", true, true, "open-workbook", {},
         {"start", "version", "open-workbook TORVBOOK.XLS"}},
        {"the first chord fails", true, true, "send-keys", {},
         {"start", "version", "open-workbook TORVBOOK.XLS", "send-keys TORVBOOK.XLS ^+I"}},
        {"a name outside the folder", true, true, "(outside)", {}, {"start", "version"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        s.office.isInstalled = c.installed;
        s.office.startable = c.startable;
        s.office.answer = [&](const QByteArray& verb, const QStringList&) {
            // Version 7.4 keeps these cases on the workbook path, where the refused calls lie.
            return OfficeSuite::Reply{QString::fromLatin1(verb) != c.refused, verb == "version" ? "7.4" : ""};
        };
        if (c.refused == "(outside)")
            s.feed(Block(0xD2, B("\x00" "../book.xls")));
        EXPECT_EQ(s.feed(B("\xE2\x02")), "");
        EXPECT_EQ(s.boxes, c.boxes);
        EXPECT_EQ(s.office.calls, c.calls);
        EXPECT_TRUE(s.doc().pendingInput.isEmpty());
    }
}

} // namespace
