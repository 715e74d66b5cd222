/*
 * Holds the terminal screen as parallel arrays of characters, attributes and change flags under
 * one grid index, and edits them in place without drawing. Text enters as a quick run at the
 * cursor or at a given cell, both through the current character table. Row edits shift characters
 * and attributes but not the flags, so they mark their target cells separately. Flags pile up
 * until clearChangedFlags, and an edit that skipped marking would be missing from the row mask and
 * the count. Text-size zones are kept twice, as a list and as per-cell format records, and the two
 * must agree.
 */
#include "ScreenModel.h"

#include <algorithm>
#include <cstring>

namespace {

// '0' to '?' of the graphics table: the box characters.
constexpr unsigned char GraphicsBoxChars[16] = {194, 192, 218, 191, 195, 217, 179, 178,
                                                197, 180, 196, 177, 205, 193, 186, 176};

// The 132 cells make 16 full words and a tail of 4 bytes; word starts at zero, so the bytes
// missing from the tail add nothing.
bool AnyFlagInRow(const std::array<unsigned char, ScreenModel::CellCount>& flags, int row)
{
    const unsigned char* cells = &flags[ScreenModel::index(0, row)];
    std::uint64_t any = 0;
    for (int col = 0; col < ScreenModel::MaxCols; col += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, cells + col, std::min(8, ScreenModel::MaxCols - col));
        any |= word;
    }
    return any != 0;
}

// Copies n bytes in moves of fixed size: the short runs of a busy screen
// cost no library call. The ends are copied overlapping.
void CopyBytes(unsigned char* to, const unsigned char* from, int n)
{
    // For n = 13 the loop moves bytes 0 to 7 and the last move takes bytes 5 to 12. The two
    // buffers must not overlap.
    if (n >= 8) {
        int k = 0;
        for (; k + 8 <= n; k += 8)
            std::memcpy(to + k, from + k, 8);
        if (k < n)
            std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n >= 2) {
        std::memcpy(to, from, 2);
        std::memcpy(to + n - 2, from + n - 2, 2);
    } else if (n == 1) {
        to[0] = from[0];
    }
}

// How many of the first limit bytes of text are printable (0x20 to 0x7F)
// and fall on cells that are not attribute cells (0); eight at a time while
// whole words qualify.
int PlainRunLength(const unsigned char* text, const unsigned char* cells, int limit)
{
    constexpr std::uint64_t High = 0x8080808080808080ull;
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t BelowSpace = 0x6060606060606060ull; // lifts 0x20 and up to 0x80
    int n = 0;
    for (; n + 8 <= limit; n += 8) {
        std::uint64_t bytes = 0;
        std::uint64_t under = 0;
        std::memcpy(&bytes, text + n, 8);
        std::memcpy(&under, cells + n, 8);
        // Adding 0x60 turns 0x1F into 0x7F but 0x20 into 0x80, so the top bit tells control bytes
        // from printable ones. The first test has already ruled out bytes from 0x80 up, so no sum
        // carries into its neighbour. The last test is nonzero exactly when some byte of under is
        // zero, which means an attribute cell.
        if ((bytes & High) || ((bytes + BelowSpace) & High) != High
            || ((under - Ones) & ~under & High))
            break;
    }
    // Finishes byte by byte, both for a short tail and for the word that failed, so the bytes
    // before the offending one still count. A limit of zero or less gives 0.
    while (n < limit && text[n] >= 0x20 && text[n] < 0x80 && cells[n] != 0)
        ++n;
    return n;
}

} // namespace

ScreenModel::ScreenModel()
{
    for (int i = 0; i < 256; ++i) {
        identityTable[i] = static_cast<unsigned char>(i);
        graphicsTable[i] = static_cast<unsigned char>(i);
        blankTable[i] = ' ';
        attributeMap[i] = static_cast<unsigned char>(i);
    }
    for (int i = 0; i < 16; ++i)
        graphicsTable['0' + i] = GraphicsBoxChars[i];
    screenChanged.fill(1);
    for (int row = 0; row < MaxRows; ++row)
        for (int col = 0; col < MaxCols; ++col)
            formats[index(col, row)] = {1, col, row, col, row};
    blankAll();
}

void ScreenModel::markChanged(int col, int row)
{
    if (inGrid(col, row))
        screenChanged[index(col, row)] = 1;
}

