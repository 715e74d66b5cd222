/*
 * Carries out the host's screen decoration commands. run() picks a handler by command code, and
 * the handler cuts its argument into fixed-width fields or at separators and passes the result to
 * the document, the view, a window or the list of default colours. The handlers work through
 * m_context, not through the document given to run(). The view may be absent, so the handlers that
 * draw through it test it first.
 */
#include "ScreenCommands.h"

#include "HostArguments.h"
#include "HostCommandCodes.h"
#include "HostCommandDispatcher.h"
#include "HostWindows.h"
#include "PicWnd.h"
#include "ScreenCells.h"
#include "StatusDlg.h"

#include <DefaultColors.h>
#include <HalvaneDoc.h>
#include <HalvaneView.h>
#include <IniFile.h>
#include <MessageBox.h>

namespace Code = HostCommandCodes;

using HostArguments::Field;

int ScreenCommands::run(CHalvaneDoc&, unsigned char code, const QByteArray& argument)
{
    // An unknown code is ignored and returns 0 like the others.
    switch (code) {
    case Code::StatusLineTexts: OnHostCmdSetStatusLineTexts(argument); break;
    case Code::ScreenColors: OnHostCmdSetColors(argument); break;
    case Code::StatusDialog: OnHostCmdStatusDialog(argument); break;
    case Code::HelpText: OnHostCmdSetHelpText(argument); break;
    case Code::AddViewRect: OnHostCmdAddViewRect(argument); break;
    case Code::ShowImage: OnHostCmdShowImage(argument); break;
    case Code::TextSizeZone: OnHostCmdTextSizeZone(argument); break;
    case Code::HelpPage: OnHostCmdSetHelpPage(argument); break;
    case Code::HelpHotSpot: OnHostCmdHelpHotSpot(argument); break;
    case Code::Image: OnHostCmdImage(argument); break;
    case Code::Background: OnHostCmdBackground(argument); break;
    case Code::HotSpot: OnHostCmdHotSpot(argument); break;
    default: break;
    }
    return 0;
}

CellRect ScreenCommands::ScreenRect(const QByteArray& a)
{
    // The argument puts top before left, while CellRect takes left first. "0501010020" gives top
    // 5, left 10, bottom 10, right 20.
    return {Field(a, 2, 3), Field(a, 0, 2), Field(a, 7, 3), Field(a, 5, 2)};
}

int ScreenCommands::TextSizeFormat(const QByteArray& letters)
{
    // The low four bits hold the size, 1 unless H changes it, and the bits above hold the styles.
    // "BH3" goes from 0x11 to 0x13.
    int format = 1;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        switch (letters[i]) {
        case 'B': format |= 0x10; break;
        case 'I': format |= 0x20; break;
        case 'U': format |= 0x40; break;
        case 'S': format |= 0x80; break;
        case 'H':
            // H counts only with a digit behind it; the digit is consumed here so that the loop
            // does not see it again.
            if (i + 1 < letters.size() && letters[i + 1] >= '0' && letters[i + 1] <= '9')
                format = (format & ~0xF) | (letters[++i] - '0');
            break;
        case 'F':
            // F gives the whole format as a ten-character number and discards what earlier letters
            // set; letters after it still add to it.
            format = Field(letters, i + 1, 10);
            i += 10;
            break;
        default: break;
        }
    }
    return format;
}

int ScreenCommands::RowShift() const
{
    return m_context.doc.screen.statusLineMode ? 1 : 0;
}

void ScreenCommands::OnHostCmdSetStatusLineTexts(const QByteArray& argument)
{
    CHalvaneDoc& doc = m_context.doc;
    doc.terminal().labelCenterText.clear();
    doc.terminal().labelRightText.clear();
    if (!argument.isEmpty()) {
        // Of "A|B|C" the centre text gets A and the right text B; the rest is dropped. An empty
        // argument leaves both texts cleared.
        const HostArguments::Split split = HostArguments::SplitFirst(argument, '|');
        doc.terminal().labelCenterText = split.before;
        doc.terminal().labelRightText = HostArguments::SplitFirst(split.after, '|').before;
    }
    for (int col = 20; col < 80; ++col)
        m_context.doc.screen.markChanged(col, 0);
    if (m_context.view)
        m_context.view->ScheduleRepaint(CHalvaneView::RepaintAtOnceAbove + 1);
}

void ScreenCommands::OnHostCmdStatusDialog(const QByteArray& argument)
{
    // The pointer is a QPointer because the window deletes itself when closed. It is then null,
    // and the next text creates a new window.
    QPointer<CStatusDlg>& dialog = m_context.windows.statusDlg;
    if (argument.isEmpty()) {
        delete dialog.data();
        dialog.clear();
        return;
    }
    QByteArray text = argument;
    // Without the carriage returns, "Title\r\nText" splits cleanly at the line feed. Text without
    // a line feed is all message and has no title.
    text.replace('\r', QByteArray());
    const HostArguments::Split split = HostArguments::SplitFirst(text, '\n');
    const QByteArray title = split.found ? split.before : QByteArray();
    const QByteArray message = split.found ? split.after : text;
    if (!dialog) {
        dialog = new CStatusDlg;
        // The text is set before Create(), which shows the window with the stored text.
        dialog->SetText(message);
        dialog->Create(title);
        return;
    }
    // An open window keeps whichever part comes empty, so "Title\n" changes only the caption.
    if (!title.isEmpty())
        dialog->SetCaption(title);
    if (!message.isEmpty())
        dialog->SetText(message);
}

void ScreenCommands::OnHostCmdSetHelpText(const QByteArray& argument)
{
    m_context.doc.ApplyHelpTarget(argument.mid(10), Field(argument, 0, 10));
}

