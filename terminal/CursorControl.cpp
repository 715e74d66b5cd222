// The cursor's moves and the scroll and split regions of the terminal
// state.
#include "TerminalState.h"

#include "ScreenModel.h"
#include "TerminalLog.h"

#include <algorithm>

namespace {

// In status line mode row 0 is kept out of the scroll region, so the usable area starts at row 1.
int FullTop(const ScreenModel& s)
{
    return s.statusLineMode ? 1 : 0;
}

int FullBottom(const ScreenModel& s)
{
    return s.screenRows - 1;
}

// The screen counts as split when the active region is smaller than the usable area at either end;
// there is no separate flag.
bool IsSplit(const ScreenModel& s)
{
    return s.regionTopRow > FullTop(s) || s.regionBottomRow < FullBottom(s);
}

} // namespace

void TerminalState::Backspace()
{
    ScreenModel& s = m_screen;
    if (s.cursorCol > 0) {
        --s.cursorCol;
    } else if (s.cursorRow - 1 < s.regionTopRow) {
        // At column 0 the cursor goes back to the end of the row above, but not out of the region:
        // in its top row it stays at column 0.
        s.cursorRow = s.regionTopRow;
        s.cursorCol = 0;
    } else {
        --s.cursorRow;
        s.cursorCol = s.screenCols - 1;
    }
}

void TerminalState::Tab()
{
    // Goes to the last column before the next tab stop and lets CursorRight() take the final step,
    // so that wrapping is handled in one place. Column 3 becomes 7, then 8; with 80 columns, 75
    // becomes 79 and then wraps to the next row.
    m_screen.cursorCol = std::min(m_screen.cursorCol / 8 * 8 + 7, m_screen.screenCols - 1);
    CursorRight(true);
}

void TerminalState::LineFeed()
{
    ScreenModel& s = m_screen;
    if (screenOutputOff)
        return;
    // The row may pass the region's bottom for a moment; both branches below bring it back, by
    // scrolling or by going on at the region's top.
    if (++s.cursorRow <= s.regionBottomRow)
        return;
    if (s.scrollMode) {
        s.cursorRow = s.regionBottomRow;
        s.scrollRegionUp();
    } else {
        s.cursorRow = s.regionTopRow;
    }
}

void TerminalState::CursorUp()
{
    if (m_screen.cursorRow != m_screen.regionTopRow && m_screen.cursorRow > 0)
        --m_screen.cursorRow;
}

void TerminalState::CursorRight(bool wrap)
{
    if (++m_screen.cursorCol < m_screen.screenCols)
        return;
    if (wrap) {
        m_screen.cursorCol = 0;
        // While screen output is off LineFeed() does nothing, so the wrap then ends at column 0 of
        // the same row.
        LineFeed();
    } else {
        m_screen.cursorCol = m_screen.screenCols - 1;
    }
}

void TerminalState::CarriageReturn()
{
    if (!screenOutputOff)
        m_screen.cursorCol = 0;
}

void TerminalState::HomeCursor()
{
    m_screen.cursorRow = m_screen.regionTopRow;
    m_screen.cursorCol = 0;
}

void TerminalState::SetCursorPos(int col, int row)
{
    m_screen.cursorRow = std::clamp(row, 0, m_screen.regionBottomRow);
    m_screen.cursorCol = std::clamp(col, 0, m_screen.screenCols - 1);
    RequestRepaint(1);
}

void TerminalState::MoveCursorInRegion(int row, int col)
{
    ScreenModel& s = m_screen;
    // The row counts from the region's top. With a region of rows 10 to 20, row 3 becomes 13,
    // while row 11 becomes 21 and the whole move is ignored, not clamped.
    row += s.regionTopRow;
    if (row >= s.regionTopRow && row <= s.regionBottomRow && col >= 0 && col < s.screenCols) {
        s.cursorRow = row;
        s.cursorCol = col;
    }
}

void TerminalState::EscSplitScreenOff()
{
    ScreenModel& s = m_screen;
    s.regionTopRow = FullTop(s);
    s.regionBottomRow = FullBottom(s);
    s.cursorRow = s.regionTopRow;
    s.cursorCol = 0;
    ClearRegion();
}

void TerminalState::EscSplitScreen(int bottomRow)
{
    ScreenModel& s = m_screen;
    if (IsSplit(s)) {
        qCDebug(lcTerminal) << "split screen request on a split screen dropped";
        return;
    }
    s.cursorRow = s.regionTopRow;
    s.cursorCol = 0;
    ClearRegion();
    if (bottomRow >= 0) {
        s.regionBottomRow = bottomRow;
        // The saved cursor belongs to the region that is not active. It starts at the first row
        // below the split, ready for the first EscSwitchRegion().
        s.savedCursorRow = bottomRow + 1;
        s.savedCursorCol = 0;
    } else {
        s.regionBottomRow = FullBottom(s);
    }
}

void TerminalState::EscSwitchRegion()
{
    ScreenModel& s = m_screen;
    if (!IsSplit(s))
        return;
    std::swap(s.cursorRow, s.savedCursorRow);
    std::swap(s.cursorCol, s.savedCursorCol);
    const int oldTop = s.regionTopRow;
    const int oldBottom = s.regionBottomRow;
    // The upper region starts at row 0 or 1, so a top below 2 means it is the active one. With 24
    // rows and an upper region of 0 to 11, the switch gives 12 to 23, and the next one gives 0 to
    // 11 again.
    if (oldTop < 2) {
        s.regionTopRow = oldBottom + 1;
        s.regionBottomRow = FullBottom(s);
    } else {
        s.regionTopRow = FullTop(s);
        s.regionBottomRow = oldTop - 1;
    }
    s.cursorRow = std::clamp(s.cursorRow, s.regionTopRow, s.regionBottomRow);
}
