
/*
 * Runs the property dialogs for combo boxes, list boxes, list controls and XLists. The editors
 * share one path: fill a dialog on the stack from the object, run it through RunPropertyDialog,
 * and copy the values back only when that returns true. The constexpr tables pair dialog members
 * with object properties, so loading and storing go through the same list. Fonts, common settings
 * and list contents are copied separately, because they need more than a plain assignment.
 */
#include "ComboPropDlg.h"
#include "ListCtrlPropDlg.h"
#include "LvCombo.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvXListCtrl.h"
#include "ObjectEditors.h"
#include "DefaultFonts.h"
#include "MapObjectProperties.h"
#include "PropertyBinding.h"
#include "PropertyRun.h"
#include "XListCtrlPropDlg.h"

namespace {

// A valid named font index gives the object that font and its colour.
void ApplyNamedFont(CLvObject& object, int index, ColorRef& textColor)
{
    // An index outside the table, such as -1 for a custom font, keeps the font and colour the
    // object already has. The colour is a separate parameter because the object types name that
    // field differently (color or textcolor). SetFont is called in both cases.
    if (index >= 0 && index < int(theDefaultFonts.size())) {
        textColor = theDefaultFonts[index].GetColor();
        object.logFont = theDefaultFonts[index].GetLogFont();
    }
    object.SetFont(nullptr);
}

template <class Dialog> void LoadFont(Dialog& dialog, LogFont& font, ColorRef color, int index, bool arial)
{
    // The font choice points at the object's own LogFont, so whatever writes through it changes
    // the object before OK. Colour and index are the dialog's copies and reach the object only in
    // the store step. Both the font and the dialog must stay in place while the choice is used.
    dialog.textColor = color;
    dialog.fontIndex = index;
    dialog.fontChoice = {&font, &dialog.textColor, &dialog.fontIndex, arial};
}

using ComboField = PropertyBinding<CComboPropDlg, CLvCombo>;
// The item texts are not in this table, because they are read through ShownItems and written to
// two places.
constexpr ComboField kComboFields[] = {
    ComboField::Of<&CComboPropDlg::sendOption, ComboProperties::rows, "sendoption">(),
    ComboField::Of<&CComboPropDlg::dropListItems, ComboProperties::rows, "droplistitems">(),
};

using ListBoxField = PropertyBinding<CComboPropDlg, CLvListBox>;
constexpr ListBoxField kListBoxFields[] = {
    ListBoxField::Of<&CComboPropDlg::sendOption, ListBoxProperties::rows, "sendoption">(),
    ListBoxField::Of<&CComboPropDlg::multiSelect, ListBoxProperties::rows, "multiselect">(),
    ListBoxField::Of<&CComboPropDlg::checkList, ListBoxProperties::rows, "checklist">(),
};

// Sort, drag and selection settings shared by list controls and XLists.
using ListFlagField = PropertyBinding<ColumnListDlg, CLvListCtrl>;
// Bound to the two base classes, so one table serves both column dialogs and both kinds of list.
constexpr ListFlagField kListFlagFields[] = {
    ListFlagField::Of<&ColumnListDlg::sendOption, ListCtrlProperties::rows, "sendoption">(),
    ListFlagField::Of<&ColumnListDlg::sortHeader, ListCtrlProperties::rows, "sortheader">(),
    ListFlagField::Of<&ColumnListDlg::saveSort, ListCtrlProperties::rows, "savesort">(),
    ListFlagField::Of<&ColumnListDlg::sortOnLoad, ListCtrlProperties::rows, "sortOnLoad">(),
    ListFlagField::Of<&ColumnListDlg::dragHeader, ListCtrlProperties::rows, "dragheader">(),
    ListFlagField::Of<&ColumnListDlg::saveDrag, ListCtrlProperties::rows, "savedrag">(),
    ListFlagField::Of<&ColumnListDlg::multiSelect, ListCtrlProperties::rows, "multiselect">(),
    ListFlagField::Of<&ColumnListDlg::keyboardNotify, ListCtrlProperties::rows, "keyboardnotify">(),
};

using ListCtrlField = PropertyBinding<CListCtrlPropDlg, CLvListCtrl>;
constexpr ListCtrlField kListCtrlFields[] = {
    ListCtrlField::Of<&CListCtrlPropDlg::columns, ListCtrlProperties::rows, "columns">(),
    ListCtrlField::Of<&CListCtrlPropDlg::grid, ListCtrlProperties::rows, "grid">(),
    ListCtrlField::Of<&CListCtrlPropDlg::editable, ListCtrlProperties::rows, "editable">(),
    ListCtrlField::Of<&CListCtrlPropDlg::noHeader, ListCtrlProperties::rows, "noheader">(),
};

using XListField = PropertyBinding<CXListCtrlPropDlg, CLvXListCtrl>;
constexpr XListField kXListFields[] = {
    XListField::Of<&CXListCtrlPropDlg::columns, XListProperties::rows, "columns">(),
};

// The settings shared by list controls and XLists, and the font.
void LoadListFlags(ColumnListDlg& dialog, CLvListCtrl& list)
{
    dialog.common = CommonFrom(list);
    LoadFields(kListFlagFields, dialog, list);
    LoadFont(dialog, list.logFont, list.textcolor, list.defaultfont, false);
}

void StoreListFlags(const ColumnListDlg& dialog, CLvListCtrl& list)
{
    // The dialog's colour and index must be stored before ApplyNamedFont, which reads the index
    // and may replace the colour. With a valid index the named font's colour wins, and with -1 the
    // dialog's colour stays.
    CommonTo(list, dialog.common);
    StoreFields(kListFlagFields, list, dialog);
    list.textcolor = dialog.textColor;
    list.defaultfont = dialog.fontIndex;
    ApplyNamedFont(list, list.defaultfont, list.textcolor);
}

} // namespace