void ScreenCommands::OnHostCmdSetHelpPage(const QByteArray& argument)
{
    // The flags are 1 for an empty page and 2 for a named one, plus 4 when the session's prefix
    // was cut off. With the prefix "/help", the page "/help/a" becomes "a" with flags 6.
    int flags = argument.isEmpty() ? 1 : 2;
    QByteArray page = argument;
    const QByteArray prefix = m_context.doc.GetSessionParameter(HelpPrefixParameter, true);
    if (!prefix.isEmpty() && page.startsWith(prefix)) {
        page.remove(0, prefix.size());
        flags |= 4;
    }
    // Slashes go after the prefix, since the prefix may itself begin with one and must be compared
    // with the page as sent.
    while (page.startsWith('/'))
        page.remove(0, 1);
    m_context.doc.ApplyHelpTarget(page, flags);
}

void ScreenCommands::OnHostCmdAddViewRect(const QByteArray& argument)
{
    if (!m_context.view)
        return;
    const CellRect r = ScreenRect(argument);
    // The rows are passed on as sent; RowShift() is applied only for text-size zones and hot
    // spots.
    m_context.view->painter().AddFormatRect(r.left, r.top, r.right, r.bottom, HostArguments::Number(argument.mid(10)));
}

void ScreenCommands::OnHostCmdTextSizeZone(const QByteArray& argument)
{
    CellRect r = ScreenRect(argument);
    r.top += RowShift();
    r.bottom += RowShift();
    m_context.doc.terminal().AddTextSizeZone(r, TextSizeFormat(argument.mid(10)));
}

void ScreenCommands::OnHostCmdHelpHotSpot(const QByteArray& argument)
{
    // Five characters are the position alone; without text behind them nothing is set.
    if (argument.size() <= 5)
        return;
    m_context.doc.hotSpots.SetLabelAt(Field(argument, 2, 3), Field(argument, 0, 2) + RowShift(),
                                      argument.mid(5));
}

void ScreenCommands::OnHostCmdHotSpot(const QByteArray& argument)
{
    // The rectangle takes ten characters and two more numbers take five, so the text starts at 15
    // and must not be empty.
    if (argument.size() <= 15)
        return;
    CellRect r = ScreenRect(argument);
    r.top += RowShift();
    r.bottom += RowShift();
    m_context.doc.hotSpots.AddHotSpot(r.left, r.top, r.right, r.bottom, Field(argument, 12, 3),
                                      Field(argument, 10, 2), argument.mid(15), {}, 1, {});
    // The rectangle is already shifted here, so the cells marked are those the hot spot covers.
    MarkCellsChanged(m_context.doc, r);
}

void ScreenCommands::OnHostCmdImage(const QByteArray& argument)
{
    if (argument.size() <= 10 || !m_context.view)
        return;
    const CellRect r = ScreenRect(argument);
    std::optional<ColorRef> transparent;
    qsizetype options = 10;
    // 'T' is followed by an eight-character colour at 11 to 18, which moves the cover letter from
    // 10 to 19. Without it, no transparent colour is passed.
    if (argument[10] == 'T') {
        transparent = ColorRef(quint32(HostArguments::Number(argument.mid(11, 8))));
        options = 19;
    }
    // A short argument with 'T' can end before the cover letter, hence the size test; the file
    // name is then empty.
    const bool cover = options < argument.size() && argument[options] == 'Y';
    QByteArray file = argument.mid(options + 1);
    file.replace(' ', QByteArray());
    m_context.view->screenPictures().ShowPicture(file, r.left, r.top, r.right, r.bottom, cover ? 1 : 0, transparent);
}

void ScreenCommands::OnHostCmdBackground(const QByteArray& argument)
{
    if (m_context.view)
        m_context.view->screenPictures().SetBackgroundFile(argument);
    // The document gets the file name even when there is no view.
    m_context.doc.SetBackgroundFile(argument);
}

void ScreenCommands::OnHostCmdShowImage(const QByteArray& argument)
{
    const HostArguments::Split split = HostArguments::SplitFirst(argument, '\0');
    auto* window = new CPicWnd(m_context.view);
    // Only a window that failed to show its image is deleted here; after success no pointer to it
    // is kept.
    if (!window->ShowImage(split.before, split.after)) {
        delete window;
        MessageBox::show(QStringLiteral("Image not available."));
    }
}

void ScreenCommands::OnHostCmdSetColors(const QByteArray& argument)
{
    const int index = Field(argument, 0, 5);
    QByteArray name = HostArguments::IniText(argument.mid(5, 25));
    while (name.endsWith(' '))
        name.chop(1);
    // The mask keeps each part within its own byte of the colour, so 300 counts as 44. Parts 255,
    // 128 and 0 give 0x0080FF, red lowest.
    const auto byte = [&](qsizetype from) { return Field(argument, from, 3) & 0xFF; };
    const ColorRef color = ColorRef(byte(30) | (byte(33) << 8) | (byte(36) << 16));
    // The list must be loaded before the index is tested, because its size decides between
    // changing an entry and appending one.
    LoadDefaultColors(m_context.ini);
    if (index >= 0 && index < theDefaultColors.size()) {
        CDefaultColors& entry = theDefaultColors[index];
        entry.SetColor(color);
        entry.SetIndex(index);
        if (!name.isEmpty())
            entry.SetName(name);
    } else {
        // An index outside the list is not used: the new entry gets the next free one. With 16
        // entries, index 40 creates entry 16.
        AddDefaultColor(CDefaultColors(int(theDefaultColors.size()), name, color));
    }
    SaveDefaultColors(m_context.ini);
}
