/*
 * Holds the screen being edited and turns typed bytes into changes of it. Opening a file keeps its
 * header and replays the rest as host data; closing asks the view for its pictures and controls
 * through viewData and writes everything back. Typed text passes through FeedBytes to SendChar,
 * which changes a cell or moves the cursor and then lets StepToGlyph find the next cell that can
 * hold a character. CopyScreenFrom carries a screen between two documents for undo and redo.
 */
#include "LocalEditDoc.h"

#include <QFile>

namespace {

constexpr int ReadPieceSize = 100;

} // namespace

CLocalEditDoc::CLocalEditDoc(QObject* parent)
    : CHalvaneDoc(0, parent), header(ScreenMapFile::DefaultHeader())
{
    screen.statusLineMode = 0;
    ResetScreen(24, 80);
    screen.scrollMode = 0;
    terminal().SetModePaneText("BLK");
}

bool CLocalEditDoc::OnOpenDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_path = path;
    const QByteArray head = file.read(ScreenMapFile::HeaderSize);
    // A short file has no usable header: the screen gets the one of a new
    // screen, so that saving it writes no stray bytes.
    header = head.size() == ScreenMapFile::HeaderSize ? head : ScreenMapFile::DefaultHeader();
    // The replayed stream can change this through SetScreenFeature, so it is set before the loop.
    // "No change" therefore remains when the stream has no cursor command, while a file without a
    // stream gets CursorOn below.
    cursorMode = CursorNoChange;
    bool streamRead = false;
    if (head.size() == ScreenMapFile::HeaderSize) {
        for (QByteArray piece = file.read(ReadPieceSize); !piece.isEmpty();
             piece = file.read(ReadPieceSize)) {
            streamRead = true;
            ProcessHostData(piece);
        }
    }
    if (!streamRead)
        cursorMode = CursorOn;
    emit terminal().caretVisibleChanged(true);
    screen.scrollMode = 0;
    // The replay can leave the cursor on an attribute cell or a covered cell, where typing must
    // not start.
    StepToGlyph(Right);
    return true;
}

bool CLocalEditDoc::OnCloseDocument()
{
    m_saveError.clear();
    if (m_path.isEmpty())
        return true;
    // The bytes are built completely before the file is opened for truncation, so an error
    // reported by Write leaves the old file as it was.
    const ScreenMapFile::Written written =
        ScreenMapFile::Write(*this, viewData ? viewData() : ScreenMapViewData());
    if (!written.error.isEmpty()) {
        m_saveError = written.error;
        return false;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(written.bytes) != written.bytes.size() || !file.flush()) {
        m_saveError = "The screen file " + QFile::encodeName(m_path) + " could not be written: "
            + file.errorString().toLocal8Bit();
        return false;
    }
    return true;
}

bool CLocalEditDoc::OnSaveAndQuit()
{
    if (!OnCloseDocument())
        return false;
    emit closeRequested();
    return true;
}

int CLocalEditDoc::Send(const QByteArray& text, bool force, bool noCapture)
{
    return FeedBytes(text.constData(), int(text.size()), force, noCapture);
}

int CLocalEditDoc::SendBytes(const char* buffer, int length, bool force, bool noCapture)
{
    return FeedBytes(buffer, length, force, noCapture);
}

int CLocalEditDoc::FeedBytes(const char* buffer, int length, bool force, bool noCapture)
{
    for (int i = 0; i < length; ++i)
        SendChar(static_cast<unsigned char>(buffer[i]), force, noCapture);
    return length;
}

// The cursor bytes wrap within their own row or column: 0x08 at column 0 of an 80-column screen
// goes to column 79 of the same row. Other bytes below 0x20 or above 0x7F type nothing, yet the
// result is still 1.
int CLocalEditDoc::SendChar(unsigned char c, bool, bool)
{
    ScreenModel& s = screen;
    const CellRect zoneBefore = s.findTextSizeZone(s.cursorCol, s.cursorRow);
    int direction = Right;
    switch (c) {
    case 0x08:
        s.cursorCol = s.cursorCol > 0 ? s.cursorCol - 1 : s.screenCols - 1;
        direction = Left;
        break;
    case 0x0A:
        s.cursorRow = s.cursorRow + 1 < s.screenRows ? s.cursorRow + 1 : 0;
        direction = Down;
        break;
    case 0x0B:
        s.cursorRow = s.cursorRow > 0 ? s.cursorRow - 1 : s.screenRows - 1;
        direction = Up;
        break;
    case 0x0C:
        s.cursorCol = s.cursorCol + 1 < s.screenCols ? s.cursorCol + 1 : 0;
        break;
    case 0x0D:
        s.cursorCol = 0;
        break;
    default:
        if (c >= 0x20 && c <= 0x7F)
            PutChar(c);
        break;
    }
    // A move into another text-size zone can end on a cell covered by an enlarged character, so
    // the cursor first goes to the character cell of that block.
    if (!(s.findTextSizeZone(s.cursorCol, s.cursorRow) == zoneBefore))
        MoveToZoneCell();
    StepToGlyph(direction);
    terminal().RequestRepaint(1);
    return 1;
}

// Notes the cursor choice for the editor, then lets the base class carry out the feature as usual.
// Features other than '0' and '1' leave cursorMode alone.
void CLocalEditDoc::SetScreenFeature()
{
    switch (PendingScreenFeature()) {
    case '0': cursorMode = CursorOff; break;
    case '1': cursorMode = CursorOn; break;
    default: break;
    }
    CHalvaneDoc::SetScreenFeature();
}

