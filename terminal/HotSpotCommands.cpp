// Clicks on screen hot spots, hot keys, page commands and the status-line
// toolbar.
#include "HotSpotCommands.h"

#include "HalvaneDoc.h"
#include "SessionEnvironment.h"

#include <FrameCommands.h>

#include <cstdio>

namespace {

// The values are passed to playSoundEvent() as plain numbers, so renumbering them changes which
// sound is requested.
enum SoundEvent { ButtonClick = 0, PageUp = 1, PageDown = 2, ZeroOut = 3 };

// Accepts the word as given or entirely in lower case, each with or without one trailing CR. For
// "PU" that means "pu\r" matches but "Pu" does not.
bool IsForm(const QByteArray& command, const char* word)
{
    const QByteArray w(word);
    const QByteArray lower = w.toLower();
    return command == w || command == w + '\r' || command == lower || command == lower + '\r';
}

int ClickSoundFor(const QByteArray& command)
{
    if (IsForm(command, "0"))
        return ZeroOut;
    if (IsForm(command, "PU"))
        return PageUp;
    if (IsForm(command, "PD"))
        return PageDown;
    return ButtonClick;
}

} // namespace

HotSpotCommands::HotSpotCommands(CHalvaneDoc& doc) : m_doc(doc) {}

// In status line mode the row is one less than the cursor's, so cursor row 5 is compared as 4.
// Every comparison with a hot spot's idColumn and idRow has to use these values rather than the
// raw cursor.
void HotSpotCommands::HostCursorIds(int& idColumn, int& idRow) const
{
    const ScreenModel& screen = m_doc.screen;
    idColumn = screen.cursorCol;
    idRow = screen.statusLineMode ? screen.cursorRow - 1 : screen.cursorRow;
}

// A hot spot tied to the current host cursor position wins over a general one, which carries -1
// for both ids. Touch mode and labels yield null, so callers have to handle those two cases
// themselves.
const HotSpot* HotSpotCommands::ClickedHotSpot(int col, int row) const
{
    const CHotSpotList& hotSpots = m_doc.hotSpots;
    if (m_doc.terminal().touchActive || hotSpots.LabelAt(col, row))
        return nullptr;
    int idColumn = 0;
    int idRow = 0;
    HostCursorIds(idColumn, idRow);
    if (const HotSpot* hotSpot = hotSpots.FindAt(col, row, idColumn, idRow))
        return hotSpot;
    return hotSpots.FindAt(col, row, -1, -1);
}

// A click on the screen only highlights and plays a sound; no command runs here. The highlight is
// what later lets OnToolbarClick() run the command. A click inside the existing highlight leaves
// it in place.
void HotSpotCommands::OnScreenClick(int col, int row)
{
    TerminalState& terminal = m_doc.terminal();
    if (m_doc.screen.highlight.contains(col, row))
        return;
    terminal.ClearHighlight();
    const HotSpot* hotSpot = ClickedHotSpot(col, row);
    if (!terminal.touchActive && !m_doc.hotSpots.LabelAt(col, row) && !hotSpot)
        return;
    // Copied before the highlight call, so that choosing the sound does not read through a pointer
    // into the hot spot list afterwards.
    const QByteArray command = hotSpot ? hotSpot->command : QByteArray();
    terminal.HighlightHotArea(col, row);
    if (hotSpot)
        m_environment->playSoundEvent(ClickSoundFor(command));
}

void HotSpotCommands::OnToolbarClick(int col, int row)
{
    TerminalState& terminal = m_doc.terminal();
    // Has to be read before ClearHighlight(), which would wipe out the answer.
    const bool hadHighlight = !m_doc.screen.highlight.isEmpty();
    terminal.ClearHighlight();
    if (terminal.touchActive) {
        if (m_doc.connection()) {
            int x = 0;
            int y = 0;
            terminal.CellToPermille(col, row, x, y);
            char report[16];
            std::snprintf(report, sizeof report, "%c%03d,%03d\r", 1, x, y);
            // The report starts with the byte 0x01: x 45 and y 500 give 0x01 followed by "045,500"
            // and a CR. Three-digit values need 10 bytes with the terminating zero.
            m_doc.Send(report);
        }
        // Touch mode uses up the click even without a connection, in which case the text is
        // cleared and nothing is sent.
        m_doc.ClearTouchText();
        return;
    }
    if (hadHighlight) {
        if (const HotSpot* hotSpot = ClickedHotSpot(col, row))
            RunHotSpotCommand(hotSpot->command);
    }
    // ClickedHotSpot() returns null on a label, so a label click gets past the block above, and it
    // needs no highlight.
    if (const QByteArray* label = m_doc.hotSpots.LabelAt(col, row))
        m_environment->playMediaFile(*label);
}

// The signal goes out first and for every command, including those handled locally. The names are
// matched exactly, with case; whatever matches none of them goes to the host as text. "ESC" is not
// sent itself: it runs the zero-out page command, which sends the command of the "0" hot spot, if
// there is one.
void HotSpotCommands::RunHotSpotCommand(const QByteArray& command)
{
    emit hotSpotActivated(command);
    if (command == "ESC")
        DoPageCommand(ZeroOutCommand, true);
    else if (command == "PRINT")
        m_environment->postCommand(FrameCommand::FilePrint);
    else if (command == "HELP")
        m_environment->postCommand(FrameCommand::OnlineHelp);
    else if (command == "PHYWEB")
        m_environment->postCommand(FrameCommand::PhysiciansWeb);
    else if (command == "LOCK")
        m_environment->signOffNow();
    else if (command == "DASHBOARD")
        m_environment->postCommand(FrameCommand::SystemDashboard);
    else
        m_doc.Send(command);
}

