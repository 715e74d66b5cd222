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
#include "PropertyRun.h"
#include "RadioPropDlg.h"
#include "TabPropDlg.h"
#include "TreePropDlg.h"

bool EditRadioProperties(CLvRadioButton& radio, PropertyContext& context, int mode)
{
    CRadioPropDlg dialog(radio.radio != 0, context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(radio);
    dialog.caption = radio.caption;
    dialog.group = radio.group;
    dialog.leftText = radio.lefttext;
    if (!RunPropertyDialog(dialog, radio, context, Always, [&] { return WithoutMnemonics(dialog.caption); }))
        return false;
    CommonTo(radio, dialog.common);
    radio.caption = dialog.caption;
    radio.group = dialog.group;
    radio.lefttext = dialog.leftText;
    return true;
}

bool EditTreeProperties(CLvTreeCtrl& tree, PropertyContext& context, int)
{
    CTreePropDlg dialog(context.parent);
    dialog.common = CommonFrom(tree, false);
    dialog.autoExpand = tree.AutoExpand;
    dialog.keyboardNotify = tree.keyboardnotify;
    if (!RunPropertyDialog(dialog, tree, context, Always))
        return false;
    CommonTo(tree, dialog.common);
    tree.AutoExpand = dialog.autoExpand;
    tree.keyboardnotify = dialog.keyboardNotify;
    return true;
}

bool EditMapCtrlProperties(CLvMap& map, PropertyContext& context, int)
{
    CMapCtrlPropDlg dialog(context.parent);
    dialog.chooseOnServer = context.chooseOnServer;
    dialog.common = CommonFrom(map);
    dialog.autoLoad = map.autoload;
    dialog.mapName = map.mapname;
    if (!RunPropertyDialog(dialog, map, context))
        return false;
    CommonTo(map, dialog.common);
    map.autoload = dialog.autoLoad;
    map.mapname = dialog.mapName;
    return true;
}

bool EditBrowserProperties(CLvBrowser& browser, PropertyContext& context, int mode)
{
    CLvBrowserPropDlg dialog(context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(browser, false);
    dialog.url = browser.URLCaption;
    if (!RunPropertyDialog(dialog, browser, context))
        return false;
    CommonTo(browser, dialog.common);
    browser.URLCaption = dialog.url;
    return true;
}

bool EditDatePickerProperties(CLvDatePicker& picker, PropertyContext& context, int)
{
    CDatePickerPropDlg dialog(context.parent);
    dialog.common = CommonFrom(picker);
    dialog.style = picker.style;
    dialog.format = picker.format;
    dialog.startModified = picker.startmodified;
    if (!RunPropertyDialog(dialog, picker, context, Always))
        return false;
    CommonTo(picker, dialog.common);
    if (dialog.style >= 0)
        picker.style = dialog.style;
    picker.format = dialog.format;
    picker.startmodified = dialog.startModified;
    return true;
}

bool EditTabProperties(CLvTab& tab, PropertyContext& context, int mode)
{
    CTabPropDlg dialog(context.document, context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(tab);
    dialog.titles = tab.pages;
    if (!RunPropertyDialog(dialog, tab, context, Always))
        return false;
    const int oldId = tab.ID;
    CommonTo(tab, dialog.common);
    // members follow their page to its new place and the new ID; the
    // members of a deleted page leave the map
    std::vector<CLvObject*> orphans;
    for (const auto& object : context.document.Objects()) {
        int id = 0, page = 0;
        object->GetTabPosition(&id, &page);
        if (object.get() == &tab || id != oldId)
            continue;
        const int moved = page >= 0 && page < dialog.newPositions.size() ? dialog.newPositions[page] : -1;
        if (moved < 0)
            orphans.push_back(object.get());
        else
            object->SetTabPosition(tab.ID, moved);
    }
    for (CLvObject* orphan : orphans)
        context.document.RemoveObject(orphan);
    tab.pages = dialog.titles;
    return true;
}
