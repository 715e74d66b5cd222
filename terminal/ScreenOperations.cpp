// Screen operations of the terminal state: clearing, characters and their
// attribute runs, text-size zones, attribute areas, the hot-area highlight
// and the status-line toolbar.
#include "TerminalState.h"

#include "HotSpotList.h"
#include "ScreenModel.h"
#include "TerminalViewHooks.h"

#include <MessageBox.h>

namespace {

constexpr int ImmediateRepaint = 2000;
const CellRect WholeGrid{0, 0, ScreenModel::MaxCols, ScreenModel::MaxRows};

// The columns lie in the top row, with right one past the last, so 7 to 9 and 9 to 11 meet without
// sharing a cell.
struct ToolbarButton
{
    int left;
    int right;
    const char* command;
    const char* picture;
};

const ToolbarButton ToolbarButtons[] = {{1, 6, "", "torv20.png"},
                                        {7, 9, "ESC", "back16.png"},
                                        {9, 11, "PRINT", "print16.png"},
                                        {11, 13, "HELP", "help16.png"},
                                        {13, 15, "LOCK", "lock16.png"},
                                        {15, 17, "PHYWEB", "phyweb16.png"}};

} // namespace

void TerminalState::RequestRepaint(int count)
{
    if (count >= 1)
        emit repaintRequested(count);
}

void TerminalState::ClearAll()
{
    m_screen.blankAll();
    m_hotSpots.RemoveAll();
    emit screenCleared(WholeGrid, true);
    emit overlayControlsRemoved(WholeGrid);
    // blankAll leaves the text-size zones alone. A zone of size 1 over the grid dissolves them and
    // adds none.
    m_screen.addTextSizeZone(WholeGrid, 1);
}

// Only the region's rows are blanked, but hot spots, controls and zones go from the whole grid.
// That takes the toolbar's hot spots too, so the toolbar is built again at the end.
void TerminalState::ClearRegion()
{
    ScreenModel& s = m_screen;
    s.blankRows(s.regionTopRow, s.regionBottomRow + 1);
    m_hotSpots.RemoveAll();
    emit overlayControlsRemoved(WholeGrid);
    s.addTextSizeZone(WholeGrid, 1);
    emit screenCleared({0, s.regionTopRow, ScreenModel::MaxCols, s.regionBottomRow + 1}, false);
    if (s.statusLineMode)
        BuildStatusToolbar();
}

void TerminalState::RemoveHotSpotsAndControls(CellRect rect)
{
    m_hotSpots.RemoveInRect(rect);
    emit overlayControlsRemoved(rect);
}

void TerminalState::SetCellHotState(int col, int row, unsigned char attr)
{
    if (m_hotSpots.GetCount() > 0)
        m_hotSpots.SetEnabledAt(col, row, IsHotAttribute(attr) ? 1 : 0);
}

// The top and bottom rows need no test here, since markChanged ignores cells outside the grid.
void TerminalState::MarkWithVertical(int col, int row)
{
    m_screen.markChanged(col, row);
    m_screen.markChanged(col, row - 1);
    m_screen.markChanged(col, row + 1);
}

// A caller may pass col + 1 from the last column: the run then goes on at the start of the next
// row. It ends at the next attribute cell, below the region or, with stopAtSame, at the first cell
// already in attr.
void TerminalState::SetAttributeRun(int col, int row, unsigned char attr, bool stopAtSame)
{
    ScreenModel& s = m_screen;
    while (row <= s.regionBottomRow) {
        if (col >= s.screenCols) {
            col = 0;
            ++row;
            continue;
        }
        const int i = ScreenModel::index(col, row);
        if (s.screenChars[i] == 0 || (stopAtSame && s.screenAttrs[i] == attr))
            return;
        s.screenAttrs[i] = attr;
        MarkWithVertical(col, row);
        SetCellHotState(col, row, attr);
        ++col;
    }
}

void TerminalState::EscSetAttribute(unsigned char code)
{
    ScreenModel& s = m_screen;
    const unsigned char attr = s.attributeMap[code];
    const int col = s.cursorCol;
    const int row = s.cursorRow;
    m_hotSpots.SetEnabledAt(col, row, 0);
    // The cell becomes an attribute cell: its character 0 ends runs that reach it, and its own
    // attribute is '0'. The mapped attribute goes to the cells after it.
    const int i = ScreenModel::index(col, row);
    s.screenChars[i] = 0;
    s.screenAttrs[i] = '0';
    s.markChanged(col, row);
    s.markChanged(col - 1, row);
    s.markChanged(col + 1, row);
    s.markChanged(col, row - 1);
    s.markChanged(col, row + 1);
    SetAttributeRun(col + 1, row, attr, true);
    CursorRight(true);
}

void TerminalState::WriteCharacter(unsigned char c)
{
    ScreenModel& s = m_screen;
    const int col = s.cursorCol;
    const int row = s.cursorRow;
    // The inserted blank pushes an attribute cell to the right, so in insert mode the test for 0
    // below fails and the run keeps its start.
    if (s.insertMode)
        s.insertBlankAt(col, row);
    const int i = ScreenModel::index(col, row);
    // Writing over an attribute cell removes it, so the cells after it must join the run before.
    // With '4' at column 9 and the attribute cell at 10, column 10 and the cells up to the next
    // attribute cell get '4'. stopAtSame is false, as a cell already in '4' must not end this
    // early.
    if (s.screenChars[i] == 0) {
        unsigned char attr = '0';
        if (col > 0)
            attr = s.attrAt(col - 1, row);
        else if (row > 1)
            attr = s.attrAt(s.screenCols - 1, row - 1);
        s.screenAttrs[i] = attr;
        SetCellHotState(col, row, attr);
        SetAttributeRun(col + 1, row, attr, false);
    }
    s.writeCharacters(col, row, &c, 1);
    CursorRight(true);
}