void ScreenModel::blankCell(int col, int row)
{
    const int i = index(col, row);
    screenChars[i] = ' ';
    screenAttrs[i] = '0';
    screenChanged[i] = 1;
}

void ScreenModel::fillCells(int from, int to, unsigned char ch, unsigned char attr)
{
    // The end is exclusive, and a reversed range must stop here before it turns into a huge size_t
    // length.
    if (from >= to)
        return;
    std::memset(&screenChars[from], ch, size_t(to - from));
    std::memset(&screenAttrs[from], attr, size_t(to - from));
    std::memset(&screenChanged[from], 1, size_t(to - from));
}

void ScreenModel::blankAll()
{
    blankRows(0, MaxRows);
}

void ScreenModel::blankRows(int top, int bottom)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, int(MaxRows));
    if (top < bottom)
        fillCells(index(0, top), index(0, bottom), ' ', '0');
}

void ScreenModel::markRowsChanged(int top, int bottom)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, int(MaxRows));
    if (top < bottom)
        std::memset(&screenChanged[index(0, top)], 1, size_t(bottom - top) * MaxCols);
}

void ScreenModel::clearChangedFlags()
{
    screenChanged.fill(0);
}

int ScreenModel::changedCellCount() const
{
    int n = 0;
    for (unsigned char c : screenChanged)
        n += c ? 1 : 0;
    return n;
}

bool ScreenModel::rowChanged(int row) const
{
    return row >= 0 && row < MaxRows && AnyFlagInRow(screenChanged, row);
}

std::uint32_t ScreenModel::changedRowMask() const
{
    return rowMask(screenChanged);
}

std::uint32_t ScreenModel::rowMask(const std::array<unsigned char, CellCount>& flags)
{
    std::uint32_t mask = 0;
    for (int row = 0; row < MaxRows; ++row)
        if (AnyFlagInRow(flags, row))
            mask |= std::uint32_t(1) << row;
    return mask;
}

// Attributes stay as they are and nothing is clipped: col + count must stay within the row, or the
// bytes run on into the next one.
void ScreenModel::writeCharacters(int col, int row, const unsigned char* text, int count)
{
    if (count <= 0)
        return;
    const int i = index(col, row);
    const CharTable& table = *charTable;
    for (int k = 0; k < count; ++k) {
        screenChars[i + k] = table[text[k]];
        screenChanged[i + k] = 1;
    }
    markLinesBeside(col, row, count);
}

void ScreenModel::markLinesBeside(int col, int row, int count)
{
    // For 5 cells from column 10, last is 14 and the neighbours looked at are 9 and 15.
    const int last = col + count - 1;
    if (col > 0 && charAt(col - 1, row) == HorizontalLine)
        markChanged(col - 1, row);
    if (last < screenCols - 1 && charAt(last + 1, row) == HorizontalLine)
        markChanged(last + 1, row);
}

int ScreenModel::writePlainRun(const unsigned char* text, int length)
{
    if (insertMode || cursorRow < 0 || cursorRow >= MaxRows || cursorCol < 0)
        return 0;
    const int col = cursorCol;
    const int i = index(col, cursorRow);
    // The limit stops short of the last column: at column 75 of 80 it is 4, so columns 75 to 78
    // can be filled and the cursor ends at 79 at most. At the last column, a control byte or an
    // attribute cell the run is empty and the caller must handle the byte another way.
    const int n = PlainRunLength(text, &screenChars[i], std::min(length, screenCols - 1 - col));
    if (n == 0)
        return 0;
    if (charTable == &identityTable) {
        CopyBytes(&screenChars[i], text, n);
    } else {
        const CharTable& table = *charTable;
        for (int k = 0; k < n; ++k)
            screenChars[i + k] = table[text[k]];
    }
    static const std::array<unsigned char, MaxCols> marked = [] {
        std::array<unsigned char, MaxCols> a;
        a.fill(1);
        return a;
    }();
    CopyBytes(&screenChanged[i], marked.data(), n);
    markLinesBeside(col, cursorRow, n);
    cursorCol += n;
    return n;
}

void ScreenModel::moveRows(int from, int to, int count)
{
    if (count <= 0)
        return;
    // Source and target overlap when rows shift by one, hence memmove. Flags and format records
    // are not moved.
    const size_t bytes = size_t(count) * MaxCols;
    std::memmove(&screenChars[index(0, to)], &screenChars[index(0, from)], bytes);
    std::memmove(&screenAttrs[index(0, to)], &screenAttrs[index(0, from)], bytes);
}

