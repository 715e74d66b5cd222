/*
 * Runs the properties dialog for one button: copies the button's settings into the dialog, shows
 * it, and copies them back once it was accepted. Fields that need no conversion go both ways
 * through the kButtonFields table; the colour, default flag, print option and image names are
 * moved by hand. Turning on the default flag also reaches the map's other buttons.
 */
#include "ButtonPropDlg.h"
#include "DesignImages.h"
#include "EditDocument.h"
#include "LvButton.h"
#include "ObjectEditors.h"
#include "MapObjectProperties.h"
#include "PropertyBinding.h"
#include "PropertyRun.h"
#include "CaptionText.h"

namespace {

// One default button per map: marking this one clears the others.
void MakeDefaultButton(EditDocument& document, CLvButton& button)
{
    // Every other button is cleared, without looking for the one that was set, so a map with
    // several defaults ends with one.
    for (const auto& object : document.Objects())
        if (auto* other = dynamic_cast<CLvButton*>(object.get()); other && other != &button)
            other->SetDefault(0);
    button.SetDefault(1);
}

using ButtonField = PropertyBinding<CButtonPropDlg, CLvButton>;
// LoadFields and StoreFields share this table, so a field added here is both loaded and saved. The
// ButtonStateProperties rows bind a whole array, one value per state.
constexpr ButtonField kButtonFields[] = {
    ButtonField::Of<&CButtonPropDlg::caption, ButtonProperties::rows, "caption">(),
    ButtonField::Of<&CButtonPropDlg::bitmapButton, ButtonProperties::rows, "bitmapbutton">(),
    ButtonField::Of<&CButtonPropDlg::source, ButtonProperties::rows, "savedres">(),
    ButtonField::Of<&CButtonPropDlg::upRaised, ButtonProperties::rows, "upraised">(),
    ButtonField::Of<&CButtonPropDlg::transparentButton, ButtonProperties::rows, "transparentbt">(),
    ButtonField::Of<&CButtonPropDlg::useHighRes, ButtonProperties::rows, "usehighres">(),
    ButtonField::Of<&CButtonPropDlg::sendMouseOver, ButtonProperties::rows, "sendmouseover">(),
    ButtonField::Of<&CButtonPropDlg::hoverTab, ButtonProperties::rows, "sendhovertab">(),
    ButtonField::Of<&CButtonPropDlg::transparent, ButtonStateProperties::rows, "transparent">(),
    ButtonField::Of<&CButtonPropDlg::transColor, ButtonStateProperties::rows, "transcolor">(),
    ButtonField::Of<&CButtonPropDlg::fill, ButtonStateProperties::rows, "filltransparency">(),
    ButtonField::Of<&CButtonPropDlg::fillColor, ButtonStateProperties::rows, "fillcolor">(),
    ButtonField::Of<&CButtonPropDlg::originalRes, ButtonStateProperties::rows, "originalres">(),
    ButtonField::Of<&CButtonPropDlg::scaleLarger, ButtonStateProperties::rows, "scalelarger">(),
    ButtonField::Of<&CButtonPropDlg::scaleSmaller, ButtonStateProperties::rows, "scalesmaller">(),
    ButtonField::Of<&CButtonPropDlg::stateEffect, ButtonStateProperties::rows, "bordertransparency">(),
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
    // Only 1 ticks the box; any other value shows unticked and is stored as 0 if the box stays so.
    dialog.print = button.printoption == 1 ? 1 : 0;
    // stored back in the form the high-resolution choice gives them
    dialog.fileName = button.imageFiles;
    // a button's description falls back to its caption without mnemonics
    if (!RunPropertyDialog(dialog, button, context, Always, [&] { return WithoutMnemonics(dialog.caption); }))
        return false;
    // A dialog that was not accepted has returned above, before any of these writes to the button.
    CommonTo(button, dialog.common);
    StoreFields(kButtonFields, button, dialog);
    for (size_t i = 0; i < kStateCount; ++i)
        button.imageFiles[i] = StoredImageName(dialog.fileName[i], dialog.useHighRes);
    // The mouse-over choice also decides the help text option: 3 with it, 2 without, whatever the
    // option was before.
    button.helptextoption = dialog.sendMouseOver ? 3 : 2;
    if (dialog.defaultButton)
        MakeDefaultButton(context.document, button);
    else
        button.SetDefault(0);
    button.SetColors(dialog.color, 0, 0, 1);
    button.printoption = dialog.print;
    return true;
}
