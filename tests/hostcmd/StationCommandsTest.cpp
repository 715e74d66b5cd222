/*
 * Checks three groups of commands on a full handler session: the station identity reply, the touch
 * mode with its caret and sign-off handling, and stored screens replayed from a file. Results are
 * read from the bytes sent back, the terminal's state or the screen cells. Text fed behind a
 * command shows where that command ended, and an empty pendingInput shows that nothing of it was
 * left waiting.
 */
#include "HostCommandSetFixture.h"

#include <StationCommands.h>

#include <gtest/gtest.h>

namespace {

// Copies the cells from column 0, blanks included, so the result is always length characters long
// and expected texts must be padded to match.
QByteArray Row(const CHalvaneDoc& doc, int row, int length)
{
    QByteArray text;
    for (int col = 0; col < length; ++col)
        text += char(doc.screen.charAt(col, row));
    return text;
}

TEST(StationCommands, StationIdentity)
{
    struct Case
    {
        const char* name;
        QByteArray tty;
        QByteArray ipOption;
        QByteArray reply;
    };
    // The terminal number is filled with zeros to three digits but never cut: 7 becomes 007, none
    // becomes 000 and 1234 stays. A configured address wins over the connection's.
    const Case cases[] = {
        {"connection's address, short terminal number", "7", "", "007 10.1.2.3\r"},
        {"configured address", "1234", "192.168.5.6", "1234 192.168.5.6\r"},
        {"no terminal number", "", "", "000 10.1.2.3\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        s.settings.ini().writeString("TTY Configuration", "TTYREAL", c.tty);
        s.doc().options.ipAddress = c.ipOption;
        s.station.address = "10.1.2.3";
        // The command takes no argument, so AB must appear as ordinary text.
        EXPECT_EQ(s.feed(B("\xE3" "AB")), c.reply);
        EXPECT_EQ(Row(s.doc(), s.doc().screen.regionTopRow, 2), "AB");
    }
}

TEST(StationCommands, TouchModeHidesTheCaretOnlyAtItsStart)
{
    HandlerSession s;
    s.view->caret().SetCaretStyle(ViewCaret::CaretVisible, 0);
    s.feed(B("\xF9"));
    EXPECT_EQ(s.doc().terminal().touchActive, 1);
    EXPECT_EQ(s.doc().terminal().touchText, "TOUCH");
    EXPECT_EQ(s.view->caret().GetCaretStyle() & ViewCaret::CaretVisible, 0);
    // The caret is switched on again while touch mode is still active. The second 0xF9 must leave
    // it alone, since only entering the mode hides it.
    s.view->caret().SetCaretStyle(ViewCaret::CaretVisible, 0);
    s.feed(B("\xF9"));
    EXPECT_NE(s.view->caret().GetCaretStyle() & ViewCaret::CaretVisible, 0);
}

// With sign-off keys pending, 0xF9 clears that state and posts the sign-off command.
TEST(StationCommands, TouchWithSignOffKeysPendingRunsTheSignOffKeys)
{
    HandlerSession s;
    s.doc().signOffKeys.pending = 1;
    s.feed(B("\xF9"));
    EXPECT_EQ(s.doc().signOffKeys.pending, 0);
    EXPECT_EQ(s.session.log.take(), "postCommand 32903");
}

TEST(StationCommands, StoredScreens)
{
    // Record r of SCREENS holds "R<r>" at the top row after a home; NULs are
    // dropped.
    QByteArray file;
    for (int r = 0; r < 6; ++r) {
        QByteArray record = "\x1e" "R" + QByteArray::number(r) + QByteArray(5, '\0') + "!";
        record.resize(StationCommands::RecordBytes, '\0');
        record.replace(StationCommands::RecordUsedBytes, 5, "LOST!");
        file += record;
    }
    struct Case
    {
        const char* name;
        QByteArray command;
        QByteArray topRow;
        bool cleared;
    };
    // The number counts from one, so 5 replays record 4. Above 1000 the thousand is taken off and
    // the screen is kept: 1005 also gives record 4. The file holds records 0 to 5, so 9 clears the
    // screen but finds nothing to show, whereas a refused command does not even clear.
    const Case cases[] = {
        {"record 5 of SCREENS clears and replays record 4", "SCREENS 5", "R4!", true},
        {"above 1000: record 4 without clearing", "SCREENS 1005", "R4!", false},
        {"ten-character name opens its first eight", "SCREENS8XY 1", "R0!", true},
        {"record 0 is refused", "SCREENS 0", "old", false},
        {"a record past the end inserts nothing", "SCREENS 9", "   ", true},
        {"missing file inserts nothing", "NOFILE 1", "   ", true},
        {"climbing name is refused", "../SCREENS 1", "old", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        s.writeFile("SCREENS", file);
        // Exists for the ten-character name, which reaches this file once it is cut to eight.
        s.writeFile("SCREENS8", file);
        // Puts old at home, then moves the cursor with an escape sequence whose row and column are
        // offset by 32. Row 9 from zero is row 10 for the screen, where keep later tells whether
        // the screen was cleared.
        s.feed("\x1e" "old" + QByteArray("\x1b=") + char(32 + 9) + char(32) + "keep");
        s.feed('\xFA' + c.command + '\xFA' + "+");
        EXPECT_EQ(Row(s.doc(), 1, 3), c.topRow);
        EXPECT_EQ(Row(s.doc(), 10, 4), c.cleared ? "    " : "keep");
        EXPECT_TRUE(s.doc().pendingInput.isEmpty());
    }
}

TEST(StationCommands, StoredScreenWaitsForItsClosingByte)
{
    HandlerSession s;
    // Without the second 0xFA the name and number may still be growing, so the whole command, its
    // first byte included, has to stay pending.
    s.feed(B("\xFA" "SCREENS 1"));
    EXPECT_EQ(s.doc().pendingInput, B("\xFA" "SCREENS 1"));
    s.feed(B("\xFA"));
    EXPECT_TRUE(s.doc().pendingInput.isEmpty());
    // Without a blank the command is refused whole: nothing of it shows and
    // the text behind it does.
    s.feed(B("\xFA" "NOBLANK\xFA" "after"));
    EXPECT_EQ(Row(s.doc(), 1, 7), "after  ");
    EXPECT_TRUE(s.doc().pendingInput.isEmpty());
}

} // namespace
