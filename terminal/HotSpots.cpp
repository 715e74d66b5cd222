// Clicks on screen hot spots, page commands and the status-line toolbar.
#include "HalvaneDoc.h"

#include "HostConnection.h"
#include "SessionEnvironment.h"

#include <FrameCommands.h>

#include <cstdio>

namespace {

enum SoundEvent { ButtonClick = 0, PageUp = 1, PageDown = 2, ZeroOut = 3 };

// For "PU" this accepts "PU", "PU\r", "pu" and "pu\r"; a mixed "Pu" doesn't match.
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

// A span of columns in row 0, right exclusive, with the command its hot spot gets.
struct ToolbarButton
{
    int left;
    int right;
    const char* command;
    const char* picture;
};

// Neighbours share an edge column, as 9 ends one button and starts the next; with right exclusive
// the cells don't overlap, which matters because Add removes what a new hot spot overlaps.
const ToolbarButton ToolbarButtons[] = {{1, 6, "", "torv20.png"},
                                        {7, 9, "ESC", "back16.png"},
                                        {9, 11, "PRINT", "print16.png"},
                                        {11, 13, "HELP", "help16.png"},
                                        {13, 15, "LOCK", "lock16.png"},
                                        {15, 17, "PHYWEB", "phyweb16.png"}};

} // namespace

void CHalvaneDoc::HostCursorIds(int& idColumn, int& idRow) const
{
    idColumn = screen.cursorCol;
    // In status-line mode row 0 holds the toolbar, so the host's rows start one lower on the
    // screen: a cursor in screen row 5 gives id row 4.
    idRow = screen.statusLineMode ? screen.cursorRow - 1 : screen.cursorRow;
}

// Null in touch mode and on labelled cells, which the click handlers treat separately. Otherwise
// the hot spot must carry the host cursor's ids or, failing that, the pair -1, -1.
const HotSpot* CHalvaneDoc::ClickedHotSpot(int col, int row) const
{
    if (touchActive || hotSpots.LabelAt(col, row))
        return nullptr;
    int idColumn = 0;
    int idRow = 0;
    HostCursorIds(idColumn, idRow);
    if (const HotSpot* hotSpot = hotSpots.FindAt(col, row, idColumn, idRow))
        return hotSpot;
    return hotSpots.FindAt(col, row, -1, -1);
}

void CHalvaneDoc::OnScreenClick(int col, int row)
{
    // A click inside the highlight leaves it standing, since OnToolbarClick runs a command only if
    // it finds one.
    if (screen.highlight.contains(col, row))
        return;
    ClearHighlight();
    const HotSpot* hotSpot = ClickedHotSpot(col, row);
    if (!touchActive && !hotSpots.LabelAt(col, row) && !hotSpot)
        return;
    // Stays empty for touch mode and labelled cells, which are highlighted without a click sound.
    const QByteArray command = hotSpot ? hotSpot->command : QByteArray();
    HighlightHotArea(col, row);
    if (hotSpot)
        m_environment->playSoundEvent(ClickSoundFor(command));
}

void CHalvaneDoc::OnToolbarClick(int col, int row)
{
    // Has to be read before ClearHighlight, as it decides below whether the command runs.
    const bool hadHighlight = !screen.highlight.isEmpty();
    ClearHighlight();
    if (touchActive) {
        if (connection()) {
            int x = 0;
            int y = 0;
            CellToPermille(col, row, x, y);
            char report[16];
            // The report is byte 1, two numbers padded to three digits and a carriage return: x
            // 250 and y 40 give "250,040" between them. That is 9 characters and the closing zero,
            // well within the 16.
            std::snprintf(report, sizeof report, "%c%03d,%03d\r", 1, x, y);
            Send(report);
        }
        // The touch text goes even when there was no connection to report to.
        ClearTouchText();
        return;
    }
    if (hadHighlight) {
        if (const HotSpot* hotSpot = ClickedHotSpot(col, row))
            RunHotSpotCommand(hotSpot->command);
    }
    // ClickedHotSpot gives null for a labelled cell, so such a click plays the label's media file
    // instead of running a command.
    if (const QByteArray* label = hotSpots.LabelAt(col, row))
        m_environment->playMediaFile(*label);
}

// The local words match only exactly, in capitals and without a carriage return; "HELP\r" or
// "help" goes to the host as it is.
void CHalvaneDoc::RunHotSpotCommand(const QByteArray& command)
{
    emit hotSpotActivated(command);
    // ESC stands for a click on the "0" hot spot at the host cursor; where there is none, nothing
    // is sent.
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
        Send(command);
}

