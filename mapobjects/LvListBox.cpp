/*
 * Runs a one-column list window for a map object and turns the user's selections into events for
 * the host. Items loaded from the map fill the window in Create, and from then on the window's
 * rows are the list that is stored, searched, printed and exported. Host calls that arrive before
 * the window exists are kept in pending and run at the end of Create. The sendoption decides how a
 * row is named in both directions: 0 by its text, 1 by its number, 2 by an entry in keys. While
 * the host changes the selection, hostSelecting keeps those changes from being reported back.
 */
#include "LvListBox.h"

#include "Cp1252.h"
#include "DefaultFonts.h"
#include "FontFaces.h"
#include "ItemLists.h"
#include "ObjectFont.h"
#include "ObjectPropertyTables.h"
#include "ObjectXml.h"

#include <QPainter>
#include <QStyle>
#include <cstring>

namespace {

QByteArray trimmedEnd(QByteArray text)
{
    // The cast matters: isspace is undefined for the negative values a plain char can hold.
    while (!text.isEmpty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.chop(1);
    return text;
}

} // namespace

CLvListBox::CLvListBox()
{
    kindText = "list box";
    focusable = 1;
    logFont = LogFont{};
    logFont.height = -13;
    logFont.weight = 400;
    logFont.pitchAndFamily = 34;
    std::strcpy(logFont.faceName, "Arial");
}

CLvListBox::~CLvListBox()
{
    // The pointer is null if the parent widget has already destroyed the window, and deleting null
    // does nothing.
    delete listCtrl.data();
}

QByteArrayList CLvListBox::ShownItems() const
{
    if (!listCtrl)
        return items;
    QByteArrayList shown;
    for (int i = 0; i < listCtrl->rowCount(); ++i)
        shown << ToCp1252(listCtrl->cell(i, 0).text);
    return shown;
}

void CLvListBox::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        // Takes over the window's rows first, so that lines added or removed by the host are
        // stored too.
        if (listCtrl)
            items = ShownItems();
        ar.WriteInt(kLvListBoxVersion);
        ar.WriteInt(sendoption);
        ar.WriteInt(multiselect);
        ar.WriteInt(checklist);
        ar.WriteCount(std::uint32_t(items.size()));
        for (const QByteArray& item : items)
            ar.WriteString(item);
        ar.WriteInt(defaultfont);
        ar.WriteLogFont(logFont);
        ar.CloseBlock(block);
        return;
    }
    const int v = ar.ReadInt();
    if (v >= 1) {
        sendoption = ar.ReadInt();
        multiselect = ar.ReadInt();
    }
    // The stream order is fixed: checklist stands between multiselect and the items, which is why
    // the version 1 fields are read in two parts. Fields newer than the stored version keep their
    // present values.
    if (v >= 2)
        checklist = ar.ReadInt();
    if (v >= 1) {
        items.clear();
        for (std::uint32_t n = ar.ReadCount(); n > 0; --n)
            items << ar.ReadString();
    }
    if (v >= 3) {
        defaultfont = ar.ReadInt();
        logFont = ar.ReadLogFont();
    }
    // A valid index into the default fonts overrides the stored font and also sets the color; -1
    // means that the object uses its own font.
    if (defaultfont >= 0 && defaultfont < theDefaultFonts.size()) {
        logFont = theDefaultFonts[defaultfont].GetLogFont();
        color = theDefaultFonts[defaultfont].GetColor();
    }
    ar.CloseBlock(block);
}

// Builds the window anew on each call, and returns 0 without one if the view gives no parent. The
// font is made before AttachWindow, and the rows are filled after it.
int CLvListBox::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    if (!parent)
        return 0;
    delete listCtrl.data();
    listCtrl = new CListWindow(parent);
    listCtrl->setSelectionMode(multiselect ? CListWindow::ToggleSelection : CListWindow::SingleSelection);
    listCtrl->setHeaderVisible(false);
    listCtrl->setStretchLastColumn(true);
    listCtrl->setColumnCount(1);
    font = FontFromLogFont(logFont);
    AttachWindow(listCtrl, visibleNow);
    // Filled before the signals are connected, so that loading the items reports nothing to the
    // host.
    ShowItems(items);

    // The view's reporting of the user's selections.
    QObject::connect(listCtrl, &CListWindow::selectionChanged, listCtrl, [this] {
        if (!hostSelecting)
            ReportCurrent(3);
    });
    QObject::connect(listCtrl, &CListWindow::cellDoubleClicked, listCtrl, [this](int index) {
        // In a multiple-selection box a double click leaves just the clicked row selected. The
        // flag hides that change, so this handler sends the choice (7) alone.
        if (multiselect) {
            hostSelecting = true;
            listCtrl->clearSelection();
            listCtrl->selectRow(index, true);
            hostSelecting = false;
        }
        Report(7, index);
    });
    // Last, because the kept operations work on the window and must find the stored items already
    // in it.
    pending.RunAll();
    return 1;
}

