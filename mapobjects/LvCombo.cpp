/*
 * Runs a map's drop-down list through two phases. Before its window exists, the host's changes to
 * items and selection are kept in pending and pendingSelection; Create fills the window from them
 * and drops them, and from then on the window holds the current list. User actions set
 * changePending, and leaving the box with the list closed sends the chosen value once. The stored
 * items stay apart from the host's early changes, so storing without a window writes the map's own
 * list.
 */
#include "LvCombo.h"

#include "Cp1252.h"
#include "DefaultFonts.h"
#include "FontFaces.h"
#include "ItemLists.h"
#include "ObjectPropertyTables.h"
#include "ObjectXml.h"
#include "WindowWatch.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <cstring>

CLvCombo::CLvCombo()
{
    focusable = 1;
    kindText = "combo box";
    logFont = LogFont{};
    logFont.height = -13;
    logFont.weight = -400;
    logFont.pitchAndFamily = 34;
    std::strcpy(logFont.faceName, "Arial");
}

CLvCombo::~CLvCombo()
{
    // The window goes first because its handlers capture this object. The QPointer is null if Qt
    // has already deleted the window with its parent, and deleting null does nothing.
    delete comboWindow.data();
}

QByteArrayList CLvCombo::ShownItems() const
{
    if (!comboWindow)
        return pending ? *pending : items;
    QByteArrayList shown;
    for (int i = 0; i < comboWindow->count(); ++i)
        shown << ToCp1252(comboWindow->itemText(i));
    return shown;
}

int CLvCombo::CurrentIndex() const
{
    if (comboWindow)
        return comboWindow->currentIndex();
    // With no selection asked for, the first item counts as selected, as it will be once
    // SetWindowItems has filled the window; an empty list gives -1.
    return pendingSelection.value_or(ShownItems().isEmpty() ? -1 : 0);
}

QByteArrayList& CLvCombo::pendingItems()
{
    // The first early change starts from a copy of the stored items, which themselves stay
    // untouched.
    if (!pending)
        pending = items;
    return *pending;
}

void CLvCombo::SerializeData(Archive& ar)
{
    CLvRect::SerializeData(ar);
    const qint64 block = ar.OpenBlock();
    if (ar.IsStoring()) {
        // Takes over the window's present list, so changes made by the host are stored too.
        if (comboWindow)
            items = ShownItems();
        ar.WriteInt(kLvComboVersion);
        ar.WriteInt(sendoption);
        ar.WriteCount(std::uint32_t(items.size()));
        for (const QByteArray& item : items)
            ar.WriteString(item);
        ar.WriteInt(droplistitems);
        ar.WriteInt(defaultfont);
        ar.WriteLogFont(logFont);
        ar.CloseBlock(block);
        return;
    }
    const int v = ar.ReadInt();
    // Read in every version to keep the reading position, but versions below 2 do not use the
    // value.
    const int option = ar.ReadInt();
    if (v >= 2)
        sendoption = option;
    if (v >= 1) {
        items.clear();
        for (std::uint32_t n = ar.ReadCount(); n > 0; --n)
            items << ar.ReadString();
    }
    if (v >= 3)
        droplistitems = ar.ReadInt();
    if (v >= 4) {
        defaultfont = ar.ReadInt();
        logFont = ar.ReadLogFont();
        // An index within the table replaces the font just read and sets the colour as well. With
        // -1 or an index past the end, the stored font stays.
        if (defaultfont >= 0 && defaultfont < theDefaultFonts.size()) {
            color = theDefaultFonts[defaultfont].GetColor();
            logFont = theDefaultFonts[defaultfont].GetLogFont();
        }
    }
    ar.CloseBlock(block);
}

int CLvCombo::Create(IMapView* newView, int visibleState)
{
    CLvObject::Create(newView, visibleState);
    QWidget* parent = view ? view->GetObjectParent() : nullptr;
    // Without a parent no window is made, and the pending items and selection are kept.
    if (!parent)
        return 0;
    comboWindow = new MapComboBox(parent);
    font = FontFromLogFont(logFont);
    AttachWindow(comboWindow, visibleNow);
    FitHeight();
    // What the host did before the window existed applies now.
    SetWindowItems(pending ? *pending : items);
    pending.reset();
    // Must follow the filling, which selects item 0 and would undo an earlier choice; only now can
    // the index be checked against the item count.
    if (pendingSelection)
        SetCurSel(*pendingSelection);
    pendingSelection.reset();

    // The view's reporting: a change the user made is reported when the box
    // loses the focus with its list closed.
    QObject::connect(comboWindow, &MapComboBox::droppedDown, comboWindow, [this] { changePending = 1; });
    // The list closes before the box takes the item chosen in it: the focus
    // moves on (and the box reports) once that item is the box's own.
    QObject::connect(
        comboWindow, &MapComboBox::closedUp, comboWindow,
        [this] {
            changePending = 1;
            if (view)
                view->FocusNextTabItem();
        },
        Qt::QueuedConnection);
    QObject::connect(comboWindow, &QComboBox::activated, comboWindow, [this] { changePending = 1; });
    new WindowWatch(comboWindow, QEvent::FocusIn, [this] {
        // Coming into the box starts with nothing to report, but a focus event while the list is
        // open must not discard a change in progress.
        if (!comboWindow->IsDropped())
            changePending = 0;
    });
    new WindowWatch(comboWindow, QEvent::FocusOut, [this] { ReportSelection(); });
    return 1;
}

