// Character output: one host character at the cursor, with the attribute
// model kept consistent, and the output watch while a map is shown.
#include "HalvaneDoc.h"

#include "SessionEnvironment.h"

namespace {

const QByteArray WatchStrings[] = {"COBOL error", "killed by user", "**ERROR** STATUS=",
                                   "PROGRAM STOPPED. ERROR STATUS="};

qsizetype LongestWatchString()
{
    static const qsizetype longest = [] {
        qsizetype n = 0;
        for (const QByteArray& s : WatchStrings)
            n = std::max(n, s.size());
        return n;
    }();
    return longest;
}

} // namespace

void CHalvaneDoc::SetCellHotState(int col, int row, unsigned char attr)
{
    if (hotSpots.GetCount() > 0)
        hotSpots.SetEnabledAt(col, row, IsHotAttribute(attr) ? 1 : 0);
}

void CHalvaneDoc::MarkWithVertical(int col, int row)
{
    screen.markChanged(col, row);
    screen.markChanged(col, row - 1);
    screen.markChanged(col, row + 1);
}

void CHalvaneDoc::SetAttributeRun(int col, int row, unsigned char attr, bool stopAtSame)
{
    while (row <= screen.regionBottomRow) {
        if (col >= screen.screenCols) {
            col = 0;
            ++row;
            continue;
        }
        const int i = ScreenModel::index(col, row);
        if (screen.screenChars[i] == 0 || (stopAtSame && screen.screenAttrs[i] == attr))
            return;
        screen.screenAttrs[i] = attr;
        MarkWithVertical(col, row);
        SetCellHotState(col, row, attr);
        ++col;
    }
}

int CHalvaneDoc::PutChar(unsigned char c)
{
    if (c == 0)
        return 0; // 0 marks attribute cells; a host NUL writes nothing
    if (mapDoc) {
        recentOutput.append(char(c));
        if (recentOutput.size() > LongestWatchString())
            recentOutput.remove(0, recentOutput.size() - LongestWatchString());
        for (const QByteArray& watch : WatchStrings) {
            if (!recentOutput.contains(watch))
                continue;
            recentOutput.clear(); // the failure is reported once
            if (m_environment->takeMapDown(*this))
                return 1;
            break;
        }
    }
    const int col = screen.cursorCol;
    const int row = screen.cursorRow;
    if (screen.insertMode)
        screen.insertBlankAt(col, row);
    const int i = ScreenModel::index(col, row);
    if (screen.screenChars[i] == 0) {
        unsigned char attr = '0';
        if (col > 0)
            attr = screen.attrAt(col - 1, row);
        else if (row > 1)
            attr = screen.attrAt(screen.screenCols - 1, row - 1);
        screen.screenAttrs[i] = attr;
        SetCellHotState(col, row, attr);
        SetAttributeRun(col + 1, row, attr, false);
    }
    screen.writeCharacters(col, row, &c, 1);
    CursorRight(true);
    return 0;
}

int CHalvaneDoc::PutRawByte()
{
    if (PutChar(PendingAt(0)))
        return 1;
    Consume(1);
    return 0;
}
