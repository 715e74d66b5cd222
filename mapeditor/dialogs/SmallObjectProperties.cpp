/*
 * Runs the property dialogs of radio buttons and check boxes, trees, map controls, browsers, date
 * pickers and tab controls. The functions share one path: fill the dialog from the object, run it,
 * and on OK store the common block and the bound fields. A Cancel returns false before these
 * stores. Tab controls need more, because other objects refer to them by ID and page number, so a
 * change of either is carried over to those members.
 */
#include "BrowserPropDlg.h"
#include "DatePickerPropDlg.h"
#include "EditDocument.h"
#include "LvBrowser.h"
#include "LvDatePicker.h"
#include "LvMap.h"
#include "LvRadioButton.h"
#include "LvTab.h"
#include "LvTreeCtrl.h"
#include "CaptionText.h"
#include "MapCtrlPropDlg.h"
#include "ObjectEditors.h"
#include "MapObjectProperties.h"
#include "PropertyBinding.h"
#include "PropertyRun.h"
#include "RadioPropDlg.h"
#include "TabPropDlg.h"
#include "TreePropDlg.h"

namespace {

using RadioField = PropertyBinding<CRadioPropDlg, CLvRadioButton>;
// Both flags are listed although the dialog shows one of them, depending on the kind of button.
constexpr RadioField kRadioFields[] = {
    RadioField::Of<&CRadioPropDlg::caption, RadioButtonProperties::rows, "caption">(),
    RadioField::Of<&CRadioPropDlg::group, ObjectProperties::rows, "group">(),
    RadioField::Of<&CRadioPropDlg::leftText, RadioButtonProperties::rows, "lefttext">(),
};

using TreeField = PropertyBinding<CTreePropDlg, CLvTreeCtrl>;
constexpr TreeField kTreeFields[] = {
    TreeField::Of<&CTreePropDlg::autoExpand, TreeCtrlProperties::rows, "AutoExpand">(),
    TreeField::Of<&CTreePropDlg::keyboardNotify, TreeCtrlProperties::rows, "keyboardnotify">(),
};

using MapCtrlField = PropertyBinding<CMapCtrlPropDlg, CLvMap>;
constexpr MapCtrlField kMapCtrlFields[] = {
    MapCtrlField::Of<&CMapCtrlPropDlg::autoLoad, MapProperties::rows, "autoload">(),
    MapCtrlField::Of<&CMapCtrlPropDlg::mapName, MapProperties::rows, "mapname">(),
};

using BrowserField = PropertyBinding<CLvBrowserPropDlg, CLvBrowser>;
constexpr BrowserField kBrowserFields[] = {
    BrowserField::Of<&CLvBrowserPropDlg::url, BrowserProperties::rows, "URLCaption">(),
};

// The style is stored only when one is chosen.
using DatePickerField = PropertyBinding<CDatePickerPropDlg, CLvDatePicker>;
constexpr DatePickerField kDatePickerFields[] = {
    DatePickerField::Of<&CDatePickerPropDlg::format, DatePickerProperties::rows, "format">(),
    DatePickerField::Of<&CDatePickerPropDlg::startModified, DatePickerProperties::rows, "startmodified">(),
};

using TabField = PropertyBinding<CTabPropDlg, CLvTab>;
// Just the titles travel through the table; the page moves that go with them are applied in
// EditTabProperties.
constexpr TabField kTabFields[] = {
    TabField::Of<&CTabPropDlg::titles, TabProperties::rows, "pages">(),
};

} // namespace

