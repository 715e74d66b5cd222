#pragma once

#include "CellRect.h"

#include <QList>
#include <array>
#include <cstdint>

// The per-cell format record of the text-size zones.
struct CellFormat
{
    int format = 1;    // low four bits: text size 1 to 3; 0 in a zone cell without character
    int originCol = 0; // for a block's character cell: the block's top-left cell
    int originRow = 0;
    int zoneCol = 0;   // for every cell of a block: the cell that holds its character
    int zoneRow = 0;
};

// The screen of a session as plain data: parallel planes of 25 x 132 cells
// (row stride 132 whatever width is in use), cursor, scroll region, modes,
// character tables and text-size zones, with the operations that only touch
// this data. Every operation marks the cells it changes; row operations
// move and mark whole rows at once.
class ScreenModel
{
public:
    static constexpr int MaxRows = 25;
    static constexpr int MaxCols = 132;
    static constexpr int CellCount = MaxRows * MaxCols;
    static constexpr int MaxZones = 50;
    static constexpr unsigned char HorizontalLine = 196;
    using CharTable = std::array<unsigned char, 256>;

    enum class ZoneResult { Ok, UnrecognizedSize, SizeTooBig, RectTooBig, TooManyZones };

    ScreenModel();
    ScreenModel(const ScreenModel&) = delete;
    ScreenModel& operator=(const ScreenModel&) = delete;

    static int index(int col, int row) { return row * MaxCols + col; }
    static bool inGrid(int col, int row)
    {
        return col >= 0 && col < MaxCols && row >= 0 && row < MaxRows;
    }

    unsigned char charAt(int col, int row) const { return screenChars[index(col, row)]; }
    unsigned char attrAt(int col, int row) const { return screenAttrs[index(col, row)]; }
    bool isAttributeCell(int col, int row) const { return charAt(col, row) == 0; }
    void markChanged(int col, int row);
    void blankCell(int col, int row);
    void blankAll();
    void blankRows(int top, int bottom);
    // Marks every cell of rows top to bottom - 1.
    void markRowsChanged(int top, int bottom);
    void clearChangedFlags();
    int changedCellCount() const;
    // A row with at least one changed cell; the mask has bit row set for it.
    bool rowChanged(int row) const;
    std::uint32_t changedRowMask() const;
    // Bit row set for each row with a nonzero flag.
    static std::uint32_t rowMask(const std::array<unsigned char, CellCount>& flags);

    // Writes count bytes of text through the character table from col on in
    // row and marks them, and a horizontal line on either side of them.
    void writeCharacters(int col, int row, const unsigned char* text, int count);
    // Writes the leading bytes of text at the cursor that can go as one run
    // (as writeCharacters does) and moves the cursor past them: printable
    // (0x20 to 0x7F), outside insert mode, before the row's last column, no
    // attribute cell in the way. Returns how many it wrote.
    int writePlainRun(const unsigned char* text, int length);

    // Row operations of the scroll region.
    void scrollRegionUp();
    void insertRowAt(int row);
    void deleteRowAt(int row);
    void insertBlankAt(int col, int row);
    void deleteCharAt(int col, int row);
    void blankToEndOfRow(int col, int row);
    void blankToRegionEnd(int col, int row);

    // Text-size zones.
    ZoneResult addTextSizeZone(CellRect rect, int format);
    CellRect snapRectToZones(CellRect rect) const;
    CellRect findTextSizeZone(int col, int row) const;
    void getZoneCell(int col, int row, int& zoneCol, int& zoneRow) const;
    int getTextSize(int col, int row) const;
    const QList<CellRect>& zones() const { return m_zones; }
    // Takes over another screen's zone list (with its format records).
    void copyZonesFrom(const ScreenModel& other) { m_zones = other.m_zones; }

    // The touch position report: x, y in 0..999.
    void cellToPermille(int col, int row, int& x, int& y) const;

    std::array<unsigned char, CellCount> screenChars;
    std::array<unsigned char, CellCount> screenAttrs;
    std::array<unsigned char, CellCount> screenChanged;
    std::array<CellFormat, CellCount> formats;

    int cursorRow = 0;
    int cursorCol = 0;
    int screenRows = 25;
    int screenCols = 80;
    int narrowCols = 80;
    int wideCols = 132;
    int regionTopRow = 0;
    int regionBottomRow = 24;
    int savedCursorRow = 0;
    int savedCursorCol = 0;
    int insertMode = 0;
    int scrollMode = 1;
    int statusLineMode = 1;

    CharTable identityTable;
    CharTable graphicsTable;
    CharTable blankTable;
    CharTable attributeMap;
    // The codes 't' and 'v' show as themselves again.
    void RestoreAttributeMap()
    {
        attributeMap['t'] = 't';
        attributeMap['v'] = 'v';
    }
    const CharTable* charTable = &identityTable;

    CellRect highlight;

private:
    // Characters and attributes of count rows from row from to row to.
    void moveRows(int from, int to, int count);
    // Marks a horizontal line beside count cells written from col on.
    void markLinesBeside(int col, int row, int count);
    // Cells from to to - 1 (grid indexes) set and marked.
    void fillCells(int from, int to, unsigned char ch, unsigned char attr);
    void resetZoneCells(const CellRect& rect);

    QList<CellRect> m_zones;
};
