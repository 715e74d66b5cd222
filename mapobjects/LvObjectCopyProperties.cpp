// Copy Properties between map objects: the common part, then one part per
// class of the target, each only from a source of that class. What each
// part copies is in its class's property table; what follows a copy
// (fonts applied, item windows filled) is here.
#include "LvObject.h"

#include "Cp1252.h"
#include "LvButton.h"
#include "LvCombo.h"
#include "LvDatePicker.h"
#include "LvEditCtrl.h"
#include "LvImage.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvMap.h"
#include "LvRadioButton.h"
#include "LvTab.h"
#include "LvText.h"
#include "MapComboBox.h"
#include "ObjectPropertyTables.h"


namespace {

void FinishTextCopy(CLvText& to, const CLvText&)
{
    to.ApplyFont();
}

// the items as the source's window holds them, into the target's window
void CopyComboItems(CLvCombo& to, const CLvCombo& from)
{
    to.items = from.ShownItems();
    if (MapComboBox* window = to.Window()) {
        window->clear();
        for (const QByteArray& item : to.items)
            window->addItem(FromCp1252(item));
    }
}

void CopyListBoxItems(CLvListBox& to, const CLvListBox& from)
{
    to.items = from.ShownItems();
    to.ShowItems(to.items);
}

// The part of class T when both objects are of it: its table's copied rows,
// then what has to follow them.
template <class T>
void CopyPart(CLvObject& to, const CLvObject& from, PropertyTable<T> table,
              void (*finish)(T&, const T&) = nullptr)
{
    auto* target = dynamic_cast<T*>(&to);
    const auto* source = dynamic_cast<const T*>(&from);
    if (!target || !source)
        return;
    CopyProperties(table, *target, *source);
    if (finish)
        finish(*target, *source);
}

} // namespace

void CLvObject::CopyProperties(const CLvObject& source)
{
    if (&source == this)
        return;
    ::CopyProperties(ObjectPropertyTable(), *this, source);
    CopyPart(*this, source, RectPropertyTable());
    CopyPart(*this, source, TextPropertyTable(), FinishTextCopy);
    CopyPart(*this, source, ButtonPropertyTable());
    CopyPart(*this, source, ButtonStatePropertyTable());
    CopyPart(*this, source, RadioButtonPropertyTable());
    CopyPart(*this, source, ComboPropertyTable(), CopyComboItems);
    CopyPart(*this, source, ListBoxPropertyTable(), CopyListBoxItems);
    CopyPart(*this, source, ListCtrlPropertyTable());
    CopyPart(*this, source, EditCtrlPropertyTable());
    CopyPart(*this, source, DatePickerPropertyTable());
    CopyPart(*this, source, ImagePropertyTable());
    CopyPart(*this, source, TabPropertyTable());
    CopyPart(*this, source, MapPropertyTable());
}
