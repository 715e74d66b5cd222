// The escape sequences and control bytes of the Wyse-50/TeleVideo-950 style
// emulation as changes of the terminal state, and the modes and texts the
// host sets.
#include "TerminalState.h"

#include "DocumentOptions.h"
#include "HotSpotList.h"
#include "ScreenModel.h"
#include "SessionEnvironment.h"

#include <algorithm>

namespace {

// The values are the event numbers listed at playSoundEvent and must stay equal to them.
enum SoundEvent { Notification = 4, Bell = 5 };

const CellRect WholeGrid{0, 0, ScreenModel::MaxCols, ScreenModel::MaxRows};

} // namespace

TerminalState::TerminalState(ScreenModel& screen, CHotSpotList& hotSpots,
                             const DocumentOptions& options)
    : m_screen(screen), m_hotSpots(hotSpots), m_options(options)
{
}

// Carries out one parsed sequence at the cursor position read before it. The result is 0 except on
// the default path, where a function key label can raise the mail notice and give 1.
int TerminalState::Apply(const HostToken& sequence)
{
    using K = HostTokenKind;
    const int col = m_screen.cursorCol;
    const int row = m_screen.cursorRow;
    switch (sequence.kind) {
    case K::KeyboardLock:
        emit keyboardLockChanged(sequence.first != 0);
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
        // Code '6' sets both flags, '2' only the blink, and other codes clear both. priorityMail
        // then waits for a label starting with MAIL in ShowMailNotice.
        touchBlink = sequence.code == '2' || sequence.code == '6';
        priorityMail = sequence.code == '6';
        return 0;
    case K::InsertRow:
        m_screen.insertRowAt(row);
        return 0;
    case K::HostMessage:
        hostMessage = sequence.text;
        emit hostMessageChanged(hostMessage);
        return 0;
    case K::SetAttribute:
        EscSetAttribute(sequence.code);
        return 0;
    case K::SwitchRegion:
        EscSwitchRegion();
        return 0;
    case K::ScrollMode:
        m_screen.scrollMode = sequence.first != 0;
        return 0;
    case K::InsertBlank:
        m_screen.insertBlankAt(col, row);
        return 0;
    case K::DeleteRow:
        m_screen.deleteRowAt(row);
        return 0;
    case K::ClearToEndOfRow:
        m_screen.blankToEndOfRow(col, row);
        RemoveHotSpotsAndControls({col, row, ScreenModel::MaxCols, row + 1});
        return 0;
    case K::DeleteChar:
        m_screen.deleteCharAt(col, row);
        return 0;
    case K::ClearToRegionEnd:
        m_screen.blankToRegionEnd(col, row);
        // Two rectangles cover the L-shaped rest: the cursor row from col on, then the full rows
        // below. The second reaches the grid's end, while the blanking stops at the region's end.
        RemoveHotSpotsAndControls({col, row, ScreenModel::MaxCols, row + 1});
        RemoveHotSpotsAndControls({0, row + 1, ScreenModel::MaxCols, ScreenModel::MaxRows});
        return 0;
    case K::InsertMode:
        m_screen.insertMode = sequence.first != 0;
        SetModePaneText(m_screen.insertMode ? "INS" : "FDX");
        return 0;
    case K::SplitScreenOff:
        EscSplitScreenOff();
        return 0;
    case K::SplitScreen:
        EscSplitScreen(sequence.first);
        return 0;
    case K::MailBell:
        if (m_options.mailBell)
            RingMailBell();
        return 0;
    default:
        return EscFunctionKeyText(sequence);
    }
}

int TerminalState::Control(unsigned char b)
{
    switch (b) {
    case 0x07:
        if (m_options.bellOn) {
            emit bell();
            if (!m_environment->playSoundEvent(Bell))
                m_environment->messageBeep(0);
        }
        return 1;
    case 0x08:
        Backspace();
        return 0;
    case 0x09:
        Tab();
        emit keyboardLockChanged(false);
        return 1;
    case 0x0A:
        LineFeed();
        return 0;
    case 0x0B:
        CursorUp();
        return 0;
    case 0x0C:
        CursorRight(false);
        return 0;
    case 0x0D:
        CarriageReturn();
        return 0;
    case 0x0E:
    case 0x0F:
        emit keyboardLockChanged(b == 0x0F);
        return 1;
    // Any byte not listed above homes the cursor, so callers must pass only control bytes meant
    // for this switch.
    default: // 0x1E
        HomeCursor();
        return 0;
    }
}

// Codes 0x02 and 0x03 switch the table for later text and return 0, meaning no character. Other
// codes translate a single character and leave the table alone, so ':' gives 196.
unsigned char TerminalState::GraphicsCharacter(unsigned char code)
{
    if (code == 0x02)
        m_screen.charTable = &m_screen.graphicsTable;
    else if (code == 0x03)
        m_screen.charTable = &m_screen.identityTable;
    else
        return m_screen.graphicsTable[code];
    return 0;
}

