// Screen model operations of the session document: reset, clearing, cursor
// placement, text-size zones, attribute areas and the hot-area highlight.
#include "HalvaneDoc.h"

#include "TerminalViewHooks.h"

#include <MessageBox.h>

namespace {

constexpr int ImmediateRepaint = 2000;
const CellRect WholeGrid{0, 0, ScreenModel::MaxCols, ScreenModel::MaxRows};

} // namespace

void CHalvaneDoc::ResetScreen(int rows, int cols)
{
    screen.screenRows = rows < 0 ? 25 : std::clamp(rows, 1, int(ScreenModel::MaxRows));
    screen.screenCols = cols < 0 ? 80 : std::clamp(cols, 1, int(ScreenModel::MaxCols));
    screen.narrowCols = screen.screenCols;
    screen.wideCols = std::min(screen.narrowCols * 165 / 100, int(ScreenModel::MaxCols));
    screen.regionTopRow = screen.statusLineMode ? 1 : 0;
    screen.cursorRow = screen.regionTopRow;
    screen.regionBottomRow = screen.screenRows - 1;
    screen.cursorCol = 0;
    screen.insertMode = 0;
    screen.scrollMode = 1;
    screen.blankAll();
    touchActive = 0;
    touchText.clear();
    signOffKeysAllowed = 0;
    signOffKeysPending = 0;
    paused = 0;
    screen.highlight = {};
    hotSpots.RemoveAll();
    emit overlayControlsRemoved(WholeGrid);
    screen.charTable = stationFunction == 2 ? &screen.blankTable : &screen.identityTable;
    SetModePaneText("FDX");
    homeKeyString = "\x1e";
    slavePrintOpen = 0;
    captureOn = 0;
    captureText.clear();
    emit screenReset();
}

void CHalvaneDoc::ClearAll()
{
    screen.blankAll();
    hotSpots.RemoveAll();
    emit screenCleared(WholeGrid, true);
    emit overlayControlsRemoved(WholeGrid);
    screen.addTextSizeZone(WholeGrid, 1);
}

void CHalvaneDoc::ClearRegion()
{
    screen.blankRows(screen.regionTopRow, screen.regionBottomRow + 1);
    hotSpots.RemoveAll();
    emit overlayControlsRemoved(WholeGrid);
    screen.addTextSizeZone(WholeGrid, 1);
    emit screenCleared({0, screen.regionTopRow, ScreenModel::MaxCols, screen.regionBottomRow + 1},
                       false);
    if (screen.statusLineMode)
        BuildStatusToolbar();
}

void CHalvaneDoc::SetCursorPos(int col, int row)
{
    screen.cursorRow = std::clamp(row, 0, screen.regionBottomRow);
    screen.cursorCol = std::clamp(col, 0, screen.screenCols - 1);
    RequestRepaint(1);
}

bool CHalvaneDoc::AddTextSizeZone(CellRect rect, int format)
{
    switch (screen.addTextSizeZone(rect, format)) {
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
    case ScreenModel::ZoneResult::TooManyZones:
        MessageBox::show(QStringLiteral("Too many font rects."));
        break;
    }
    return false;
}

bool CHalvaneDoc::IsHotAttribute(unsigned char code) const
{
    return m_view && m_view->isHotAttribute(code);
}

CellRect CHalvaneDoc::GetAttributeArea(int col, int row) const
{
    CellRect area{col, row, col + 1, row + 1};
    if (!m_view || col < 0 || row < 0 || col >= screen.screenCols || row >= screen.screenRows)
        return area;
    auto same = [&](int c, int r) {
        return m_view->sameAttributeClass(screen.attrAt(c, r), screen.attrAt(col, row))
            && hotSpots.SameHotSpot(c, r, col, row)
            && screen.getTextSize(c, r) == screen.getTextSize(col, row);
    };
    while (area.left > 0 && same(area.left - 1, row))
        --area.left;
    while (area.right < screen.screenCols && same(area.right, row))
        ++area.right;
    while (area.top > 0 && same(col, area.top - 1))
        --area.top;
    while (area.bottom < screen.screenRows && same(col, area.bottom))
        ++area.bottom;
    return area;
}

void CHalvaneDoc::InvalidateArea(int col, int row)
{
    const CellRect area = GetAttributeArea(col, row);
    for (int r = area.top; r < area.bottom; ++r)
        for (int c = area.left; c < area.right; ++c)
            screen.markChanged(c, r);
    RequestRepaint(ImmediateRepaint);
}

void CHalvaneDoc::InvalidateAreaIfIdle(int col, int row)
{
    if (!touchActive)
        InvalidateArea(col, row);
}

void CHalvaneDoc::HighlightHotArea(int col, int row)
{
    if (!ScreenModel::inGrid(col, row) || !IsHotAttribute(screen.attrAt(col, row)))
        return;
    const CellRect area = GetAttributeArea(col, row);
    for (int r = area.top; r < area.bottom; ++r)
        for (int c = area.left; c < area.right; ++c) {
            const int i = ScreenModel::index(c, r);
            screen.screenAttrs[i] = static_cast<unsigned char>(screen.screenAttrs[i] + 0x80);
            screen.screenChanged[i] = 1;
        }
    screen.highlight = area;
    RequestRepaint(ImmediateRepaint);
}

void CHalvaneDoc::ClearHighlight()
{
    const CellRect area = screen.highlight.intersected(WholeGrid);
    bool changed = false;
    for (int r = area.top; r < area.bottom; ++r)
        for (int c = area.left; c < area.right; ++c) {
            const int i = ScreenModel::index(c, r);
            if (screen.screenAttrs[i] & 0x80) {
                screen.screenAttrs[i] &= 0x7F;
                screen.screenChanged[i] = 1;
                changed = true;
            }
        }
    screen.highlight = {};
    if (changed)
        RequestRepaint(ImmediateRepaint);
}

void CHalvaneDoc::CellToPermille(int col, int row, int& x, int& y) const
{
    screen.cellToPermille(col, row, x, y);
}
