#include "LvText.h"
#include "ObjectEditors.h"
#include "PropertyRun.h"
#include "TextPropDlg.h"

bool EditTextProperties(CLvText& text, PropertyContext& context, int mode)
{
    CTextPropDlg dialog(context.parent);
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(text);
    const int print = text.printoption;
    dialog.border = text.weight != 0;
    dialog.borderColor = {text.color, text.bordercolor};
    dialog.thickness = text.taweight;
    dialog.printBorder = print >> 1 & 1;
    dialog.background = text.transparent ? 0 : 1;
    dialog.bgColor = {text.bgcolor, text.defaultbg};
    dialog.printBackground = print & 1;
    dialog.hasText = text.hastext;
    dialog.printText = print >> 2 & 1;
    dialog.useDefaultFont = text.defaultfont >= 0;
    dialog.fontIndex = text.defaultfont;
    dialog.horzAlign = text.horzalign;
    dialog.vertAlign = text.vertalign;
    // a working copy: the font dialog writes into it, and the object takes
    // it on OK
    LogFont font = text.logFont;
    dialog.logFont = &font;
    dialog.textColor = text.textcolor;
    dialog.text = text.text;
    dialog.changeColors = text.changecolormouse;
    dialog.showHelpText = text.helptextoption == 1;
    dialog.sendEvent = text.sendmoevent;
    dialog.moChangeText = text.mochangetext;
    dialog.moTextColor = {text.mouseOverColor, text.mouseovercolor};
    dialog.moChangeBg = text.changemobg;
    dialog.moBgColor = {text.mobgcolor, text.defmobg};
    dialog.moChangeBorder = text.changemobd;
    dialog.moBorderColor = {text.mobdcolor, text.defmobd};
    dialog.hoverTab = text.sendhovertabs;
    dialog.leftClick = text.clickoption & 1;
    dialog.rightClick = text.clickoption >> 1 & 1;
    const bool confirmed = RunPropertyDialog(
        dialog, text, context, [&] { return dialog.leftClick || dialog.rightClick; },
        [&] { return dialog.text; });
    if (!confirmed)
        return false;
    text.logFont = font;
    CommonTo(text, dialog.common);
    text.taweight = dialog.thickness;
    text.weight = dialog.border ? dialog.thickness : 0;
    text.color = dialog.borderColor.color;
    text.bordercolor = dialog.borderColor.index;
    text.transparent = dialog.background ? 0 : 1;
    text.bgcolor = dialog.bgColor.color;
    text.defaultbg = dialog.bgColor.index;
    text.printoption = dialog.printBackground | dialog.printBorder << 1 | dialog.printText << 2;
    text.hastext = dialog.hasText;
    text.defaultfont = dialog.useDefaultFont ? dialog.fontIndex : -1;
    text.horzalign = dialog.horzAlign;
    text.vertalign = dialog.vertAlign;
    text.textcolor = dialog.textColor;
    text.text = dialog.text;
    text.changecolormouse = dialog.changeColors;
    text.sendmoevent = dialog.sendEvent;
    text.helptextoption = dialog.sendEvent ? 3 : dialog.showHelpText ? 1 : 2;
    text.mochangetext = dialog.moChangeText;
    text.mouseOverColor = dialog.moTextColor.color;
    text.mouseovercolor = dialog.moTextColor.index;
    text.changemobg = dialog.moChangeBg;
    text.mobgcolor = dialog.moBgColor.color;
    text.defmobg = dialog.moBgColor.index;
    text.changemobd = dialog.moChangeBorder;
    text.mobdcolor = dialog.moBorderColor.color;
    text.defmobd = dialog.moBorderColor.index;
    text.sendhovertabs = dialog.hoverTab;
    text.SetClickOption(dialog.leftClick | dialog.rightClick << 1);
    return true;
}