void CLocalEditDoc::SetBackgroundFile(const QByteArray& name)
{
    backgroundFile = name;
    backgroundMode = name.isEmpty() ? BackgroundNo : BackgroundYes;
}

void CLocalEditDoc::ApplyHelpTarget(const QByteArray& text, int flags)
{
    helpText = text;
    helpOption = flags;
}

// An attribute cell holds character 0. The low four bits of the format are the text size; a cell
// whose size is outside 1 to 3 is not the start of a character.
bool CLocalEditDoc::IsGlyphStart(int col, int row) const
{
    if (screen.charAt(col, row) == 0)
        return false;
    const int size = screen.formats[ScreenModel::index(col, row)].format & 0xF;
    return size >= 1 && size <= 3;
}

void CLocalEditDoc::MoveToZoneCell()
{
    int col = screen.cursorCol;
    int row = screen.cursorRow;
    screen.getZoneCell(screen.cursorCol, screen.cursorRow, col, row);
    // The block's cell is clamped because the cursor must stay inside the current screen size.
    screen.cursorCol = std::clamp(col, 0, screen.screenCols - 1);
    screen.cursorRow = std::clamp(row, 0, screen.screenRows - 1);
}

// Right and Left run on into the neighbouring row, so from (79, 23) on a 24 by 80 screen Right
// reaches (0, 0). Down and Up keep the column.
void CLocalEditDoc::StepOnce(int direction)
{
    ScreenModel& s = screen;
    switch (direction) {
    case Right:
        if (++s.cursorCol >= s.screenCols) {
            s.cursorCol = 0;
            s.cursorRow = s.cursorRow + 1 < s.screenRows ? s.cursorRow + 1 : 0;
        }
        break;
    case Down:
        s.cursorRow = s.cursorRow + 1 < s.screenRows ? s.cursorRow + 1 : 0;
        break;
    case Left:
        if (--s.cursorCol < 0) {
            s.cursorCol = s.screenCols - 1;
            s.cursorRow = s.cursorRow > 0 ? s.cursorRow - 1 : s.screenRows - 1;
        }
        break;
    default:
        s.cursorRow = s.cursorRow > 0 ? s.cursorRow - 1 : s.screenRows - 1;
        break;
    }
}

void CLocalEditDoc::StepToGlyph(int direction)
{
    ScreenModel& s = screen;
    // A screen without any character cell stops after one round.
    for (int steps = 0; steps <= s.screenRows * s.screenCols; ++steps) {
        if (IsGlyphStart(s.cursorCol, s.cursorRow))
            return;
        const CellRect zoneBefore = s.findTextSizeZone(s.cursorCol, s.cursorRow);
        StepOnce(direction);
        if (!(s.findTextSizeZone(s.cursorCol, s.cursorRow) == zoneBefore))
            MoveToZoneCell();
    }
}

// Only the offset between the two top left corners is used. A zone that reaches beyond source is
// clipped, so just its inner part moves.
void CLocalEditDoc::MoveTextSizeZones(CellRect source, CellRect destination, bool copy)
{
    const int dx = destination.left - source.left;
    const int dy = destination.top - source.top;
    struct Moved
    {
        CellRect rect;
        int format;
    };
    // The zones are collected before any is changed, because the AddTextSizeZone calls below alter
    // the list being read.
    QList<Moved> moved;
    for (const CellRect& zone : screen.zones()) {
        if (!zone.intersects(source))
            continue;
        const CellRect clipped = zone.intersected(source);
        moved.append({{clipped.left + dx, clipped.top + dy, clipped.right + dx, clipped.bottom + dy},
                      screen.formats[ScreenModel::index(zone.left, zone.top)].format});
    }
    // Source and destination return to size 1 before the moved zones are added. In the other
    // order, resetting an overlapping area would wipe out zones just placed.
    if (!copy)
        terminal().AddTextSizeZone(source, 1);
    terminal().AddTextSizeZone(destination, 1);
    for (const Moved& m : moved)
        terminal().AddTextSizeZone(m.rect, m.format);
}

// The cursor position, header, background and help settings are not taken over. The loop covers
// the largest possible screen, not just the current size, so that cells outside a narrower screen
// match too.
void CLocalEditDoc::CopyScreenFrom(const CLocalEditDoc& other)
{
    const ScreenModel& o = other.screen;
    screen.formats = o.formats;
    screen.copyZonesFrom(o);
    screen.screenCols = o.screenCols;
    screen.screenRows = o.screenRows;
    screen.regionTopRow = o.regionTopRow;
    screen.regionBottomRow = o.regionBottomRow;
    cursorMode = other.cursorMode;
    hotSpots.CopyFrom(other.hotSpots);
    for (int row = 0; row < ScreenModel::MaxRows; ++row) {
        for (int col = 0; col < ScreenModel::MaxCols; ++col) {
            const int i = ScreenModel::index(col, row);
            const bool attrChanged = screen.screenAttrs[i] != o.screenAttrs[i];
            if (screen.screenChars[i] == o.screenChars[i] && !attrChanged)
                continue;
            screen.screenChars[i] = o.screenChars[i];
            screen.screenAttrs[i] = o.screenAttrs[i];
            screen.markChanged(col, row);
            // A changed attribute also marks the four neighbours for repainting, while a changed
            // character marks only its own cell.
            if (attrChanged) {
                screen.markChanged(col, row - 1);
                screen.markChanged(col, row + 1);
                screen.markChanged(col - 1, row);
                screen.markChanged(col + 1, row);
            }
        }
    }
}
