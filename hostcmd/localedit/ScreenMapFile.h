#pragma once

#include <CellRect.h>

#include <QByteArray>
#include <QList>
#include <optional>

class CLocalEditDoc;

// What a screen file carries beside the document's own screen: the view's
// pictures, overlay controls, format rectangles and proportional-text flag,
// as plain data.
struct ScreenMapPicture
{
    QByteArray file;
    CellRect rect;
    bool coversDisplay = false;
    std::optional<quint32> transparent; // 0x00BBGGRR
};

struct ScreenMapControl
{
    int type = 1; // 1 edit, 2 check box, 3 combo box, 4 list box, 5 reporting edit, 6 browser
    CellRect rect;
    int valueRow = 0;
    int valueColumn = 0;
    QByteArray enterText;
    QByteArray uncheckedText;
    QByteArray checkedText;
    int style = 0;
    bool chained = false;
    unsigned char attribute = '0';
    int width = 0;
};

struct ScreenMapFormatRect
{
    CellRect rect;
    int value = 0;
};

struct ScreenMapViewData
{
    bool proportionalText = false;
    QList<ScreenMapPicture> pictures;
    QList<ScreenMapControl> controls;
    QList<ScreenMapFormatRect> formatRects;
};

// The screen file: a 100-byte header, then the bytes the host would send to
// build the screen (escape sequences, private bytes and one command block),
// so that loading it is feeding it to the host-data processor.
namespace ScreenMapFile {

inline constexpr int HeaderSize = 100;

// The header of a screen that was never saved: the screen is not cleared
// before display and has 80 columns.
QByteArray DefaultHeader();

// The cursor address of a cell as the host writes it.
QByteArray CursorAddress(int col, int row);

struct Written
{
    QByteArray bytes; // header and stream; empty when error is set
    QByteArray error; // why the screen cannot be written so that it replays
};

// The whole file. A text that would end its own record early (it holds the
// record's code byte) or does not fit its length field makes it fail.
Written Write(const CLocalEditDoc& doc, const ScreenMapViewData& view);

} // namespace ScreenMapFile