// The hot key acts on the hot spot itself: where the host cursor lets it
// react, the click sound plays and the command runs as for a click,
// highlighted or not.
void HotSpotCommands::OnHotKey(int id)
{
    const CHotSpotList& hotSpots = m_doc.hotSpots;
    const int index = id - CHotSpotList::HotKeyBase;
    // Key ids are HotKeyBase plus the list index, so an id beyond the current list is ignored.
    if (index < 0 || index >= hotSpots.GetCount())
        return;
    const HotSpot& hotSpot = hotSpots.At(index);
    int idColumn = 0;
    int idRow = 0;
    HostCursorIds(idColumn, idRow);
    // Both ids must be -1 for a hot spot to react at any cursor position; a single -1 is compared
    // like an ordinary value.
    const bool here = (hotSpot.idColumn == idColumn && hotSpot.idRow == idRow)
                      || (hotSpot.idColumn == -1 && hotSpot.idRow == -1);
    if (m_doc.terminal().touchActive || !hotSpot.enabled || !here)
        return;
    // The copy keeps the command intact while the sound call and the signal's receivers run,
    // whatever happens to the list meanwhile.
    const QByteArray command = hotSpot.command;
    m_environment->playSoundEvent(ClickSoundFor(command));
    RunHotSpotCommand(command);
}

QByteArray HotSpotCommands::PageWordForCommand(int command)
{
    switch (command) {
    case PageUpCommand:
        return "PU";
    case PageDownCommand:
        return "PD";
    case ZeroOutCommand:
        return "0";
    default:
        return {};
    }
}

// With play false this is a pure query: the result tells whether a hot spot was found, and nothing
// is sent or played.
bool HotSpotCommands::SendHotSpotAt(const HotSpot* hotSpot, bool play)
{
    if (!hotSpot)
        return false;
    if (play) {
        // Copied because the sound is chosen after Send(), when the list entry may no longer be
        // the same.
        const QByteArray command = hotSpot->command;
        m_doc.Send(command);
        m_environment->playSoundEvent(ClickSoundFor(command));
    }
    return true;
}

// A page command works only through a hot spot found for its word and the current cursor ids.
// False means an unknown command or no such hot spot.
bool HotSpotCommands::DoPageCommand(int command, bool play)
{
    const QByteArray word = PageWordForCommand(command);
    if (word.isEmpty())
        return false;
    int idColumn = 0;
    int idRow = 0;
    HostCursorIds(idColumn, idRow);
    return SendHotSpotAt(m_doc.hotSpots.FindByTextNoCase(idColumn, idRow, word, true), play);
}

bool HotSpotCommands::ToolbarCommandAvailable(const QByteArray& command, int idColumn,
                                              int idRow) const
{
    // Mirrors RunHotSpotCommand(), where "ESC" acts through the "0" hot spot and would do nothing
    // without it.
    if (command == "ESC")
        return m_doc.hotSpots.FindByTextNoCase(idColumn, idRow, "0", true) != nullptr;
    if (command == "HELP")
        return m_environment->hasHelpTarget();
    if (command == "LOCK")
        return m_environment->autoSignOffConfigured();
    if (command == "PHYWEB" || command == "DASHBOARD")
        return m_environment->frameOffers(command);
    return true;
}

// Recolours hot spot cells to show whether they can be used now. A hot attribute h stands for
// available and h + 16 for unavailable, so the state is read back from the cell itself. This
// relies on h + 16 not being hot as well; otherwise each refresh would raise it again.
void HotSpotCommands::RefreshToolbar()
{
    ScreenModel& screen = m_doc.screen;
    const CHotSpotList& hotSpots = m_doc.hotSpots;
    const TerminalState& terminal = m_doc.terminal();
    int idColumn = 0;
    int idRow = 0;
    HostCursorIds(idColumn, idRow);
    for (int n = 0; n < hotSpots.GetCount(); ++n) {
        const HotSpot& hotSpot = hotSpots.At(n);
        if (!hotSpot.enabled || hotSpot.command.isEmpty())
            continue;
        bool available = hotSpot.idColumn == idColumn && hotSpot.idRow == idRow;
        // General hot spots have no cursor position to compare, so their command decides instead.
        if (hotSpot.idColumn == -1 && hotSpot.idRow == -1)
            available = ToolbarCommandAvailable(hotSpot.command, idColumn, idRow);
        // Clipping keeps the cell index inside the screen arrays when a hot spot reaches past the
        // edge.
        const CellRect cells = hotSpot.rect().intersected(
            {0, 0, ScreenModel::MaxCols, ScreenModel::MaxRows});
        for (int row = cells.top; row < cells.bottom; ++row)
            for (int col = cells.left; col < cells.right; ++col) {
                // Highlighted cells keep their attribute until a refresh after the highlight is
                // gone.
                if (screen.highlight.contains(col, row))
                    continue;
                const int i = ScreenModel::index(col, row);
                const unsigned char attr = screen.screenAttrs[i];
                const bool looksAvailable = terminal.IsHotAttribute(attr);
                // Wraps for attributes below 16, for example 5 becomes 245, so the value is used
                // only after IsHotAttribute() has accepted it.
                const auto lowered = static_cast<unsigned char>(attr - 16);
                if (looksAvailable && !available) {
                    screen.screenAttrs[i] = static_cast<unsigned char>(attr + 16);
                    screen.screenChanged[i] = 1;
                } else if (!looksAvailable && available && terminal.IsHotAttribute(lowered)) {
                    // Only the unavailable form of a hot code goes back down.
                    screen.screenAttrs[i] = lowered;
                    screen.screenChanged[i] = 1;
                }
            }
    }
}