// Marks the region's rows through deleteRowAt.
void ScreenModel::scrollRegionUp()
{
    deleteRowAt(regionTopRow);
    // The highlight follows its cells up. Its top can reach -1 this way, which ClearHighlight cuts
    // back to the grid.
    if (!highlight.isEmpty()) {
        --highlight.top;
        --highlight.bottom;
    }
}

// The rows below move up one; the region's last row is blanked in the
// attribute its last visible cell had.
void ScreenModel::deleteRowAt(int row)
{
    if (row < 0 || row > regionBottomRow)
        return;
    // Read before fillCells overwrites the row. With row 5 and region bottom 24, the 19 rows 6 to
    // 24 then move to 5 to 23; on the region's last row the count is 0 and only the blanking
    // happens.
    const unsigned char attr = attrAt(screenCols - 1, regionBottomRow);
    moveRows(row + 1, row, regionBottomRow - row);
    markRowsChanged(row, regionBottomRow);
    fillCells(index(0, regionBottomRow), index(0, regionBottomRow + 1), ' ', attr);
}

void ScreenModel::insertRowAt(int row)
{
    if (row < 0 || row > regionBottomRow)
        return;
    moveRows(row, row + 1, regionBottomRow - row);
    markRowsChanged(row + 1, regionBottomRow + 1);
    fillCells(index(0, row), index(0, row + 1), ' ', '0');
}

// The characters of col and on move right one; col is blanked and keeps its
// attribute.
void ScreenModel::insertBlankAt(int col, int row)
{
    const int i = index(col, row);
    // Only the width in use shifts, so the last visible cell falls out and the cells beyond it
    // stay.
    const int last = index(screenCols - 1, row);
    if (last > i) {
        std::memmove(&screenChars[i + 1], &screenChars[i], size_t(last - i));
        std::memmove(&screenAttrs[i + 1], &screenAttrs[i], size_t(last - i));
        std::memset(&screenChanged[i + 1], 1, size_t(last - i));
    }
    screenChars[i] = ' ';
    screenChanged[i] = 1;
}

// The characters after col move left one; the row's last cell is blanked
// and keeps its attribute.
void ScreenModel::deleteCharAt(int col, int row)
{
    const int i = index(col, row);
    const int last = index(screenCols - 1, row);
    if (last > i) {
        std::memmove(&screenChars[i], &screenChars[i + 1], size_t(last - i));
        std::memmove(&screenAttrs[i], &screenAttrs[i + 1], size_t(last - i));
        std::memset(&screenChanged[i], 1, size_t(last - i));
    }
    screenChars[last] = ' ';
    screenChanged[last] = 1;
}

void ScreenModel::blankToEndOfRow(int col, int row)
{
    // Clears up to column 131 even at width 80, so old text does not reappear when the screen goes
    // wide.
    fillCells(index(col, row), index(MaxCols, row), ' ', '0');
}

void ScreenModel::blankToRegionEnd(int col, int row)
{
    blankToEndOfRow(col, row);
    blankRows(row + 1, regionBottomRow + 1);
}

void ScreenModel::resetZoneCells(const CellRect& rect)
{
    for (int row = rect.top; row < rect.bottom; ++row)
        for (int col = rect.left; col < rect.right; ++col) {
            formats[index(col, row)] = {1, col, row, col, row};
            screenChanged[index(col, row)] = 1;
        }
}