bool EditRadioProperties(CLvRadioButton& radio, PropertyContext& context, int mode)
{
    // The kind is fixed when the dialog is built, so it is read from the object before any field
    // is loaded.
    CRadioPropDlg dialog(radio.radio != 0, context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(radio);
    LoadFields(kRadioFields, dialog, radio);
    // A caption satisfies the help-text rule. The lambda reads the dialog when called, so it sees
    // the caption as confirmed and not as loaded.
    if (!RunPropertyDialog(dialog, radio, context, Always, [&] { return WithoutMnemonics(dialog.caption); }))
        return false;
    CommonTo(radio, dialog.common);
    StoreFields(kRadioFields, radio, dialog);
    return true;
}

bool EditTreeProperties(CLvTreeCtrl& tree, PropertyContext& context, int)
{
    CTreePropDlg dialog(context.parent);
    // The edges are taken as they are, so an inverted rectangle is not turned round by opening the
    // dialog.
    dialog.common = CommonFrom(tree, false);
    LoadFields(kTreeFields, dialog, tree);
    // No fallback text is given, so OK needs a help text or a description on the tree itself.
    if (!RunPropertyDialog(dialog, tree, context, Always))
        return false;
    CommonTo(tree, dialog.common);
    StoreFields(kTreeFields, tree, dialog);
    return true;
}

bool EditMapCtrlProperties(CLvMap& map, PropertyContext& context, int)
{
    CMapCtrlPropDlg dialog(context.parent);
    // The server chooser comes from the context and must be in place before the dialog runs.
    dialog.chooseOnServer = context.chooseOnServer;
    dialog.common = CommonFrom(map);
    LoadFields(kMapCtrlFields, dialog, map);
    // Without a needsText rule the first OK is final.
    if (!RunPropertyDialog(dialog, map, context))
        return false;
    CommonTo(map, dialog.common);
    StoreFields(kMapCtrlFields, map, dialog);
    return true;
}

bool EditBrowserProperties(CLvBrowser& browser, PropertyContext& context, int mode)
{
    CLvBrowserPropDlg dialog(context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(browser, false);
    LoadFields(kBrowserFields, dialog, browser);
    if (!RunPropertyDialog(dialog, browser, context))
        return false;
    CommonTo(browser, dialog.common);
    StoreFields(kBrowserFields, browser, dialog);
    return true;
}

bool EditDatePickerProperties(CLvDatePicker& picker, PropertyContext& context, int)
{
    CDatePickerPropDlg dialog(context.parent);
    dialog.common = CommonFrom(picker);
    // Copied by hand, outside the binding table, because storing it depends on a condition.
    dialog.style = picker.style;
    LoadFields(kDatePickerFields, dialog, picker);
    if (!RunPropertyDialog(dialog, picker, context, Always))
        return false;
    CommonTo(picker, dialog.common);
    // A negative style means no choice was made, and the picker keeps the one it has.
    if (dialog.style >= 0)
        picker.style = dialog.style;
    StoreFields(kDatePickerFields, picker, dialog);
    return true;
}

bool EditTabProperties(CLvTab& tab, PropertyContext& context, int mode)
{
    CTabPropDlg dialog(context.document, context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(tab);
    LoadFields(kTabFields, dialog, tab);
    if (!RunPropertyDialog(dialog, tab, context, Always))
        return false;
    // CommonTo replaces the ID, but the members still name the old one, so it has to be saved
    // first.
    const int oldId = tab.ID;
    CommonTo(tab, dialog.common);
    // members follow their page to its new place and the new ID; the
    // members of a deleted page leave the map
    std::vector<CLvObject*> orphans;
    // With three pages of which the first was deleted, newPositions is {-1, 0, 1}: members of page
    // 2 move to page 1, and those of page 0 are collected for removal.
    for (const auto& object : context.document.Objects()) {
        int id = 0, page = 0;
        object->GetTabPosition(&id, &page);
        // The tab control itself is skipped, so it can neither be moved nor removed as its own
        // member.
        if (object.get() == &tab || id != oldId)
            continue;
        // A page number outside the opening range is treated like a deleted page.
        const int moved = page >= 0 && page < dialog.newPositions.size() ? dialog.newPositions[page] : -1;
        if (moved < 0)
            orphans.push_back(object.get());
        else
            object->SetTabPosition(tab.ID, moved);
    }
    // Removal waits until the loop is done, so the document's list is not changed while it is
    // being walked.
    for (CLvObject* orphan : orphans)
        context.document.RemoveObject(orphan);
    StoreFields(kTabFields, tab, dialog);
    return true;
}
