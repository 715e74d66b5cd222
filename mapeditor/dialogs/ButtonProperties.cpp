#include "ButtonPropDlg.h"
#include "DesignImages.h"
#include "EditDocument.h"
#include "LvButton.h"
#include "ObjectEditors.h"
#include "PropertyBinding.h"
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

using ButtonField = PropertyBinding<CButtonPropDlg, CLvButton>;
constexpr ButtonField kButtonFields[] = {
    ButtonField::Of<&CButtonPropDlg::caption, &CLvButton::caption>(),
    ButtonField::Of<&CButtonPropDlg::bitmapButton, &CLvButton::look, &ButtonLook::bitmapbutton>(),
    ButtonField::Of<&CButtonPropDlg::source, &CLvButton::resolutuionopt>(),
    ButtonField::Of<&CButtonPropDlg::upRaised, &CLvButton::look, &ButtonLook::upraised>(),
    ButtonField::Of<&CButtonPropDlg::transparentButton, &CLvButton::look, &ButtonLook::transparentbt>(),
    ButtonField::Of<&CButtonPropDlg::useHighRes, &CLvButton::usehighres>(),
    ButtonField::Of<&CButtonPropDlg::sendMouseOver, &CLvButton::sendmouseover>(),
    ButtonField::Of<&CButtonPropDlg::hoverTab, &CLvButton::sendhovertabs>(),
    ButtonField::Of<&CButtonPropDlg::transparent, &CLvButton::look, &ButtonLook::transparent>(),
    ButtonField::Of<&CButtonPropDlg::transColor, &CLvButton::look, &ButtonLook::transcolor>(),
    ButtonField::Of<&CButtonPropDlg::fill, &CLvButton::look, &ButtonLook::filltransparency>(),
    ButtonField::Of<&CButtonPropDlg::fillColor, &CLvButton::look, &ButtonLook::fillcolor>(),
    ButtonField::Of<&CButtonPropDlg::originalRes, &CLvButton::originalres>(),
    ButtonField::Of<&CButtonPropDlg::scaleLarger, &CLvButton::scalelarger>(),
    ButtonField::Of<&CButtonPropDlg::scaleSmaller, &CLvButton::scalesmaller>(),
    ButtonField::Of<&CButtonPropDlg::stateEffect, &CLvButton::look, &ButtonLook::drawborders>(),
};

} // namespace

bool EditButtonProperties(CLvButton& button, PropertyContext& context, int mode)
{
    CButtonPropDlg dialog(context.parent, context.fetchImage);
    dialog.chooseOnServer = context.chooseOnServer;
    ApplyFocusMode(dialog, mode);
    dialog.common = CommonFrom(button);
    LoadFields(kButtonFields, dialog, button);
    dialog.color = button.color;
    dialog.defaultButton = button.look.defaultbutton;
    dialog.print = button.printoption == 1 ? 1 : 0;
    // stored back in the form the high-resolution choice gives them
    dialog.fileName = button.imageFiles;
    // a button's description falls back to its caption without mnemonics
    if (!RunPropertyDialog(dialog, button, context, Always, [&] { return WithoutMnemonics(dialog.caption); }))
        return false;
    CommonTo(button, dialog.common);
    StoreFields(kButtonFields, button, dialog);
    for (size_t i = 0; i < kStateCount; ++i)
        button.imageFiles[i] = StoredImageName(dialog.fileName[i], dialog.useHighRes);
    button.helptextoption = dialog.sendMouseOver ? 3 : 2;
    if (dialog.defaultButton)
        MakeDefaultButton(context.document, button);
    else
        button.SetDefault(0);
    button.SetColors(dialog.color, 0, 0, 1);
    button.printoption = dialog.print;
    return true;
}
