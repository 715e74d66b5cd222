/*
 * Finds the dialog that fits an object's class and runs it, on request with a check that a new ID
 * is free. EditorOf tests the object's type case by case and returns a callable bound to the
 * object, which EditObjectProperties calls at once. EditPropertiesCheckId wraps that edit in a
 * loop that compares the ID with those of the document's other objects and reopens the dialog
 * until the ID is free or the user cancels.
 */
#include "ObjectProperties.h"

#include <cstring>

#include "EditDocument.h"
#include "LvBrowser.h"
#include "LvButton.h"
#include "LvCombo.h"
#include "LvDatePicker.h"
#include "LvEditCtrl.h"
#include "LvImage.h"
#include "LvLine.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvMap.h"
#include "LvRadioButton.h"
#include "LvTab.h"
#include "LvText.h"
#include "LvTreeCtrl.h"
#include "LvXListCtrl.h"
#include "MessageBox.h"
#include "ObjectEditors.h"

namespace {

// The cast alone would also accept classes derived from T, so the object's own class name has to
// match className first; otherwise the result is null.
template <class T> T* Exactly(CLvObject& object, const char* className)
{
    return std::strcmp(object.GetClassName(), className) == 0 ? dynamic_cast<T*>(&object) : nullptr;
}

// The edit of the object's own class; the most derived class first.
std::function<bool(PropertyContext&, int)> EditorOf(CLvObject& object)
{
    using Editor = std::function<bool(PropertyContext&, int)>;
    // The editor keeps a plain pointer to the object, so it is usable only as long as the object
    // lives.
    auto bind = [](auto* typed, auto edit) -> Editor {
        return [typed, edit](PropertyContext& c, int mode) { return edit(*typed, c, mode); };
    };
    if (auto* o = dynamic_cast<CLvText*>(&object))
        return bind(o, EditTextProperties);
    if (auto* o = dynamic_cast<CLvButton*>(&object))
        return bind(o, EditButtonProperties);
    if (auto* o = dynamic_cast<CLvImage*>(&object))
        return bind(o, EditImageProperties);
    if (auto* o = dynamic_cast<CLvEditCtrl*>(&object))
        return bind(o, EditEditProperties);
    if (auto* o = dynamic_cast<CLvCombo*>(&object))
        return bind(o, EditComboProperties);
    if (auto* o = dynamic_cast<CLvListBox*>(&object))
        return bind(o, EditListBoxProperties);
    // An object that is both kinds of list must stop here, so this test stays ahead of the one for
    // CLvListCtrl.
    if (auto* o = dynamic_cast<CLvXListCtrl*>(&object))
        return bind(o, EditXListProperties);
    if (auto* o = dynamic_cast<CLvListCtrl*>(&object))
        return bind(o, EditListCtrlProperties);
    if (auto* o = dynamic_cast<CLvDatePicker*>(&object))
        return bind(o, EditDatePickerProperties);
    if (auto* o = dynamic_cast<CLvRadioButton*>(&object))
        return bind(o, EditRadioProperties);
    if (auto* o = dynamic_cast<CLvTab*>(&object))
        return bind(o, EditTabProperties);
    if (auto* o = dynamic_cast<CLvTreeCtrl*>(&object))
        return bind(o, EditTreeProperties);
    if (auto* o = dynamic_cast<CLvMap*>(&object))
        return bind(o, EditMapCtrlProperties);
    if (auto* o = dynamic_cast<CLvBrowser*>(&object))
        return bind(o, EditBrowserProperties);
    if (auto* o = dynamic_cast<CLvLine*>(&object))
        return bind(o, EditLineProperties);
    if (auto* o = Exactly<CLvRect>(object, "CLvRect"))
        return bind(o, EditRectProperties);
    // The empty function makes EditObjectProperties report false without opening anything.
    return {};
}

// Another object of the map has the ID (IDs outside 1 to 9999 never clash).
bool IdTakenByOther(const EditDocument& document, const CLvObject& object)
{
    if (object.ID < 1 || object.ID > 9999)
        return false;
    for (const auto& other : document.Objects())
        if (other.get() != &object && other->ID == object.ID)
            return true;
    return false;
}

} // namespace

bool EditObjectProperties(CLvObject& object, PropertyContext& context, int mode)
{
    const auto editor = EditorOf(object);
    return editor && editor(context, mode);
}

bool EditPropertiesCheckId(CLvObject& object, PropertyContext& context, int mode)
{
    const int before = object.ID;
    bool result = EditObjectProperties(object, context, mode);
    // An unchanged ID passes even if another object has it. With 5 before and a taken 7 confirmed,
    // the dialog reopens: a free 8 ends the loop, while Cancel puts 5 back and still returns the
    // first edit's true, as its other changes stay.
    while (object.ID != before && IdTakenByOther(context.document, object)) {
        MessageBox::show(QStringLiteral("ID in use"), MessageBox::Ok, MessageBox::Warning, context.parent);
        if (!EditObjectProperties(object, context, 1)) {
            object.ID = before;
            break;
        }
        result = true;
    }
    return result;
}