bool TerminalState::AddTextSizeZone(CellRect rect, int format)
{
    switch (m_screen.addTextSizeZone(rect, format)) {
    case ScreenModel::ZoneResult::Ok:
        return true;
    case ScreenModel::ZoneResult::UnrecognizedSize:
        MessageBox::show(QStringLiteral("Unrecognized text size"));
        break;
    case ScreenModel::ZoneResult::SizeTooBig:
        MessageBox::show(QStringLiteral("Text size too big for area"));
        break;
    case ScreenModel::ZoneResult::RectTooBig:
        MessageBox::show(QStringLiteral("Rect too big!"));
        break;
    // By now the zones that overlapped rect are gone, although the new one was not added.
    case ScreenModel::ZoneResult::TooManyZones:
        MessageBox::show(QStringLiteral("Too many font rects."));
        break;
    }
    return false;
}

bool TerminalState::IsHotAttribute(unsigned char code) const
{
    return m_view && m_view->isHotAttribute(code);
}

// Grows along the start cell's own row and column only, so cells in the corners are not compared.
// Without a view, or outside the visible screen, the area is the single cell.
CellRect TerminalState::GetAttributeArea(int col, int row) const
{
    const ScreenModel& s = m_screen;
    CellRect area{col, row, col + 1, row + 1};
    if (!m_view || col < 0 || row < 0 || col >= s.screenCols || row >= s.screenRows)
        return area;
    auto same = [&](int c, int r) {
        return m_view->sameAttributeClass(s.attrAt(c, r), s.attrAt(col, row))
            && m_hotSpots.SameHotSpot(c, r, col, row)
            && s.getTextSize(c, r) == s.getTextSize(col, row);
    };
    while (area.left > 0 && same(area.left - 1, row))
        --area.left;
    while (area.right < s.screenCols && same(area.right, row))
        ++area.right;
    while (area.top > 0 && same(col, area.top - 1))
        --area.top;
    while (area.bottom < s.screenRows && same(col, area.bottom))
        ++area.bottom;
    return area;
}

void TerminalState::InvalidateArea(int col, int row)
{
    const CellRect area = GetAttributeArea(col, row);
    for (int r = area.top; r < area.bottom; ++r)
        for (int c = area.left; c < area.right; ++c)
            m_screen.markChanged(c, r);
    RequestRepaint(ImmediateRepaint);
}

void TerminalState::HighlightHotArea(int col, int row)
{
    ScreenModel& s = m_screen;
    // The grid test must come first, because attrAt indexes without a check.
    if (!ScreenModel::inGrid(col, row) || !IsHotAttribute(s.attrAt(col, row)))
        return;
    const CellRect area = GetAttributeArea(col, row);
    for (int r = area.top; r < area.bottom; ++r)
        for (int c = area.left; c < area.right; ++c) {
            const int i = ScreenModel::index(c, r);
            // The top bit is the mark, for example 0x34 becomes 0xB4, and ClearHighlight strips it
            // again.
            s.screenAttrs[i] = static_cast<unsigned char>(s.screenAttrs[i] + 0x80);
            s.screenChanged[i] = 1;
        }
    s.highlight = area;
    RequestRepaint(ImmediateRepaint);
}

void TerminalState::ClearHighlight()
{
    ScreenModel& s = m_screen;
    // Scrolling may have moved the area above row 0, so it is cut to the grid. Cells rewritten
    // meanwhile lack the top bit and are left alone, and no repaint is asked for when none had it.
    const CellRect area = s.highlight.intersected(WholeGrid);
    bool changed = false;
    for (int r = area.top; r < area.bottom; ++r)
        for (int c = area.left; c < area.right; ++c) {
            const int i = ScreenModel::index(c, r);
            if (s.screenAttrs[i] & 0x80) {
                s.screenAttrs[i] &= 0x7F;
                s.screenChanged[i] = 1;
                changed = true;
            }
        }
    s.highlight = {};
    if (changed)
        RequestRepaint(ImmediateRepaint);
}

void TerminalState::CellToPermille(int col, int row, int& x, int& y) const
{
    m_screen.cellToPermille(col, row, x, y);
}

void TerminalState::BuildStatusToolbar()
{
    ScreenModel& s = m_screen;
    if (!s.statusLineMode)
        return;
    const unsigned char attr = s.attributeMap['t'];
    // Covers 132 columns, also those beyond a narrow width, and leaves the characters of row 0 as
    // they are.
    for (int col = 0; col < ScreenModel::MaxCols; ++col) {
        s.screenAttrs[ScreenModel::index(col, 0)] = attr;
        s.markChanged(col, 0);
    }
    for (const ToolbarButton& b : ToolbarButtons) {
        m_hotSpots.Add(b.left, 0, b.right, 1, -1, -1, b.command, {}, 1, b.picture);
        if (!*b.command)
            m_hotSpots.SetKindAt(b.left, 0, 0);
    }
}
