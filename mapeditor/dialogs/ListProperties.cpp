
#include "ComboPropDlg.h"
#include "ListCtrlPropDlg.h"
#include "LvCombo.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvXListCtrl.h"
#include "ObjectEditors.h"
#include "DefaultFonts.h"
#include "PropertyRun.h"
#include "XListCtrlPropDlg.h"

namespace {

// A valid named font index gives the object that font and its colour.
void ApplyNamedFont(CLvObject& object, int index, ColorRef& textColor)
{
    if (index >= 0 && index < int(theDefaultFonts.size())) {
        textColor = theDefaultFonts[index].GetColor();
        object.logFont = theDefaultFonts[index].GetLogFont();
    }
    object.SetFont(nullptr);
}

template <class Dialog> void LoadFont(Dialog& dialog, LogFont& font, ColorRef color, int index, bool arial)
{
    dialog.textColor = color;
    dialog.fontIndex = index;
    dialog.fontChoice = {&font, &dialog.textColor, &dialog.fontIndex, arial};
}

// Sort, drag, selection and font settings shared by list controls and XLists.
void LoadListFlags(ColumnListDlg& dialog, CLvListCtrl& list)
{
    dialog.common = CommonFrom(list);
    dialog.sendOption = list.sendoption;
    dialog.sortHeader = list.sortheader;
    dialog.saveSort = list.savesort;
    dialog.sortOnLoad = list.sortOnLoad;
    dialog.dragHeader = list.dragheader;
    dialog.saveDrag = list.savedrag;
    dialog.multiSelect = list.multiselect;
    dialog.keyboardNotify = list.keyboardnotify;
    LoadFont(dialog, list.logFont, list.textcolor, list.defaultfont, false);
}

void StoreListFlags(const ColumnListDlg& dialog, CLvListCtrl& list)
{
    CommonTo(list, dialog.common);
    list.sendoption = dialog.sendOption;
    list.sortheader = dialog.sortHeader;
    list.savesort = dialog.saveSort;
    list.sortOnLoad = dialog.sortOnLoad;
    list.dragheader = dialog.dragHeader;
    list.savedrag = dialog.saveDrag;
    list.multiselect = dialog.multiSelect;
    list.keyboardnotify = dialog.keyboardNotify;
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
    dialog.options = combo.ShownItems();
    dialog.sendOption = combo.sendoption;
    dialog.dropListItems = combo.droplistitems;
    LoadFont(dialog, combo.logFont, combo.color, combo.defaultfont, true);
    if (!RunPropertyDialog(dialog, combo, context, Always))
        return false;
    CommonTo(combo, dialog.common);
    combo.items = dialog.options;
    combo.SetWindowItems(dialog.options);
    combo.sendoption = dialog.sendOption;
    combo.droplistitems = dialog.dropListItems;
    combo.color = dialog.textColor;
    combo.defaultfont = dialog.fontIndex;
    ApplyNamedFont(combo, combo.defaultfont, combo.color);
    return true;
}

bool EditListBoxProperties(CLvListBox& list, PropertyContext& context, int mode)
{
    CComboPropDlg dialog(CComboPropDlg::ListBox, context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(list);
    dialog.options = list.ShownItems();
    dialog.sendOption = list.sendoption;
    dialog.multiSelect = list.multiselect;
    dialog.checkList = list.checklist;
    LoadFont(dialog, list.logFont, list.color, list.defaultfont, true);
    if (!RunPropertyDialog(dialog, list, context, Always))
        return false;
    CommonTo(list, dialog.common);
    list.items = dialog.options;
    list.ShowItems(dialog.options);
    list.sendoption = dialog.sendOption;
    list.multiselect = dialog.multiSelect;
    list.checklist = dialog.checkList;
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
    dialog.columns = list.columns;
    dialog.grid = list.grid;
    dialog.editable = list.editable;
    dialog.noHeader = list.noheader;
    if (!RunPropertyDialog(dialog, list, context, Always))
        return false;
    StoreListFlags(dialog, list);
    list.columns = dialog.columns;
    list.titleList.clear();
    list.legacyColumns.clear();
    for (const CColumnHeaders2& c : dialog.columns) {
        list.titleList << c.title;
        list.legacyColumns.append({c.title, c.pixels});
    }
    list.grid = dialog.grid;
    list.editable = dialog.editable;
    list.noheader = dialog.noHeader;
    return true;
}

bool EditXListProperties(CLvXListCtrl& list, PropertyContext& context, int)
{
    CXListCtrlPropDlg dialog(context.parent);
    LoadListFlags(dialog, list);
    dialog.columns = list.xcolumns;
    if (!RunPropertyDialog(dialog, list, context, Always))
        return false;
    StoreListFlags(dialog, list);
    list.xcolumns = dialog.columns;
    list.titleList.clear();
    for (const CNewXColumnHeaders& c : dialog.columns)
        list.titleList << c.title;
    return true;
}