// For index 4, option 1 gives "00005", as rows are counted from one here. With keys, an index
// outside the list gives an empty value.
QByteArray CLvListBox::ValueOf(int index) const
{
    switch (sendoption) {
    case 0: return listCtrl ? ToCp1252(listCtrl->cell(index, 0).text) : QByteArray();
    case 1: return QByteArray::number(index + 1).rightJustified(5, '0');
    default: return keys.value(index);
    }
}

void CLvListBox::ReportCurrent(int code)
{
    const int current = listCtrl ? listCtrl->currentRow() : -1;
    if (current < 0)
        return;
    if (multiselect)
        Report(listCtrl->isRowSelected(current) ? 4 : 5, current);
    else
        Report(code, current);
}

void CLvListBox::ReportEnter()
{
    ReportCurrent(7);
}

void CLvListBox::Report(int code, int index)
{
    SendEvent(code, trimmedEnd(ValueOf(index)), "\r");
}

// Gives a row index for the host's name of an item, or -1. With option 0 the text is matched first
// and read as a one-based number if no item has it. Text that is no number reads as 0 and so gives
// -1. An unknown key gives keys.size(), the index just past the last key.
int CLvListBox::FindItem(const QByteArray& text) const
{
    int index;
    if (sendoption == 2) {
        const QByteArray key = trimmedEnd(text);
        index = keys.contains(key) ? int(keys.indexOf(key)) : int(keys.size());
    } else if (sendoption == 0) {
        index = FindItemExact(ShownItems(), text);
        if (index < 0)
            index = text.trimmed().toInt() - 1;
    } else {
        index = text.trimmed().toInt() - 1;
    }
    // A number such as "-3" would give -4; anything below zero is brought to -1, the value for no
    // row.
    return std::max(index, -1);
}

// Replaces the list, or appends to it if the text starts with the byte FF. When replacing, the
// keys go together with the rows and the column width is reset, so that it can shrink to the new
// items. With option 2 the lines come in pairs: K1, A, K2, B gives the rows A and B with the keys
// K1 and K2.
int CLvListBox::SetText(const QByteArray& text, int mode)
{
    if (pending.KeepUnless(listCtrl, [=, this] { SetText(text, mode); }))
        return 0;
    QByteArray body = text;
    if (body.startsWith('\xFF')) {
        body.remove(0, 1);
    } else {
        listCtrl->clearRows();
        listCtrl->setColumnWidth(0, 0);
        keys.clear();
    }
    const QByteArrayList lines = ItemsOfText(body);
    for (int i = 0; i < lines.size(); ++i) {
        if (sendoption == 2) {
            if (i + 1 >= lines.size())
                break; // a key without its text
            keys << lines[i];
            ++i;
        }
        InsertLine(listCtrl->rowCount(), lines[i]);
    }
    return 0;
}

void CLvListBox::SelectString(const QByteArray& text)
{
    if (pending.KeepUnless(listCtrl, [=, this] { SelectString(text); }))
        return;
    SetCurSel(FindItem(text));
}

void CLvListBox::SelectItem(const QByteArray& text, int on)
{
    if (pending.KeepUnless(listCtrl, [=, this] { SelectItem(text, on); }))
        return;
    hostSelecting = true;
    listCtrl->selectRow(FindItem(text), on);
    hostSelecting = false;
}

// An index of -1 applies to all rows; other values name a single row.
void CLvListBox::SetSel(int index, int on)
{
    if (pending.KeepUnless(listCtrl, [=, this] { SetSel(index, on); }))
        return;
    hostSelecting = true;
    if (index == -1) {
        for (int i = 0; i < listCtrl->rowCount(); ++i)
            listCtrl->selectRow(i, on);
    } else {
        listCtrl->selectRow(index, on);
    }
    hostSelecting = false;
}

// Selects one row and scrolls to it. Any index outside the rows, such as the -1 from FindItem,
// clears both the selection and the current row. The selection is cleared first in either case, so
// that a multiple-selection box also ends with this row alone.
void CLvListBox::SetCurSel(int index)
{
    if (pending.KeepUnless(listCtrl, [=, this] { SetCurSel(index); }))
        return;
    hostSelecting = true;
    if (index >= 0 && index < listCtrl->rowCount()) {
        listCtrl->clearSelection();
        listCtrl->setCurrentRow(index);
        listCtrl->selectRow(index, true);
        listCtrl->scrollToRow(index);
    } else {
        listCtrl->clearSelection();
        listCtrl->setCurrentRow(-1);
    }
    hostSelecting = false;
}

