#include "ButtonPropDlg.h"
#include "DesignImages.h"
#include "EditDocument.h"
#include "LvButton.h"
#include "ObjectEditors.h"
#include "PropertyRun.h"
#include "CaptionText.h"

namespace {

// One default button per map: marking this one clears the others.
void MakeDefaultButton(EditDocument& document, CLvButton& button)
{
    for (const auto& object : document.Objects())
        if (auto* other = dynamic_cast<CLvButton*>(object.get()); other && other != &button)
            other->SetDefault(0);
    button.SetDefault(1);
}

} // namespace

bool EditButtonProperties(CLvButton& button, PropertyContext& context, int mode)
{
    CButtonPropDlg dialog(context.parent, context.fetchImage);
    dialog.chooseOnServer = context.chooseOnServer;
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(button);
    ButtonLook& look = button.look;
    dialog.caption = button.caption;
    dialog.color = button.color;
    dialog.bitmapButton = look.bitmapbutton;
    dialog.source = button.resolutuionopt;
    dialog.upRaised = look.upraised;
    dialog.transparentButton = look.transparentbt;
    dialog.defaultButton = look.defaultbutton;
    dialog.print = button.printoption == 1 ? 1 : 0;
    dialog.useHighRes = button.usehighres;
    dialog.sendMouseOver = button.sendmouseover;
    dialog.hoverTab = button.sendhovertabs;
    for (size_t i = 0; i < kStateCount; ++i) {
        dialog.fileName[i] = button.imageFiles[i];
        dialog.transparent[i] = look.transparent[i];
        dialog.transColor[i] = look.transcolor[i];
        dialog.fill[i] = look.filltransparency[i];
        dialog.fillColor[i] = look.fillcolor[i];
        dialog.originalRes[i] = button.originalres[i];
        dialog.scaleLarger[i] = button.scalelarger[i];
        dialog.scaleSmaller[i] = button.scalesmaller[i];
        dialog.stateEffect[i] = look.drawborders[i];
    }
    // a button's description falls back to its caption without mnemonics
    if (!RunPropertyDialog(dialog, button, context, Always, [&] { return WithoutMnemonics(dialog.caption); }))
        return false;
    CommonTo(button, dialog.common);
    button.caption = dialog.caption;
    for (size_t i = 0; i < kStateCount; ++i) {
        button.imageFiles[i] = StoredImageName(dialog.fileName[i], dialog.useHighRes);
        button.originalres[i] = dialog.originalRes[i];
        button.scalelarger[i] = dialog.scaleLarger[i];
        button.scalesmaller[i] = dialog.scaleSmaller[i];
        look.drawborders[i] = dialog.stateEffect[i];
        look.transparent[i] = dialog.transparent[i];
        look.transcolor[i] = dialog.transColor[i];
        look.filltransparency[i] = dialog.fill[i];
        look.fillcolor[i] = dialog.fillColor[i];
    }
    look.transparentbt = dialog.transparentButton;
    button.resolutuionopt = dialog.source;
    button.sendmouseover = dialog.sendMouseOver;
    button.usehighres = dialog.useHighRes;
    button.sendhovertabs = dialog.hoverTab;
    button.helptextoption = dialog.sendMouseOver ? 3 : 2;
    look.upraised = dialog.upRaised;
    look.bitmapbutton = dialog.bitmapButton;
    if (dialog.defaultButton)
        MakeDefaultButton(context.document, button);
    else
        button.SetDefault(0);
    button.SetColors(dialog.color, 0, 0, 1);
    button.printoption = dialog.print;
    return true;
}
