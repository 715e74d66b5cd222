/*
 * Exercises TerminalState without a document. State joins it to a screen, hot spots and options of
 * its own, resets it, and turns its bell and keyboard lock signals into log entries. A table of
 * control bytes runs through one parameterized test, and separate tests cover graphics codes, the
 * mode pane text and Reset.
 */
#include "TerminalFakes.h"

#include <DocumentOptions.h>
#include <HotSpotList.h>
#include <ScreenModel.h>
#include <TerminalState.h>

#include <gtest/gtest.h>

namespace {

// A terminal state over its own screen, 25 by 80 with the status line (the
// scroll region starts at row 1).
struct State
{
    // The log precedes the environment that binds to it, and state follows the objects it is built
    // from.
    CallLog log;
    ScreenModel screen;
    CHotSpotList hotSpots;
    DocumentOptions options;
    FakeEnvironment environment{log};
    TerminalState state{screen, hotSpots, options};

    State()
    {
        state.setEnvironment(&environment);
        state.Reset(-1, -1, false);
        // Connected after the Reset above, so signals it may raise stay out of the log that the
        // tests compare.
        QObject::connect(&state, &TerminalState::bell, [this] { log.add("bell"); });
        QObject::connect(&state, &TerminalState::keyboardLockChanged,
                         [this](bool on) { log.add(on ? "lock" : "unlock"); });
    }
    void place(int row, int col)
    {
        screen.cursorRow = row;
        screen.cursorCol = col;
    }
};

struct ControlCase
{
    // Becomes part of the gtest name, so it must be unique and hold no spaces or dashes.
    const char* name;
    int row, col;
    unsigned char byte;
    int outputOff;
    int expectedRow, expectedCol;
    // The value Control must return.
    int extraChanged;
    // Expected log entries in order, joined by " | "; an empty string demands that nothing was
    // logged.
    const char* calls;
};

// Rows and columns count from 0, and the region runs from row 1 to row 24. Backspace at 5,0
// therefore steps to 4,79, but at 1,0 it stays, because row 0 lies outside the region. Tab from
// column 3 goes to 8, while column 78 has no later stop and goes to column 0 of row 6.
const ControlCase ControlCases[] = {
    {"BellRingsAndCountsACell", 5, 10, 0x07, 0, 5, 10, 1, "bell | sound 5"},
    {"BackspaceStepsLeft", 5, 10, 0x08, 0, 5, 9, 0, ""},
    {"BackspaceAtTheRowStartGoesToThePreviousRowEnd", 5, 0, 0x08, 0, 4, 79, 0, ""},
    {"BackspaceStopsAtTheRegionTop", 1, 0, 0x08, 0, 1, 0, 0, ""},
    {"TabGoesToTheNextStop", 5, 3, 0x09, 0, 5, 8, 1, "unlock"},
    {"TabFromTheLastStopWrapsToTheNextRow", 5, 78, 0x09, 0, 6, 0, 1, "unlock"},
    {"LineFeedAtTheRegionBottomScrolls", 24, 5, 0x0A, 0, 24, 5, 0, ""},
    {"LineFeedWhileOutputIsOffKeepsTheCursor", 5, 5, 0x0A, 1, 5, 5, 0, ""},
    {"CursorUpStopsAtTheRegionTop", 1, 5, 0x0B, 0, 1, 5, 0, ""},
    {"CursorRightStopsAtTheLastColumn", 5, 79, 0x0C, 0, 5, 79, 0, ""},
    {"CarriageReturnGoesToColumnZero", 5, 40, 0x0D, 0, 5, 0, 0, ""},
    {"CarriageReturnWhileOutputIsOffKeepsTheCursor", 5, 40, 0x0D, 1, 5, 40, 0, ""},
    {"ShiftOutUnlocksTheKeyboard", 5, 5, 0x0E, 0, 5, 5, 1, "unlock"},
    {"ShiftInLocksTheKeyboard", 5, 5, 0x0F, 0, 5, 5, 1, "lock"},
    {"RecordSeparatorHomesToTheRegionTop", 7, 7, 0x1E, 0, 1, 0, 0, ""},
};

class TerminalControl : public testing::TestWithParam<ControlCase>
{
};

TEST_P(TerminalControl, MovesTheCursorAndCountsTheExtraCells)
{
    const ControlCase& c = GetParam();
    State s;
    s.state.screenOutputOff = c.outputOff;
    s.place(c.row, c.col);
    EXPECT_EQ(s.state.Control(c.byte), c.extraChanged);
    EXPECT_EQ(s.screen.cursorRow, c.expectedRow);
    EXPECT_EQ(s.screen.cursorCol, c.expectedCol);
    EXPECT_EQ(s.log.take(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(Bytes, TerminalControl, testing::ValuesIn(ControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalState, GraphicsCodesSwitchTheTableAndOtherCodesGiveTheirCharacter)
{
    State s;
    // The two switching codes return 0 because they select a table and give no character.
    EXPECT_EQ(s.state.GraphicsCharacter(0x02), 0);
    EXPECT_EQ(s.screen.charTable, &s.screen.graphicsTable);
    EXPECT_EQ(s.state.GraphicsCharacter(0x03), 0);
    EXPECT_EQ(s.screen.charTable, &s.screen.identityTable);
    // The character comes from the graphics table even though the identity table is current, and
    // the lookup does not switch tables.
    EXPECT_EQ(s.state.GraphicsCharacter('0'), s.screen.graphicsTable['0']);
    EXPECT_EQ(s.screen.charTable, &s.screen.identityTable);
}

TEST(TerminalState, LocalModeGivesTheEarlierModePaneTextBack)
{
    State s;
    s.state.SetModePaneText("INS");
    s.state.SetLocalMode(true);
    EXPECT_EQ(s.state.modePaneText, "BLK");
    s.state.SetLocalMode(false);
    EXPECT_EQ(s.state.modePaneText, "INS");
}

TEST(TerminalState, ResetGivesABlankStationBlankCharactersAndClearsTouchMode)
{
    State s;
    // These start out set, so the checks below show that Reset cleared them.
    s.state.touchActive = 1;
    s.state.touchText = "TOUCH";
    s.hotSpots.Add(0, 5, 4, 6, -1, -1, "GO", {}, 1, {});
    // The size differs from the 25 by 80 set up by State, and the last argument asks for the blank
    // station.
    s.state.Reset(24, 132, true);
    EXPECT_EQ(s.screen.screenRows, 24);
    EXPECT_EQ(s.screen.screenCols, 132);
    EXPECT_EQ(s.screen.charTable, &s.screen.blankTable);
    EXPECT_EQ(s.state.touchActive, 0);
    EXPECT_TRUE(s.state.touchText.isEmpty());
    EXPECT_EQ(s.hotSpots.GetCount(), 0);
}

} // namespace