void CLvListBox::AddItem(int position, const QByteArray& text)
{
    if (pending.KeepUnless(listCtrl, [=, this] { AddItem(position, text); }))
        return;
    QByteArray itemText = text;
    if (sendoption == 2) {
        // The first line is the key and the rest the item. Without a line feed the whole text is
        // the key and the item is empty.
        const qsizetype lf = text.indexOf('\n');
        const QByteArray key = trimmedEnd(lf < 0 ? text : text.left(lf));
        itemText = lf < 0 ? QByteArray() : text.mid(lf + 1);
        if (position >= 0 && position < keys.size())
            keys[position] = key;
        else
            keys << key;
    }
    // A position equal to the row count is valid and means the end; any other position out of
    // range appends as well.
    const int at = position >= 0 && position <= listCtrl->rowCount() ? position : listCtrl->rowCount();
    InsertLine(at, itemText);
}

void CLvListBox::DeleteItem(int position, const QByteArray& text)
{
    if (pending.KeepUnless(listCtrl, [=, this] { DeleteItem(position, text); }))
        return;
    if (sendoption == 2) {
        const int k = int(keys.indexOf(text));
        if (k >= 0) {
            position = k;
            keys[k] = " ";
        }
    }
    // A valid position wins; the text is compared with the shown items just when there is none.
    int at = position >= 0 && position < listCtrl->rowCount() ? position : -1;
    if (at < 0)
        at = FindItemExact(ShownItems(), text);
    if (at >= 0)
        listCtrl->removeRow(at);
}

// The number given here is the zero-based row, -1 if none is current, while the events count from
// one.
QByteArray CLvListBox::GetValue()
{
    if (multiselect)
        return "UNSUPPORTED";
    const int current = listCtrl ? listCtrl->currentRow() : -1;
    if (sendoption == 0)
        return listCtrl ? ToCp1252(listCtrl->cell(current, 0).text) : QByteArray();
    return QByteArray::number(current);
}

// The font comes from logFont, not from the argument. The column width depends on the font, so it
// is reset and measured again over all rows.
void CLvListBox::SetFont(const LogFont*)
{
    font = FontFromLogFont(logFont);
    if (!listCtrl)
        return;
    listCtrl->setFont(*font);
    listCtrl->setColumnWidth(0, 0);
    for (int i = 0; i < listCtrl->rowCount(); ++i)
        FitColumn(listCtrl->cell(i, 0).text);
}

void CLvListBox::ShowItems(const QByteArrayList& lines)
{
    if (!listCtrl)
        return;
    listCtrl->clearRows();
    listCtrl->setColumnWidth(0, 0);
    for (const QByteArray& line : lines)
        InsertLine(listCtrl->rowCount(), line);
}

// Needs a window; the callers check for one or keep the call until there is one.
void CLvListBox::InsertLine(int at, const QByteArray& text)
{
    const QString shown = FromCp1252(text);
    listCtrl->insertRow(at, at);
    listCtrl->setCellText(at, 0, shown);
    FitColumn(shown);
}

// Widens the column but never narrows it, so a caller that wants it to shrink sets the width to 0
// first.
void CLvListBox::FitColumn(const QString& text)
{
    const int margins = 2 * (listCtrl->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, listCtrl) + 1);
    const int width = listCtrl->fontMetrics().horizontalAdvance(text) + margins;
    if (width > listCtrl->columns().width(0))
        listCtrl->setColumnWidth(0, width);
}

// Paints for printing alone, as the window shows the list on screen.
void CLvListBox::Draw(MapDC& dc)
{
    if (!dc.printing || drawSuspended)
        return;
    QPainter& p = dc.painter;
    p.save();
    const QRect r = rect.ToQRect();
    p.fillRect(r, Qt::white);
    const QFont printed = MakeFont(logFont, fontInPoints);
    const int itemHeight = std::max(QFontMetrics(printed).height(), 1);
    const QByteArrayList shown = ShownItems();
    // Printing starts at the row at the top of the window, so that the paper shows the same part
    // of the list as the screen.
    const int top = listCtrl ? std::max(listCtrl->rowAt(listCtrl->rowArea().topLeft()), 0) : 0;
    const int fits = r.height() / itemHeight;
    const int count = std::min<int>(fits, int(shown.size()) - top);
    // Leaves 20 units free at the right if more rows remain than fit. With a height of 100 and
    // rows of 16, 6 rows fit; with 10 items and top at 2, 8 remain, so 6 are printed in the
    // narrower width.
    const int width = r.width() - (shown.size() - top > fits ? 20 : 0);
    p.setFont(printed);
    p.setPen(Qt::black);
    for (int i = 0; i < count; ++i)
        p.drawText(QRect(r.left() + 2, r.top() + 2 + i * itemHeight, width - 2, itemHeight),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FromCp1252(shown[top + i]));
    p.restore();
}

void CLvListBox::DrawToDC(MapDC& dc)
{
    CLvObject::DrawToDC(dc);
    Draw(dc);
}

QByteArray CLvListBox::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes();
    AppendXmlAttributes(out, ListBoxPropertyTable(), *this);
    return out;
}

QByteArray CLvListBox::GetXmlElements() const
{
    QByteArray out = FontXmlElement(logFont);
    for (const QByteArray& item : ShownItems())
        out += "\t\t\t<option value=\"" + EscapeXml(item) + "\">\n</option>\n";
    return out;
}