// A hot key carries its hot spot's label (the "3.k" that registered it), so
// it acts on the hot spot itself: where the host cursor lets it react, the
// click sound plays and the command runs as for a click, highlighted or not.
void CHalvaneDoc::OnHotKey(int id)
{
    const int index = id - CHotSpotList::HotKeyBase;
    if (index < 0 || index >= hotSpots.GetCount())
        return;
    const HotSpot& hotSpot = hotSpots.At(index);
    int idColumn = 0;
    int idRow = 0;
    HostCursorIds(idColumn, idRow);
    // The test is made here rather than through ClickedHotSpot, which turns down labelled cells,
    // and a hot key's hot spot has a label.
    const bool here = (hotSpot.idColumn == idColumn && hotSpot.idRow == idRow)
                      || (hotSpot.idColumn == -1 && hotSpot.idRow == -1);
    if (touchActive || !hotSpot.enabled || !here)
        return;
    // hotSpot refers into the table, so a copy keeps the command whole should the table change
    // while it runs.
    const QByteArray command = hotSpot.command;
    m_environment->playSoundEvent(ClickSoundFor(command));
    RunHotSpotCommand(command);
}

QByteArray CHalvaneDoc::PageWordForCommand(int command)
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

// With play false this only tells whether there is a hot spot, without sending anything. The
// command goes out as stored, including a carriage return if it has one.
bool CHalvaneDoc::SendHotSpotAt(const HotSpot* hotSpot, bool play)
{
    if (!hotSpot)
        return false;
    if (play) {
        const QByteArray command = hotSpot->command;
        Send(command);
        m_environment->playSoundEvent(ClickSoundFor(command));
    }
    return true;
}

bool CHalvaneDoc::DoPageCommand(int command, bool play)
{
    const QByteArray word = PageWordForCommand(command);
    // An empty word marks a command that is no page command.
    if (word.isEmpty())
        return false;
    int idColumn = 0;
    int idRow = 0;
    HostCursorIds(idColumn, idRow);
    return SendHotSpotAt(hotSpots.FindByTextNoCase(idColumn, idRow, word, true), play);
}

void CHalvaneDoc::BuildStatusToolbar()
{
    if (!screen.statusLineMode)
        return;
    const unsigned char attr = screen.attributeMap['t'];
    for (int col = 0; col < ScreenModel::MaxCols; ++col) {
        screen.screenAttrs[ScreenModel::index(col, 0)] = attr;
        screen.markChanged(col, 0);
    }
    for (const ToolbarButton& b : ToolbarButtons) {
        // Ids of -1 let the buttons react at any host cursor position. Add removes what lies under
        // each button, so building the toolbar again doesn't double them.
        hotSpots.Add(b.left, 0, b.right, 1, -1, -1, b.command, {}, 1, b.picture);
        // The button without a command gets kind 0; the others keep the default 6.
        // RefreshToolbarHotSpots passes over it because its command is empty.
        if (!*b.command)
            hotSpots.SetKindAt(b.left, 0, 0);
    }
}

void CHalvaneDoc::RefreshToolbarHotSpots()
{
    int idColumn = 0;
    int idRow = 0;
    HostCursorIds(idColumn, idRow);
    for (int n = 0; n < hotSpots.GetCount(); ++n) {
        const HotSpot& hotSpot = hotSpots.At(n);
        if (!hotSpot.enabled || hotSpot.command.isEmpty())
            continue;
        // A hot spot tied to a position is available only while the host cursor is there; the pair
        // -1, -1 is judged by its command instead.
        bool available = hotSpot.idColumn == idColumn && hotSpot.idRow == idRow;
        if (hotSpot.idColumn == -1 && hotSpot.idRow == -1) {
            const QByteArray& c = hotSpot.command;
            // ESC acts through the "0" hot spot, so it looks available only where that one can be
            // found.
            if (c == "ESC")
                available = hotSpots.FindByTextNoCase(idColumn, idRow, "0", true) != nullptr;
            else if (c == "HELP")
                available = m_environment->hasHelpTarget();
            else if (c == "LOCK")
                available = m_environment->autoSignOffConfigured();
            else if (c == "PHYWEB" || c == "DASHBOARD")
                available = m_environment->frameOffers(c);
            else
                available = true;
        }
        // Clipped to the screen so that the index below stays within the attribute arrays.
        const CellRect cells = hotSpot.rect().intersected(
            {0, 0, ScreenModel::MaxCols, ScreenModel::MaxRows});
        for (int row = cells.top; row < cells.bottom; ++row)
            for (int col = cells.left; col < cells.right; ++col) {
                if (screen.highlight.contains(col, row))
                    continue;
                const int i = ScreenModel::index(col, row);
                const unsigned char attr = screen.screenAttrs[i];
                const bool looksAvailable = IsHotAttribute(attr);
                // The unavailable form is the hot code plus 16. If 52 is a hot code, it becomes 68
                // when unavailable and returns to 52 later. Below 16 the subtraction wraps, 5
                // giving 245, so the result is tested before it is used.
                const auto lowered = static_cast<unsigned char>(attr - 16);
                if (looksAvailable && !available) {
                    screen.screenAttrs[i] = static_cast<unsigned char>(attr + 16);
                    screen.screenChanged[i] = 1;
                } else if (!looksAvailable && available && IsHotAttribute(lowered)) {
                    // Only the unavailable form of a hot code goes back down.
                    screen.screenAttrs[i] = lowered;
                    // Marked only where the attribute really changes, so the other cells aren't
                    // flagged for nothing.
                    screen.screenChanged[i] = 1;
                }
            }
    }
}
