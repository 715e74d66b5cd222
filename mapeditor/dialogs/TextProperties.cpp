/*
 * Copies a text object's properties into a CTextPropDlg, runs the dialog and, if it is confirmed,
 * copies them back. Properties that pass through unchanged are handled by the kTextFields table in
 * both directions. The others are converted by hand, because the object packs flags into bits or
 * uses special values where the dialog has separate fields. A cancelled dialog returns false
 * before any of the copying back.
 */
#include "LvText.h"
#include "ObjectEditors.h"
#include "PropertyRun.h"
#include "MapObjectProperties.h"
#include "PropertyBinding.h"
#include "TextPropDlg.h"

namespace {

using TextField = PropertyBinding<CTextPropDlg, CLvText>;
// One entry serves both LoadFields and StoreFields, so a property that needs no conversion is
// added here alone. The row of mochangetext comes from ObjectProperties, the others from
// TextProperties.
constexpr TextField kTextFields[] = {
    TextField::Of<&CTextPropDlg::thickness, TextProperties::rows, "taweight">(),
    TextField::Of<&CTextPropDlg::hasText, TextProperties::rows, "hastext">(),
    TextField::Of<&CTextPropDlg::horzAlign, TextProperties::rows, "horzalign">(),
    TextField::Of<&CTextPropDlg::vertAlign, TextProperties::rows, "vertalign">(),
    TextField::Of<&CTextPropDlg::textColor, TextProperties::rows, "textcolor">(),
    TextField::Of<&CTextPropDlg::text, TextProperties::rows, "text">(),
    TextField::Of<&CTextPropDlg::changeColors, TextProperties::rows, "changecolormouse">(),
    TextField::Of<&CTextPropDlg::sendEvent, TextProperties::rows, "sendmoevent">(),
    TextField::Of<&CTextPropDlg::moChangeText, ObjectProperties::rows, "mochangetext">(),
    TextField::Of<&CTextPropDlg::moChangeBg, TextProperties::rows, "changemobg">(),
    TextField::Of<&CTextPropDlg::moChangeBorder, TextProperties::rows, "changemobd">(),
    TextField::Of<&CTextPropDlg::hoverTab, TextProperties::rows, "sendhovertabs">(),
};

} // namespace

bool EditTextProperties(CLvText& text, PropertyContext& context, int mode)
{
    CTextPropDlg dialog(context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(text);
    LoadFields(kTextFields, dialog, text);
    // Bit 0 prints the background, bit 1 the border and bit 2 the text: 5 (binary 101) prints
    // background and text but no border.
    const int print = text.printoption;
    dialog.border = text.weight != 0;
    dialog.borderColor = {text.color, text.bordercolor};
    dialog.printBorder = print >> 1 & 1;
    dialog.background = text.transparent ? 0 : 1;
    dialog.bgColor = {text.bgcolor, text.defaultbg};
    dialog.printBackground = print & 1;
    dialog.printText = print >> 2 & 1;
    dialog.useDefaultFont = text.defaultfont >= 0;
    dialog.fontIndex = text.defaultfont;
    // a working copy: the font dialog writes into it, and the object takes
    // it on OK
    LogFont font = text.logFont;
    dialog.logFont = &font;
    dialog.showHelpText = text.helptextoption == 1;
    // These two members differ only in case: mouseOverColor holds the colour and mouseovercolor
    // its index.
    dialog.moTextColor = {text.mouseOverColor, text.mouseovercolor};
    dialog.moBgColor = {text.mobgcolor, text.defmobg};
    dialog.moBorderColor = {text.mobdcolor, text.defmobd};
    dialog.leftClick = text.clickoption & 1;
    dialog.rightClick = text.clickoption >> 1 & 1;
    // The lambdas capture by reference, so they see the dialog's fields as they are when called,
    // not as they were loaded.
    const bool confirmed = RunPropertyDialog(
        dialog, text, context, [&] { return dialog.leftClick || dialog.rightClick; },
        [&] { return dialog.text; });
    if (!confirmed)
        return false;
    text.logFont = font;
    CommonTo(text, dialog.common);
    StoreFields(kTextFields, text, dialog);
    // Must follow StoreFields, so that the Border box has the last word: unticked stores 0, which
    // the loading code above reads as no border.
    text.weight = dialog.border ? dialog.thickness : 0;
    text.color = dialog.borderColor.color;
    text.bordercolor = dialog.borderColor.index;
    text.transparent = dialog.background ? 0 : 1;
    text.bgcolor = dialog.bgColor.color;
    text.defaultbg = dialog.bgColor.index;
    // The packing relies on each flag being 0 or 1; a larger value would spill into a neighbouring
    // bit.
    text.printoption = dialog.printBackground | dialog.printBorder << 1 | dialog.printText << 2;
    text.defaultfont = dialog.useDefaultFont ? dialog.fontIndex : -1;
    // 3 sends the event, 1 shows the help text and 2 does neither. Sending the event wins if both
    // flags are set.
    text.helptextoption = dialog.sendEvent ? 3 : dialog.showHelpText ? 1 : 2;
    text.mouseOverColor = dialog.moTextColor.color;
    text.mouseovercolor = dialog.moTextColor.index;
    text.mobgcolor = dialog.moBgColor.color;
    text.defmobg = dialog.moBgColor.index;
    text.mobdcolor = dialog.moBorderColor.color;
    text.defmobd = dialog.moBorderColor.index;
    // Bit 0 is the left button and bit 1 the right, so 3 stands for both.
    text.SetClickOption(dialog.leftClick | dialog.rightClick << 1);
    return true;
}
