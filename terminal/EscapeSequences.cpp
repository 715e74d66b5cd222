// Escape sequences and cursor control of the Wyse-50/TeleVideo-950 style
// emulation. Each handler takes its whole sequence or, while it is
// incomplete, nothing.
#include "HalvaneDoc.h"

#include "SessionEnvironment.h"

namespace {

int FullTop(const ScreenModel& s)
{
    return s.statusLineMode ? 1 : 0;
}

int FullBottom(const ScreenModel& s)
{
    return s.screenRows - 1;
}

bool IsSplit(const ScreenModel& s)
{
    return s.regionTopRow > FullTop(s) || s.regionBottomRow < FullBottom(s);
}

} // namespace

void CHalvaneDoc::Backspace()
{
    if (screen.cursorCol > 0) {
        --screen.cursorCol;
    } else if (screen.cursorRow - 1 < screen.regionTopRow) {
        screen.cursorRow = screen.regionTopRow;
        screen.cursorCol = 0;
    } else {
        --screen.cursorRow;
        screen.cursorCol = screen.screenCols - 1;
    }
    Consume(1);
}

void CHalvaneDoc::Tab()
{
    screen.cursorCol = std::min(screen.cursorCol / 8 * 8 + 7, screen.screenCols - 1);
    CursorRight(true);
}

void CHalvaneDoc::LineFeed()
{
    if (screenOutputOff)
        return;
    if (++screen.cursorRow <= screen.regionBottomRow)
        return;
    if (screen.scrollMode) {
        screen.cursorRow = screen.regionBottomRow;
        screen.scrollRegionUp();
    } else {
        screen.cursorRow = screen.regionTopRow;
    }
}

void CHalvaneDoc::CursorUp()
{
    if (screen.cursorRow != screen.regionTopRow && screen.cursorRow > 0)
        --screen.cursorRow;
    Consume(1);
}

void CHalvaneDoc::CursorRight(bool wrap)
{
    if (++screen.cursorCol < screen.screenCols)
        return;
    if (wrap) {
        screen.cursorCol = 0;
        LineFeed();
    } else {
        screen.cursorCol = screen.screenCols - 1;
    }
}

void CHalvaneDoc::CarriageReturn()
{
    if (!screenOutputOff)
        screen.cursorCol = 0;
}

void CHalvaneDoc::HomeCursor()
{
    screen.cursorRow = screen.regionTopRow;
    screen.cursorCol = 0;
}

void CHalvaneDoc::RemoveHotSpotsAndControls(CellRect rect)
{
    hotSpots.RemoveInRect(rect);
    emit overlayControlsRemoved(rect);
}

void CHalvaneDoc::ReplyIdentify()
{
    Send(stationFunction == 1 ? "PX\r" : "PC\r", 1);
}

int CHalvaneDoc::ParseEscapeSequence()
{
    if (PendingSize() < 2)
        return 0;
    const int col = screen.cursorCol;
    const int row = screen.cursorRow;
    switch (PendingAt(1)) {
    case ' ':
    case '/':
        Consume(2);
        ReplyIdentify();
        return 0;
    case '"':
    case '#':
        emit keyboardLockChanged(PendingAt(1) == '#');
        Consume(2);
        return 0;
    case '*':
    case '+':
        Consume(2);
        ClearRegion();
        HomeCursor();
        return 0;
    case '{':
        Consume(2);
        HomeCursor();
        return 0;
    case '=':
        return EscCursorAddress();
    case 'a':
        return EscDecimalAddress();
    case 'A':
        return EscTouchBlink();
    case 'E':
        Consume(2);
        screen.insertRowAt(row);
        return 0;
    case 'F':
        return EscHostMessage();
    case 'G':
        return EscSetAttribute();
    case 'H':
        return EscGraphicsChar();
    case 'J':
    case 'K':
        Consume(2);
        EscSwitchRegion();
        return 0;
    case 'N':
    case 'O':
        screen.scrollMode = PendingAt(1) == 'O';
        Consume(2);
        return 0;
    case 'Q':
        Consume(2);
        screen.insertBlankAt(col, row);
        return 0;
    case 'R':
        Consume(2);
        screen.deleteRowAt(row);
        return 0;
    case 'T':
        Consume(2);
        screen.blankToEndOfRow(col, row);
        RemoveHotSpotsAndControls({col, row, ScreenModel::MaxCols, row + 1});
        return 0;
    case 'W':
        Consume(2);
        screen.deleteCharAt(col, row);
        return 0;
    case 'Y':
        Consume(2);
        screen.blankToRegionEnd(col, row);
        RemoveHotSpotsAndControls({col, row, ScreenModel::MaxCols, row + 1});
        RemoveHotSpotsAndControls({0, row + 1, ScreenModel::MaxCols, ScreenModel::MaxRows});
        return 0;
    case '`':
        return EscScreenFeature();
    case 'q':
    case 'r':
        screen.insertMode = PendingAt(1) == 'q';
        Consume(2);
        SetModePaneText(screen.insertMode ? "INS" : "FDX");
        return 0;
    case 'x':
        return EscSplitScreen();
    case 'y':
        Consume(2);
        if (options.mailBell && !m_environment->playSoundEvent(4))
            m_environment->messageBeep(-1);
        return 0;
    case 'z':
        return EscMailNotice();
    default:
        return PutRawByte();
    }
}