bool EditComboProperties(CLvCombo& combo, PropertyContext& context, int mode)
{
    CComboPropDlg dialog(CComboPropDlg::ComboBox, context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(combo);
    // The dialog starts from the items as shown. On OK the result goes both to the stored items
    // and to the window, which keeps the two alike.
    dialog.options = combo.ShownItems();
    LoadFields(kComboFields, dialog, combo);
    LoadFont(dialog, combo.logFont, combo.color, combo.defaultfont, true);
    if (!RunPropertyDialog(dialog, combo, context, Always))
        return false;
    CommonTo(combo, dialog.common);
    combo.items = dialog.options;
    combo.SetWindowItems(dialog.options);
    StoreFields(kComboFields, combo, dialog);
    // Set before ApplyNamedFont, which overwrites this colour when a named font is chosen.
    combo.color = dialog.textColor;
    combo.defaultfont = dialog.fontIndex;
    ApplyNamedFont(combo, combo.defaultfont, combo.color);
    return true;
}

bool EditListBoxProperties(CLvListBox& list, PropertyContext& context, int mode)
{
    // The same dialog class serves list boxes, and the kind passed here tells it which one it
    // edits.
    CComboPropDlg dialog(CComboPropDlg::ListBox, context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(list);
    dialog.options = list.ShownItems();
    LoadFields(kListBoxFields, dialog, list);
    LoadFont(dialog, list.logFont, list.color, list.defaultfont, true);
    if (!RunPropertyDialog(dialog, list, context, Always))
        return false;
    CommonTo(list, dialog.common);
    list.items = dialog.options;
    // The stored items and the displayed ones are separate, so both are given the new list.
    list.ShowItems(dialog.options);
    StoreFields(kListBoxFields, list, dialog);
    list.color = dialog.textColor;
    list.defaultfont = dialog.fontIndex;
    ApplyNamedFont(list, list.defaultfont, list.color);
    return true;
}

bool EditListCtrlProperties(CLvListCtrl& list, PropertyContext& context, int mode)
{
    CListCtrlPropDlg dialog(context.parent);
    ApplyFocusMode(dialog, mode);
    LoadListFlags(dialog, list);
    LoadFields(kListCtrlFields, dialog, list);
    if (!RunPropertyDialog(dialog, list, context, Always))
        return false;
    StoreListFlags(dialog, list);
    StoreFields(kListCtrlFields, list, dialog);
    // The titles and the title and width pairs repeat what columns holds, so they are rebuilt from
    // the same list. Clearing first prevents duplicates after a second edit. Columns "Name" 120
    // and "Date" 65 give two titles and the pairs (Name, 120) and (Date, 65).
    list.titleList.clear();
    list.legacyColumns.clear();
    for (const CColumnHeaders2& c : dialog.columns) {
        list.titleList << c.title;
        list.legacyColumns.append({c.title, c.pixels});
    }
    return true;
}

// The mode is accepted for the same signature as the other editors but has no effect here.
bool EditXListProperties(CLvXListCtrl& list, PropertyContext& context, int)
{
    CXListCtrlPropDlg dialog(context.parent);
    LoadListFlags(dialog, list);
    LoadFields(kXListFields, dialog, list);
    if (!RunPropertyDialog(dialog, list, context, Always))
        return false;
    StoreListFlags(dialog, list);
    StoreFields(kXListFields, list, dialog);
    // Rebuilt from the dialog's columns so that the titles match them in number and order.
    list.titleList.clear();
    for (const CNewXColumnHeaders& c : dialog.columns)
        list.titleList << c.title;
    return true;
}