QByteArray CLvCombo::ValueOf(int index) const
{
    if (sendoption == 0)
        return index >= 0 && index < ShownItems().size() ? ShownItems()[index] : QByteArray();
    // The number counts from one and is padded to five digits: index 2 gives 00003.
    return QByteArray::number(index + 1).rightJustified(5, '0');
}

void CLvCombo::ReportSelection()
{
    if (!comboWindow || comboWindow->IsDropped() || !changePending || comboWindow->currentIndex() < 0)
        return;
    // Cleared before sending, so a second focus loss does not report the same change again.
    changePending = 0;
    QByteArray value = ValueOf(comboWindow->currentIndex());
    // Only blanks at the end are cut; leading ones belong to the item. The cast is needed because
    // isspace is undefined for negative char values.
    while (!value.isEmpty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.chop(1);
    SendEvent(3, value, "\r");
}

void CLvCombo::SetWindowItems(const QByteArrayList& list)
{
    if (!comboWindow)
        return;
    comboWindow->clear();
    for (const QByteArray& item : list)
        comboWindow->addItem(FromCp1252(item));
    if (comboWindow->count() > 0)
        comboWindow->setCurrentIndex(0);
}

void CLvCombo::FitHeight()
{
    if (!comboWindow)
        return;
    // At least one row is asked for, even when the stored number is zero or negative.
    comboWindow->setMaxVisibleItems(std::max(droplistitems, 1));
    comboWindow->setGeometry(WindowRect());
}

int CLvCombo::SetText(const QByteArray& text, int)
{
    const QByteArrayList lines = ItemsOfText(text);
    if (comboWindow) {
        SetWindowItems(lines);
    } else {
        pendingItems() = lines;
        // An earlier choice belonged to the old list, so the new one starts at its first item, as
        // it does with a window.
        pendingSelection.reset();
    }
    return 0;
}

void CLvCombo::AddItem(int, const QByteArray& text)
{
    if (comboWindow)
        comboWindow->addItem(FromCp1252(text));
    else
        pendingItems() << text;
}

void CLvCombo::DeleteItem(int position, const QByteArray& text)
{
    const QByteArrayList shown = ShownItems();
    // A position within the list wins; otherwise the item is sought by its text, and nothing
    // happens if neither fits.
    const int at = position >= 0 && position < shown.size() ? position : FindItemNoCase(shown, text);
    if (at < 0)
        return;
    if (comboWindow)
        comboWindow->removeItem(at);
    else
        pendingItems().removeAt(at);
}

void CLvCombo::SelectString(const QByteArray& text)
{
    int index;
    if (sendoption != 0) {
        // The host counts from one: 00003 selects index 2. Text that is no number reads as 0 and
        // so becomes -1, no selection.
        index = text.trimmed().toInt() - 1;
    } else {
        index = FindItemExact(ShownItems(), text);
        // An item's text comes before its number: with an item named 3 in the list, the text 3
        // selects that item and not the third one.
        if (index < 0)
            index = text.trimmed().toInt() - 1;
    }
    SetCurSel(std::max(index, -1));
}

void CLvCombo::SetCurSel(int index)
{
    // An index outside the list clears the selection. Without a window only the lower end is
    // limited here, and Create checks the upper end when it applies the index.
    if (comboWindow)
        comboWindow->setCurrentIndex(index >= 0 && index < comboWindow->count() ? index : -1);
    else
        pendingSelection = std::max(index, -1);
}

QByteArray CLvCombo::GetValue()
{
    const int index = CurrentIndex();
    if (sendoption == 0)
        return index >= 0 && index < ShownItems().size() ? ShownItems()[index] : QByteArray();
    // This is the index counted from zero and without padding: the third item gives 2 here but
    // 00003 in ValueOf.
    return QByteArray::number(index);
}

void CLvCombo::ApplyFont()
{
    CLvObject::ApplyFont();
    FitHeight();
}

void CLvCombo::SetFont(const LogFont*)
{
    // The argument is not used; the font is built from the object's own logFont.
    font = FontFromLogFont(logFont);
    ApplyFont();
}

void CLvCombo::OnChangedRect()
{
    CLvObject::OnChangedRect();
    FitHeight();
}

QByteArray CLvCombo::GetXmlAttributes() const
{
    QByteArray out = CLvRect::GetXmlAttributes() + " ";
    AppendXmlAttributes(out, ComboPropertyTable(), *this);
    return out;
}

QByteArray CLvCombo::GetXmlElements() const
{
    QByteArray out = FontXmlElement(logFont);
    // Without a window the map's stored items are written, not the host's pending ones.
    for (const QByteArray& item : comboWindow ? ShownItems() : items)
        out += "\t\t\t<option value=\"" + EscapeXml(item) + "\">\n</option>\n";
    return out;
}