int CHalvaneDoc::EscCursorAddress()
{
    if (PendingSize() < 4)
        return 0;
    const int r = PendingAt(2);
    const int c = PendingAt(3);
    Consume(4);
    const int row = screen.regionTopRow + r - 32;
    const int col = c - 32;
    if (row >= screen.regionTopRow && row <= screen.regionBottomRow && c >= 32 && c < 0x80
        && col < screen.screenCols) {
        screen.cursorRow = row;
        screen.cursorCol = col;
    }
    return 0;
}

int CHalvaneDoc::EscDecimalAddress()
{
    // ESC a <row digits> R <column digits> C, 1-based.
    constexpr int Saturation = 100000;
    int numbers[2] = {0, 0};
    int part = 0;
    int i = 2;
    for (; i < PendingSize(); ++i) {
        const unsigned char c = PendingAt(i);
        if (c >= '0' && c <= '9') {
            numbers[part] = std::min(numbers[part] * 10 + (c - '0'), Saturation);
        } else if (c == 'R' && part == 0) {
            part = 1;
        } else if (c == 'C' && part == 1) {
            break;
        } else {
            // Malformed: the sequence so far (with a misplaced R or C) is
            // dropped, any other byte is processed on its own.
            qCDebug(lcTerminal) << "malformed ESC a sequence dropped:" << PendingMid(0, i + 1);
            Consume(c == 'R' || c == 'C' ? i + 1 : i);
            return 0;
        }
    }
    if (i >= PendingSize()) {
        if (PendingSize() < 10)
            return 0; // waits for the rest
        return PutRawByte();
    }
    Consume(i + 1);
    const int row = screen.regionTopRow + numbers[0] - 1;
    const int col = numbers[1] - 1;
    if (row >= screen.regionTopRow && row <= screen.regionBottomRow && col >= 0
        && col < screen.screenCols) {
        screen.cursorRow = row;
        screen.cursorCol = col;
    }
    return 0;
}

int CHalvaneDoc::EscTouchBlink()
{
    if (PendingSize() < 4)
        return 0;
    if (PendingAt(2) == '1') {
        const unsigned char c = PendingAt(3);
        touchBlink = c == '2' || c == '6';
        priorityMail = c == '6';
    }
    Consume(4);
    return 0;
}

int CHalvaneDoc::EscHostMessage()
{
    const int maximum = std::max(screen.screenCols, 80) - 34;
    const int cr = PendingIndexOf('\r', 2);
    if (cr < 0 && PendingSize() < maximum + 2)
        return 0;
    QByteArray text = cr < 0 ? PendingMid(2) : PendingMid(2, cr - 2);
    text.truncate(maximum);
    Consume(2 + int(text.size()));
    if (PendingSize() > 0 && PendingAt(0) == '\r')
        Consume(1);
    hostMessage = text;
    emit hostMessageChanged(hostMessage);
    return 0;
}

int CHalvaneDoc::EscSetAttribute()
{
    if (PendingSize() < 3)
        return 0;
    const unsigned char attr = screen.attributeMap[PendingAt(2)];
    Consume(3);
    const int col = screen.cursorCol;
    const int row = screen.cursorRow;
    hotSpots.SetEnabledAt(col, row, 0);
    const int i = ScreenModel::index(col, row);
    screen.screenChars[i] = 0;
    screen.screenAttrs[i] = '0';
    screen.markChanged(col, row);
    screen.markChanged(col - 1, row);
    screen.markChanged(col + 1, row);
    screen.markChanged(col, row - 1);
    screen.markChanged(col, row + 1);
    SetAttributeRun(col + 1, row, attr, true);
    CursorRight(true);
    return 0;
}

int CHalvaneDoc::EscGraphicsChar()
{
    if (PendingSize() < 3)
        return 0;
    const unsigned char c = PendingAt(2);
    Consume(3);
    if (stationFunction == 2)
        return 0;
    if (c == 0x02)
        screen.charTable = &screen.graphicsTable;
    else if (c == 0x03)
        screen.charTable = &screen.identityTable;
    else
        return PutChar(screen.graphicsTable[c]);
    return 0;
}