ScreenModel::ZoneResult ScreenModel::addTextSizeZone(CellRect rect, int format)
{
    const int size = format & 0xF;
    if (size < 1 || size > 3)
        return ZoneResult::UnrecognizedSize;
    rect = rect.normalized();
    // The area is trimmed to whole blocks: at size 2, a left of 10 and a right of 15 become 10 and
    // 14. The checks come before any change, so a refusal here leaves the zones as they were.
    while (rect.right - rect.left > 0 && (rect.right - rect.left) % size != 0)
        --rect.right;
    while (rect.bottom - rect.top > 0 && (rect.bottom - rect.top) % size != 0)
        --rect.bottom;
    if (rect.right - rect.left < size || rect.bottom - rect.top < size)
        return ZoneResult::SizeTooBig;
    if (rect.left < 0 || rect.top < 0 || rect.right > MaxCols || rect.bottom > MaxRows)
        return ZoneResult::RectTooBig;

    // A zone that overlaps the new one is dissolved whole, also outside the overlap, which keeps
    // the listed zones apart.
    QList<CellRect> kept;
    for (const CellRect& zone : m_zones) {
        if (zone.intersects(rect))
            resetZoneCells(zone);
        else
            kept.append(zone);
    }
    // The overlapped zones are already reset, so the shortened list must be stored even though the
    // new zone is refused.
    if (kept.size() >= MaxZones) {
        m_zones = kept;
        return ZoneResult::TooManyZones;
    }
    // Size 1 is the normal state and is not listed, which makes it the way to remove zones from an
    // area.
    if (size != 1)
        kept.append(rect);
    m_zones = kept;

    for (int row = rect.top; row < rect.bottom; ++row)
        for (int col = rect.left; col < rect.right; ++col) {
            formats[index(col, row)].format = 0;
            screenChanged[index(col, row)] = 1;
        }
    // The characters of a block row are packed at its left. With left 10, size 2 and three blocks,
    // cells 10, 11 and 12 hold the characters whose blocks start at columns 10, 12 and 14, and
    // columns 12 and 13 both point back to cell 11.
    const int blocks = (rect.right - rect.left) / size;
    for (int blockRow = rect.top; blockRow < rect.bottom; blockRow += size)
        for (int k = 0; k < blocks; ++k) {
            CellFormat& charCell = formats[index(rect.left + k, blockRow)];
            charCell.format = format;
            charCell.originCol = rect.left + k * size;
            charCell.originRow = blockRow;
            for (int dy = 0; dy < size; ++dy)
                for (int dx = 0; dx < size; ++dx) {
                    CellFormat& cell = formats[index(rect.left + k * size + dx, blockRow + dy)];
                    cell.zoneCol = rect.left + k;
                    cell.zoneRow = blockRow;
                }
        }
    return ZoneResult::Ok;
}

CellRect ScreenModel::snapRectToZones(CellRect rect) const
{
    rect = rect.normalized();
    for (const CellRect& zone : m_zones) {
        if (!zone.intersects(rect))
            continue;
        const int size = formats[index(zone.left, zone.top)].format & 0xF;
        if (size <= 1)
            continue;
        // For a zone at column 10 with size 2, a left edge of 13 goes down to 12 and a right edge
        // of 13 goes up to 14, so no block is cut.
        auto down = [size](int v, int origin) { return origin + (v - origin) / size * size; };
        auto up = [size](int v, int origin) {
            return origin + (v - origin + size - 1) / size * size;
        };
        if (rect.left > zone.left)
            rect.left = down(rect.left, zone.left);
        if (rect.top > zone.top)
            rect.top = down(rect.top, zone.top);
        if (rect.right < zone.right)
            rect.right = up(rect.right, zone.left);
        if (rect.bottom < zone.bottom)
            rect.bottom = up(rect.bottom, zone.top);
    }
    return rect;
}

CellRect ScreenModel::findTextSizeZone(int col, int row) const
{
    for (const CellRect& zone : m_zones)
        if (zone.contains(col, row))
            return zone;
    return {-1, -1, -1, -1};
}

void ScreenModel::getZoneCell(int col, int row, int& zoneCol, int& zoneRow) const
{
    col = std::clamp(col, 0, MaxCols - 1);
    row = std::clamp(row, 0, MaxRows - 1);
    zoneCol = formats[index(col, row)].zoneCol;
    zoneRow = formats[index(col, row)].zoneRow;
}

int ScreenModel::getTextSize(int col, int row) const
{
    // A format of 0 is no answer yet: the cell may lie in a zone, whose size stands at its
    // top-left cell.
    if (!inGrid(col, row) || (formats[index(col, row)].format & 0xF) == 1)
        return 1;
    const CellRect zone = findTextSizeZone(col, row);
    if (zone.left < 0)
        return 1;
    return formats[index(zone.left, zone.top)].format & 0xF;
}

// x grows rightward and y upward: with 25 rows, row 0 gives 1000 - 1 = 999 and row 24 gives 40 - 1
// = 39. Row 25 would give -1 and is clamped to 0.
void ScreenModel::cellToPermille(int col, int row, int& x, int& y) const
{
    x = std::clamp(col * 1000 / screenCols, 0, 999);
    y = std::clamp((screenRows - row) * 1000 / screenRows - 1, 0, 999);
}
