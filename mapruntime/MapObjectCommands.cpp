/*
 * Turns a host command code into an action on one map object. Find looks the code up in Table, and
 * the row's function gets a Call with the object, the raw data and the view and returns whether
 * the object is to be redrawn. Handlers cut the data by position into fixed-width numbers followed
 * by text, and many first ask by dynamic_cast whether the object supports the command. Nothing is
 * kept here between calls: the effects land in the object, the view or the event channel.
 */
#include "MapObjectCommands.h"

#include "LvBrowser.h"
#include "LvEditCtrl.h"
#include "LvListCtrl.h"
#include "LvObject.h"
#include "LvRect.h"
#include "LvXListCtrl.h"
#include "MapCommandCodes.h"
#include "MapCommandView.h"
#include "MapEvent.h"
#include "MapEventChannel.h"
#include "MapReference.h"
#include "ObjectCapabilities.h"

#include <QLoggingCategory>
#include <algorithm>
#include <iterator>

Q_LOGGING_CATEGORY(lcMapCommand, "bp.mapcommand")

namespace MapObjectCommands {

namespace {

namespace Code = MapCommandCode;
using MapCommandCode::Number;
using MapCommandCode::NumberAt;

// For commands whose data is a name or a key to match, where padding at the end would spoil the
// comparison. Commands that set contents pass c.data uncut.
QByteArray Trimmed(const Call& c)
{
    return MapEvent::TrimTrailing(c.data);
}

Then RefreshIf(bool changed)
{
    return changed ? Then::Refresh : Then::Done;
}

// An item command's data: a five-digit one-based index, then the item.
bool HasItemIndex(const Call& c)
{
    // Exactly five characters are enough: "00003" is item index 3 with an empty text. The check
    // comes before the callers' NumberAt and mid(5), which count on the digits being there.
    if (c.data.size() >= 5)
        return true;
    qCWarning(lcMapCommand, "map command %d for object %d: item too short", c.code, c.id);
    return false;
}

// A shown object gets the focus; an edit's text is selected when asked.
void Focus(const Call& c, bool selectText)
{
    // Without a window or an attached view there is nothing to focus, and the command passes
    // silently.
    if (c.object.window && c.view)
        c.view->FocusObject(&c.object, selectText);
}

// The object's value (0), enabled state (1) or visibility (2), sent to the
// host at once, even while events are held.
void AnswerValueQuery(const Call& c)
{
    MapEventChannel& events = c.events;
    // The hold mode is put back after the send, so events held before the query stay held. The
    // outstanding mark is not saved: it remains cleared unless the send sets it.
    const int savedHold = events.GetHoldMode();
    events.SetHoldMode(0);
    events.SetEventOutstanding(0);
    QByteArray answer;
    switch (Number(MapEvent::TrimTrailing(c.data))) {
    case Code::AskValue: answer = c.object.GetValue(); break;
    case Code::AskEnabled: answer = QByteArray::number(c.object.IsEnabled()); break;
    case Code::AskVisible: answer = QByteArray::number(c.object.IsVisible()); break;
    // An unknown question leaves the answer empty, yet the carriage return below still goes out,
    // so the host gets a reply to each query. An enabled state of 1 goes out as "1" and the
    // return.
    default: break;
    }
    events.SendToHost(answer + '\r');
    events.SetHoldMode(savedHold);
}

// The object's capability T; null when the object lacks it.
template <typename T>
T* As(const Call& c)
{
    // Casting the address makes a missing capability come back as null; casting the reference
    // would throw instead. The capability may be a base class unrelated to CLvObject, so a
    // static_cast would not do.
    return dynamic_cast<T*>(&c.object);
}

// An object with capability T takes the command's data; the object is
// redrawn whether it has the capability or not.
template <typename T, void (T::*Set)(const QByteArray&)>
Then SetDataIfAble(const Call& c)
{
    // The setter is a template argument, not a parameter, so each use in Table is a plain function
    // of its own that fits Row::run.
    if (T* able = As<T>(c))
        (able->*Set)(c.data);
    return Then::Refresh;
}

// The same for objects of class T; other objects ignore the command.
template <typename T, void (T::*Set)(const QByteArray&)>
Then SetDataOn(const Call& c)
{
    // Unlike SetDataIfAble, a wrong class ends in Done here, so a misdirected command causes no
    // redraw.
    auto* object = dynamic_cast<T*>(&c.object);
    if (!object)
        return Then::Done;
    (object->*Set)(c.data);
    return Then::Refresh;
}

// The object does what needs no data, then it is redrawn.
template <void (CLvObject::*Do)()>
Then Run(const Call& c)
{
    (c.object.*Do)();
    return Then::Refresh;
}

Then SetText(const Call& c)
{
    c.object.SetText(c.data, 0);
    return Then::Refresh;
}

Then Enable(const Call& c)
{
    // Both the Enable and the Disable row lead here, and the code tells them apart. A further code
    // sent to this function would disable the object.
    c.object.Enable(c.code == Code::Enable);
    return Then::Refresh;
}

Then SelectItem(const Call& c)
{
    // Shared by the select and deselect rows; the flag is true only for Code::SelectItem.
    if (auto* items = As<IItemSelection>(c))
        items->SelectItem(Trimmed(c), c.code == Code::SelectItem);
    return Then::Refresh;
}

Then SetCurSel(const Call& c)
{
    // Also serves two codes, with true for SelectCurrent. The answer is Done even when the
    // selection changed, so no redraw is asked for.
    if (auto* selection = As<ICurrentSelection>(c))
        selection->SetCurSel(c.code == Code::SelectCurrent);
    return Then::Done;
}

Then FocusAndSelect(const Call& c)
{
    // Only an edit control has its text selected; other objects just get the focus.
    Focus(c, dynamic_cast<CLvEditCtrl*>(&c.object) != nullptr);
    return Then::Done;
}

// The rows need no order, as Find searches them one by one, but a code listed twice would run its
// first row only. The lambdas capture nothing, since only then do they convert to the plain
// function pointer in Row; what a handler needs must come through Call.
constexpr Row Table[] = {
    {Code::SetText, SetText},
    {Code::SetTextAlso, SetText},
    {Code::CollectLines, [](const Call& c) {
         // The second argument is what separates the text commands: 0 for a plain text, 1 while
         // lines are collected and 2 at the end. The object does the collecting.
         c.object.SetText(c.data, 1);
         return Then::Refresh;
     }},
    {Code::EndCollectLines, [](const Call& c) {
         c.object.SetText(c.data, 2);
         return Then::Refresh;
     }},
    {Code::Enable, Enable},
    {Code::Disable, Enable},
    {Code::SetFont, [](const Call& c) {
         const QByteArray& data = c.data;
         // Each three-digit field is read only when it is complete, and a missing one counts as 0.
         // "012700001Arial" gives size 12, weight 700, style 1 and the face Arial; "012700" gives
         // size 12, weight 700, style 0 and no face.
         const int size = data.size() > 2 ? NumberAt(data, 0, 3) : 0;
         const int weight = data.size() > 5 ? NumberAt(data, 3, 3) : 0;
         const int style = data.size() > 8 ? NumberAt(data, 6, 3) : 0;
         const QByteArray face = data.size() > 9 ? data.mid(9) : QByteArray();
         c.object.SetFontFromHost(size, weight, style, face);
         return Then::Refresh;
     }},
    {Code::SetColors, [](const Call& c) {
         const QByteArray& data = c.data;
         // Three colours of nine characters fill positions 0 to 26 and a three-digit number 27 to
         // 29, hence the minimum of 30. Shorter data changes nothing.
         if (data.size() < 30) {
             qCWarning(lcMapCommand, "map command 6 for object %d: colours too short", c.id);
             return Then::Done;
         }
         return RefreshIf(c.object.SetColors(ParseColor(data.mid(0, 9)), ParseColor(data.mid(9, 9)),
                                             ParseColor(data.mid(18, 9)), NumberAt(data, 27, 3)));
     }},
    {Code::SetTextAndColor, [](const Call& c) {
         const QByteArray& data = c.data;
         if (data.size() < 9) {
             qCWarning(lcMapCommand, "map command 11 for object %d: colour too short", c.id);
             return Then::Done;
         }
         // Both results are stored before they are combined. With the calls written inside the ||
         // a changed text would skip SetColors. Data of exactly nine characters is valid and sets
         // an empty text.
         const int textChanged = c.object.SetText(data.mid(9), 0);
         const int colorChanged = c.object.SetColors(ParseColor(data.left(9)), 0, 0, 0);
         return RefreshIf(textChanged || colorChanged);
     }},
    {Code::SelectString, [](const Call& c) {
         if (auto* selection = As<IStringSelection>(c))
             selection->SelectString(Trimmed(c));
         return Then::Refresh;
     }},
    {Code::SelectItem, SelectItem},
    {Code::DeselectItem, SelectItem},
    {Code::ClearSelection, [](const Call& c) {
         if (auto* items = As<IItemSelection>(c))
             items->SetSel(-1, 0);
         return Then::Done;
     }},
    {Code::SelectCurrent, SetCurSel},
    {Code::DeselectCurrent, SetCurSel},
    {Code::AddItem, [](const Call& c) {
         if (!HasItemIndex(c))
             return Then::Done;
         // The host counts items from 1 and the object from 0: "00003Blue" adds Blue at index 2.
         // Done is returned, while DeleteItem asks for a redraw.
         if (auto* items = As<IItemList>(c))
             items->AddItem(NumberAt(c.data, 0, 5) - 1, c.data.mid(5));
         return Then::Done;
     }},
    {Code::DeleteItem, [](const Call& c) {
         if (!HasItemIndex(c))
             return Then::Done;
         if (auto* items = As<IItemList>(c))
             items->DeleteItem(NumberAt(c.data, 0, 5) - 1, c.data.mid(5));
         return Then::Refresh;
     }},
    {Code::FocusAndSelect, FocusAndSelect},
    {Code::FocusAndSelectAlso, FocusAndSelect},
    {Code::Focus, [](const Call& c) {
         Focus(c, false);
         return Then::Done;
     }},
    {Code::DefaultButton, [](const Call& c) {
         // The default button belongs to the view, so the object's id goes there and the object
         // itself is not touched.
         if (c.view)
             c.view->MakeDefaultButton(c.id);
         return Then::Done;
     }},
    {Code::SetOption, SetDataOn<CLvRect, &CLvRect::SetOption>},
    {Code::ScrollIntoView, Run<&CLvObject::ScrollIntoView>},
    {Code::Navigate, [](const Call& c) {
         auto* browser = dynamic_cast<CLvBrowser*>(&c.object);
         if (!browser)
             return Then::Done;
         browser->Navigate(c.data);
         return Then::Refresh;
     }},
    {Code::SetColumns, SetDataOn<CLvListCtrl, &CLvListCtrl::SetColumns>},
    {Code::SetColumnComboItems, [](const Call& c) {
         auto* xlist = dynamic_cast<CLvXListCtrl*>(&c.object);
         if (!xlist)
             return Then::Done;
         // Two digits of column number come first, then the items. The column is passed on as
         // sent, without the subtraction that item indexes get: "03Red" sets Red for column 3.
         if (c.data.size() < 2) {
             qCWarning(lcMapCommand, "map command 128 for object %d: no column", c.id);
             return Then::Done;
         }
         xlist->SetColumnComboItems(NumberAt(c.data, 0, 2), c.data.mid(2));
         return Then::Done;
     }},
    {Code::SetHelpText, [](const Call& c) {
         // SetHelpText is callable on every CLvObject, but this command takes effect on CLvRect
         // objects only.
         if (!dynamic_cast<CLvRect*>(&c.object))
             return Then::Done;
         c.object.SetHelpText(Trimmed(c));
         return Then::Refresh;
     }},
    {Code::ScrollToBottom, [](const Call& c) {
         if (auto* rows = As<IRowCells>(c))
             rows->ScrollToBottom();
         return Then::Refresh;
     }},
    {Code::SetCellText, SetDataIfAble<IRowCells, &IRowCells::SetCellText>},
    {Code::Show, [](const Call& c) {
         c.object.Show(Number(c.data), 0);
         return Then::Refresh;
     }},
    {Code::SetCellColors, SetDataIfAble<ICellFormats, &ICellFormats::SetCellColors>},
    {Code::SuspendDrawing, [](const Call& c) {
         c.object.SetDrawSuspended(Number(c.data));
         return Then::Done;
     }},
    {Code::SetInputMask, SetDataIfAble<IInputRules, &IInputRules::SetInputMask>},
    {Code::SetCellAttribute, SetDataIfAble<ICellFormats, &ICellFormats::SetCellAttribute>},
    {Code::SetHtml, [](const Call& c) {
         // The first character is the mode and the rest is the content, so "1" alone is valid and
         // passes an empty content. Empty data has no digit to read.
         if (c.data.isEmpty()) {
             qCWarning(lcMapCommand, "map command 144 for object %d: no mode", c.id);
             return Then::Done;
         }
         if (auto* html = As<IHtmlContent>(c))
             html->SetHtml(NumberAt(c.data, 0, 1), c.data.mid(1));
         return Then::Refresh;
     }},
    {Code::SetCellCombo, [](const Call& c) {
         // An object whose window does not exist ignores the command and is not redrawn.
         if (!c.object.window)
             return Then::Done;
         if (auto* cells = As<ICellFormats>(c))
             cells->SetCellCombo(Trimmed(c));
         return Then::Refresh;
     }},
    {Code::SetModified, [](const Call& c) {
         // Only the first character counts as the flag; anything behind it is ignored.
         if (c.data.isEmpty()) {
             qCWarning(lcMapCommand, "map command 150 for object %d: no flag", c.id);
             return Then::Done;
         }
         if (auto* flag = As<IModifiedFlag>(c))
             flag->SetModified(NumberAt(c.data, 0, 1));
         return Then::Done;
     }},
    {Code::QueryValue, [](const Call& c) {
         AnswerValueQuery(c);
         return Then::Done;
     }},
    {Code::SetReadOnly, [](const Call& c) {
         if (auto* rules = As<IInputRules>(c))
             rules->SetReadOnly(Number(c.data));
         return Then::Done;
     }},
};

} // namespace

const Row* Find(int code)
{
    // The result points into the constant Table, so it stays valid for the whole run and must not
    // be deleted. Callers test for null, which marks a code that is not an object command.
    const auto row = std::find_if(std::begin(Table), std::end(Table),
                                  [code](const Row& r) { return r.code == code; });
    return row == std::end(Table) ? nullptr : row;
}

} // namespace MapObjectCommands