int CHalvaneDoc::EscScreenFeature()
{
    if (PendingSize() < 3)
        return 0;
    Compact();
    SetScreenFeature();
    return 0;
}

void CHalvaneDoc::SetScreenFeature()
{
    if (PendingSize() < 3)
        return;
    const unsigned char c = PendingAt(2);
    Consume(3);
    switch (c) {
    case '0':
    case '1':
        emit caretVisibleChanged(c == '1');
        return;
    case '2':
    case '5':
    case '3':
    case '4':
        emit caretStyleChanged(c == '2' || c == '5');
        return;
    case ':':
    case ';': {
        const int columns = c == ':' ? screen.narrowCols : screen.wideCols;
        if (columns == screen.screenCols)
            return;
        screen.screenCols = columns;
        screen.cursorCol = std::min(screen.cursorCol, columns - 1);
        if (screen.statusLineMode)
            BuildStatusToolbar();
        emit columnsChanged(columns);
        return;
    }
    default:
        return;
    }
}

int CHalvaneDoc::EscSplitScreen()
{
    if (PendingSize() < 3)
        return 0;
    const unsigned char mode = PendingAt(2);
    if (mode == '0') {
        Consume(3);
        screen.regionTopRow = FullTop(screen);
        screen.regionBottomRow = FullBottom(screen);
        screen.cursorRow = screen.regionTopRow;
        screen.cursorCol = 0;
        ClearRegion();
        return 0;
    }
    if (mode != '1') {
        Consume(3);
        return PutChar(mode);
    }
    if (PendingSize() < 4)
        return 0;
    const unsigned char r = PendingAt(3);
    Consume(4);
    if (IsSplit(screen)) {
        qCDebug(lcTerminal) << "split screen request on a split screen dropped";
        return 0;
    }
    screen.cursorRow = screen.regionTopRow;
    screen.cursorCol = 0;
    ClearRegion();
    if (r >= '!' && r <= '7') {
        screen.regionBottomRow = r - 32;
        screen.savedCursorRow = r - 31;
        screen.savedCursorCol = 0;
    } else {
        screen.regionBottomRow = FullBottom(screen);
    }
    return 0;
}

void CHalvaneDoc::EscSwitchRegion()
{
    if (!IsSplit(screen))
        return;
    std::swap(screen.cursorRow, screen.savedCursorRow);
    std::swap(screen.cursorCol, screen.savedCursorCol);
    const int oldTop = screen.regionTopRow;
    const int oldBottom = screen.regionBottomRow;
    if (oldTop < 2) {
        screen.regionTopRow = oldBottom + 1;
        screen.regionBottomRow = FullBottom(screen);
    } else {
        screen.regionTopRow = FullTop(screen);
        screen.regionBottomRow = oldTop - 1;
    }
    screen.cursorRow = std::clamp(screen.cursorRow, screen.regionTopRow, screen.regionBottomRow);
}

int CHalvaneDoc::EscMailNotice()
{
    if (PendingSize() < 3)
        return 0;
    const unsigned char x = PendingAt(2);
    if (x == 0x7F) {
        Consume(3);
        return 0;
    }
    if ((x < '0' || x > 'o') && x != ' ')
        return PutRawByte();
    QByteArray* target = nullptr;
    bool isLabel = false;
    if (x == ' ') {
        target = &homeKeyString;
    } else if (x <= '?') {
        target = &fkeyLabels[x - '0'];
        isLabel = true;
    } else if (x <= 'O') {
        target = &fkeyStrings[x - '@'];
    } else if (x <= '_') {
        target = &fkeyLabels[16 + x - 'P'];
        isLabel = true;
    } else {
        target = &fkeyStrings[16 + x - '`'];
    }
    const int terminator = PendingIndexOf(isLabel ? '\r' : char(0x7F), 3);
    if (terminator < 0 && PendingSize() < 12)
        return 0;
    const QByteArray text = terminator < 0 ? PendingMid(3) : PendingMid(3, terminator - 3);
    Consume(3 + int(text.size()) + (terminator < 0 ? 0 : 1));
    *target = text;
    if (!isLabel)
        return 0;
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    return !blank && ShowMailNotice(text) ? 1 : 0;
}

bool CHalvaneDoc::ShowMailNotice(const QByteArray& label)
{
    QByteArray text = label;
    bool sound = options.mailBell;
    bool window = options.mailWindow;
    if (priorityMail && label.startsWith("MAIL")) {
        text = "Priority Mail!!!";
        priorityMail = 0;
        sound = window = true;
    }
    if (sound && !m_environment->playSoundEvent(4))
        m_environment->messageBeep(-1);
    m_environment->closeScreenSaver();
    return window && m_environment->showNotice(text) == SignOffKeysCommand;
}