void TerminalState::ApplyScreenFeature(unsigned char feature)
{
    switch (feature) {
    case '0':
    case '1':
        emit caretVisibleChanged(feature == '1');
        return;
    case '2':
    case '5':
    case '3':
    case '4':
        emit caretStyleChanged(feature == '2' || feature == '5');
        return;
    case ':':
    case ';': {
        const int columns = feature == ':' ? m_screen.narrowCols : m_screen.wideCols;
        if (columns == m_screen.screenCols)
            return;
        m_screen.screenCols = columns;
        // A cursor at column 100 goes to 79 when the width drops to 80, so it stays on the visible
        // row.
        m_screen.cursorCol = std::min(m_screen.cursorCol, columns - 1);
        if (m_screen.statusLineMode)
            BuildStatusToolbar();
        emit columnsChanged(columns);
        return;
    }
    default:
        return;
    }
}

void TerminalState::Reset(int rows, int cols, bool blankStation)
{
    ScreenModel& s = m_screen;
    // Negative sizes mean the defaults, 25 by 80, while 0 is raised to 1, which keeps
    // cellToPermille from dividing by zero.
    s.screenRows = rows < 0 ? 25 : std::clamp(rows, 1, int(ScreenModel::MaxRows));
    s.screenCols = cols < 0 ? 80 : std::clamp(cols, 1, int(ScreenModel::MaxCols));
    s.narrowCols = s.screenCols;
    // 80 columns give 80 * 165 / 100 = 132 and 60 give 99; from 81 up the result is cut to 132.
    s.wideCols = std::min(s.narrowCols * 165 / 100, int(ScreenModel::MaxCols));
    // With the status line on, row 0 stays outside the scroll region. The cursor row is taken from
    // this value and must be set after it.
    s.regionTopRow = s.statusLineMode ? 1 : 0;
    s.cursorRow = s.regionTopRow;
    s.regionBottomRow = s.screenRows - 1;
    s.cursorCol = 0;
    s.insertMode = 0;
    s.scrollMode = 1;
    s.blankAll();
    touchActive = 0;
    touchText.clear();
    s.highlight = {};
    m_hotSpots.RemoveAll();
    emit overlayControlsRemoved(WholeGrid);
    // The blank table turns each byte into a space, so text written through it stays invisible.
    s.charTable = blankStation ? &s.blankTable : &s.identityTable;
    SetModePaneText("FDX");
    homeKeyString = "\x1e";
}

// Function 2 swaps in the blank table and leaving it restores the identity table; other changes
// keep the current table, graphics included. Only text written afterwards is affected. The caret
// is hidden for functions 2 and 3.
void TerminalState::ApplyStationFunction(int oldFunction, int newFunction)
{
    if (oldFunction == 2 && newFunction != 2)
        m_screen.charTable = &m_screen.identityTable;
    if (newFunction == 2)
        m_screen.charTable = &m_screen.blankTable;
    emit caretVisibleChanged(newFunction != 2 && newFunction != 3);
}

void TerminalState::SetModePaneText(const QByteArray& text)
{
    modePaneText = text;
    emit modePaneTextChanged(text);
}

void TerminalState::SetLocalMode(bool on)
{
    if (on) {
        // On and off must alternate, because a second on would save BLK as the text to restore.
        m_savedModePaneText = modePaneText;
        SetModePaneText("BLK");
    } else {
        SetModePaneText(m_savedModePaneText);
    }
}

void TerminalState::SetTouchText(const QByteArray& text)
{
    touchText = text;
    emit touchTextChanged(touchText);
}

void TerminalState::LeaveTouchMode()
{
    if (!touchActive)
        return;
    touchActive = 0;
    SetTouchText({});
    emit caretVisibleChanged(true);
}

int TerminalState::EscFunctionKeyText(const HostToken& sequence)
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
    // An empty text also counts as blank, since all_of is true for it, so clearing a label raises
    // no notice.
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    return !blank && ShowMailNotice(text) ? 1 : 0;
}

void TerminalState::RingMailBell()
{
    if (!m_environment->playSoundEvent(Notification))
        m_environment->messageBeep(-1);
}

bool TerminalState::ShowMailNotice(const QByteArray& label)
{
    QByteArray text = label;
    bool sound = m_options.mailBell;
    bool window = m_options.mailWindow;
    // The priority flag is used up by the first MAIL label and overrides both options; other
    // labels leave it set.
    if (priorityMail && label.startsWith("MAIL")) {
        text = "Priority Mail!!!";
        priorityMail = 0;
        sound = window = true;
    }
    if (sound)
        RingMailBell();
    // The screen saver closes even with both options off. The notice is shown only when window is
    // set, and the result is true only when it ended with SignOffKeysCommand.
    m_environment->closeScreenSaver();
    return window && m_environment->showNotice(text) == SignOffKeysCommand;
}
