#include "ScreenModel.h"

namespace {

// '0' to '?' of the graphics table: the box characters.
constexpr unsigned char GraphicsBoxChars[16] = {194, 192, 218, 191, 195, 217, 179, 178,
                                                197, 180, 196, 177, 205, 193, 186, 176};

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

void ScreenModel::blankAll()
{
    blankRows(0, MaxRows);
}

void ScreenModel::blankRows(int top, int bottom)
{
    for (int row = std::max(top, 0); row < std::min(bottom, int(MaxRows)); ++row)
        for (int col = 0; col < MaxCols; ++col)
            blankCell(col, row);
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

void ScreenModel::copyRow(int from, int to)
{
    for (int col = 0; col < MaxCols; ++col) {
        screenChars[index(col, to)] = screenChars[index(col, from)];
        screenAttrs[index(col, to)] = screenAttrs[index(col, from)];
        screenChanged[index(col, to)] = 1;
    }
}

void ScreenModel::blankRowWithAttr(int row, unsigned char attr)
{
    for (int col = 0; col < MaxCols; ++col) {
        screenChars[index(col, row)] = ' ';
        screenAttrs[index(col, row)] = attr;
        screenChanged[index(col, row)] = 1;
    }
}

void ScreenModel::scrollRegionUp()
{
    deleteRowAt(regionTopRow);
    for (int row = regionTopRow; row <= regionBottomRow; ++row)
        for (int col = 0; col < MaxCols; ++col)
            markChanged(col, row);
    if (!highlight.isEmpty()) {
        --highlight.top;
        --highlight.bottom;
    }
}

void ScreenModel::deleteRowAt(int row)
{
    if (row < 0 || row > regionBottomRow)
        return;
    const unsigned char attr = attrAt(screenCols - 1, regionBottomRow);
    for (int r = row; r < regionBottomRow; ++r)
        copyRow(r + 1, r);
    blankRowWithAttr(regionBottomRow, attr);
}

void ScreenModel::insertRowAt(int row)
{
    if (row < 0 || row > regionBottomRow)
        return;
    for (int r = regionBottomRow; r > row; --r)
        copyRow(r - 1, r);
    blankRowWithAttr(row, '0');
}

void ScreenModel::insertBlankAt(int col, int row)
{
    for (int c = screenCols - 1; c > col; --c) {
        screenChars[index(c, row)] = screenChars[index(c - 1, row)];
        screenAttrs[index(c, row)] = screenAttrs[index(c - 1, row)];
        screenChanged[index(c, row)] = 1;
    }
    screenChars[index(col, row)] = ' ';
    screenChanged[index(col, row)] = 1;
}

void ScreenModel::deleteCharAt(int col, int row)
{
    for (int c = col; c < screenCols - 1; ++c) {
        screenChars[index(c, row)] = screenChars[index(c + 1, row)];
        screenAttrs[index(c, row)] = screenAttrs[index(c + 1, row)];
        screenChanged[index(c, row)] = 1;
    }
    screenChars[index(screenCols - 1, row)] = ' ';
    screenChanged[index(screenCols - 1, row)] = 1;
}

void ScreenModel::blankToEndOfRow(int col, int row)
{
    for (int c = col; c < MaxCols; ++c)
        blankCell(c, row);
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
    while (rect.right - rect.left > 0 && (rect.right - rect.left) % size != 0)
        --rect.right;
    while (rect.bottom - rect.top > 0 && (rect.bottom - rect.top) % size != 0)
        --rect.bottom;
    if (rect.right - rect.left < size || rect.bottom - rect.top < size)
        return ZoneResult::SizeTooBig;
    if (rect.left < 0 || rect.top < 0 || rect.right > MaxCols || rect.bottom > MaxRows)
        return ZoneResult::RectTooBig;

    QList<CellRect> kept;
    for (const CellRect& zone : m_zones) {
        if (zone.intersects(rect))
            resetZoneCells(zone);
        else
            kept.append(zone);
    }
    if (kept.size() >= MaxZones) {
        m_zones = kept;
        return ZoneResult::TooManyZones;
    }
    if (size != 1)
        kept.append(rect);
    m_zones = kept;

    for (int row = rect.top; row < rect.bottom; ++row)
        for (int col = rect.left; col < rect.right; ++col) {
            formats[index(col, row)].format = 0;
            screenChanged[index(col, row)] = 1;
        }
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
    if (!inGrid(col, row) || (formats[index(col, row)].format & 0xF) == 1)
        return 1;
    const CellRect zone = findTextSizeZone(col, row);
    if (zone.left < 0)
        return 1;
    return formats[index(zone.left, zone.top)].format & 0xF;
}

void ScreenModel::cellToPermille(int col, int row, int& x, int& y) const
{
    x = std::clamp(col * 1000 / screenCols, 0, 999);
    y = std::clamp((screenRows - row) * 1000 / screenRows - 1, 0, 999);
}
