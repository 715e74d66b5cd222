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
    Send(stationFunction == 1 ? "PX\r" : "PC\r", true);
}

int CHalvaneDoc::ParseEscapeSequence(const HostToken& sequence)
{
    using K = HostTokenKind;
    switch (sequence.kind) {
    case K::StrayEscape:
        return PutRawByte();
    case K::ScreenFeature:
        Compact();
        SetScreenFeature();
        return 0;
    case K::KeyboardLock:
        emit keyboardLockChanged(sequence.first != 0);
        Consume(sequence.length);
        return 0;
    default:
        break;
    }
    const int col = screen.cursorCol;
    const int row = screen.cursorRow;
    Consume(sequence.length);
    switch (sequence.kind) {
    case K::Identify:
        ReplyIdentify();
        return 0;
    case K::ClearRegionHome:
        ClearRegion();
        HomeCursor();
        return 0;
    case K::Home:
        HomeCursor();
        return 0;
    case K::CursorAddress:
    case K::DecimalAddress:
        MoveCursorInRegion(sequence.first, sequence.second);
        return 0;
    case K::TouchBlink:
        touchBlink = sequence.code == '2' || sequence.code == '6';
        priorityMail = sequence.code == '6';
        return 0;
    case K::InsertRow:
        screen.insertRowAt(row);
        return 0;
    case K::HostMessage:
        hostMessage = sequence.text;
        emit hostMessageChanged(hostMessage);
        return 0;
    case K::SetAttribute:
        EscSetAttribute(sequence.code);
        return 0;
    case K::GraphicsChar:
        return EscGraphicsChar(sequence.code);
    case K::SwitchRegion:
        EscSwitchRegion();
        return 0;
    case K::ScrollMode:
        screen.scrollMode = sequence.first != 0;
        return 0;
    case K::InsertBlank:
        screen.insertBlankAt(col, row);
        return 0;
    case K::DeleteRow:
        screen.deleteRowAt(row);
        return 0;
    case K::ClearToEndOfRow:
        screen.blankToEndOfRow(col, row);
        RemoveHotSpotsAndControls({col, row, ScreenModel::MaxCols, row + 1});
        return 0;
    case K::DeleteChar:
        screen.deleteCharAt(col, row);
        return 0;
    case K::ClearToRegionEnd:
        screen.blankToRegionEnd(col, row);
        RemoveHotSpotsAndControls({col, row, ScreenModel::MaxCols, row + 1});
        RemoveHotSpotsAndControls({0, row + 1, ScreenModel::MaxCols, ScreenModel::MaxRows});
        return 0;
    case K::InsertMode:
        screen.insertMode = sequence.first != 0;
        SetModePaneText(screen.insertMode ? "INS" : "FDX");
        return 0;
    case K::SplitScreenOff:
        EscSplitScreenOff();
        return 0;
    case K::SplitScreen:
        EscSplitScreen(sequence.first);
        return 0;
    case K::SplitScreenCharacter:
        return PutChar(sequence.code);
    case K::MailBell:
        if (options.mailBell && !m_environment->playSoundEvent(4))
            m_environment->messageBeep(-1);
        return 0;
    default:
        return EscFunctionKeyText(sequence);
    }
}

void CHalvaneDoc::MoveCursorInRegion(int row, int col)
{
    row += screen.regionTopRow;
    if (row >= screen.regionTopRow && row <= screen.regionBottomRow && col >= 0
        && col < screen.screenCols) {
        screen.cursorRow = row;
        screen.cursorCol = col;
    }
}

void CHalvaneDoc::EscSetAttribute(unsigned char code)
{
    const unsigned char attr = screen.attributeMap[code];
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
}

int CHalvaneDoc::EscGraphicsChar(unsigned char code)
{
    if (stationFunction == 2)
        return 0;
    if (code == 0x02)
        screen.charTable = &screen.graphicsTable;
    else if (code == 0x03)
        screen.charTable = &screen.identityTable;
    else
        return PutChar(screen.graphicsTable[code]);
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

void CHalvaneDoc::EscSplitScreenOff()
{
    screen.regionTopRow = FullTop(screen);
    screen.regionBottomRow = FullBottom(screen);
    screen.cursorRow = screen.regionTopRow;
    screen.cursorCol = 0;
    ClearRegion();
}

void CHalvaneDoc::EscSplitScreen(int bottomRow)
{
    if (IsSplit(screen)) {
        qCDebug(lcTerminal) << "split screen request on a split screen dropped";
        return;
    }
    screen.cursorRow = screen.regionTopRow;
    screen.cursorCol = 0;
    ClearRegion();
    if (bottomRow >= 0) {
        screen.regionBottomRow = bottomRow;
        screen.savedCursorRow = bottomRow + 1;
        screen.savedCursorCol = 0;
    } else {
        screen.regionBottomRow = FullBottom(screen);
    }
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

int CHalvaneDoc::EscFunctionKeyText(const HostToken& sequence)
{
    const QByteArray& text = sequence.text;
    switch (sequence.kind) {
    case HostTokenKind::HomeKeyString:
        homeKeyString = text;
        return 0;
    case HostTokenKind::FunctionKeyString:
        fkeyStrings[sequence.first] = text;
        return 0;
    default:
        break;
    }
    fkeyLabels[sequence.first] = text;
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
