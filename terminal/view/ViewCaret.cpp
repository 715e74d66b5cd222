/*
 * Turns a style word, the host cursor and the view's focus into a pixel rectangle. Style changes
 * go through SetCaretStyle, which ends in Update; Update compares the new rectangle with the last
 * one shown and repaints both when they differ. A moved cursor or changed focus shows only after
 * another Update.
 */
#include "ViewCaret.h"

#include "HalvaneDoc.h"
#include "HalvaneView.h"

ViewCaret::ViewCaret(CHalvaneView& view, ViewSettings& settings)
    : m_view(view), m_settings(settings), m_style(settings.options().caretStyle)
{
}

void ViewCaret::SetCaretStyle(int setBits, int clearBits)
{
    // A bit given in both arguments ends up clear.
    m_style = (m_style | setBits) & ~clearBits;
    Update();
}

void ViewCaret::SetCaretStyleBits(int bits)
{
    if (bits == CaretBlock)
        SetCaretStyle(CaretBlock, CaretLine);
    else
        SetCaretStyle(CaretLine, CaretBlock);
    // Stores the shape with CaretVisible added, even while the caret is hidden: 0x01 + 0x10 = 17
    // for a line, 18 for a block.
    m_settings.WriteOption("Caret Style", (m_style & (CaretLine | CaretBlock)) + CaretVisible);
}

int ViewCaret::CursorTextSize() const
{
    const ScreenModel& s = m_view.GetDocument()->screen;
    return std::max(1, s.getTextSize(s.cursorCol, s.cursorRow));
}

QRect ViewCaret::CaretRect() const
{
    if (!(m_style & CaretVisible) || !m_view.hasFocus())
        return {};
    const ScreenModel& s = m_view.GetDocument()->screen;
    const int size = CursorTextSize();
    int col = s.cursorCol;
    int row = s.cursorRow;
    if (size > 1) {
        int zoneCol = col, zoneRow = row;
        s.getZoneCell(col, row, zoneCol, zoneRow);
        // Any cell of a large character leads to its zone's origin, where the caret starts.
        const CellFormat& f = s.formats[ScreenModel::index(zoneCol, zoneRow)];
        col = f.originCol;
        row = f.originRow;
    }
    const CellGeometry geometry = m_view.cellGeometry();
    const QPoint at = geometry.CellToPixel(col, row);
    const int w = geometry.cellWidth * size;
    const int cellBottom = at.y() + geometry.cellHeight * size;
    // A line is 3 pixels high per size step, so 6 for double-size text, measured up from the
    // cell's bottom edge.
    const int h = (m_style & CaretLine) ? (2 + 1) * size : geometry.cellHeight * size;
    return QRect(at.x(), cellBottom - h, w, h);
}

void ViewCaret::Update()
{
    const QRect now = CaretRect();
    if (now == m_shown)
        return;
    m_view.update(m_shown);
    m_shown = now;
    m_view.update(m_shown);
}
