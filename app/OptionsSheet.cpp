/*
 * Builds the option pages from one set of start values and adds them as tabs; OK closes the sheet
 * only after two pages accept their input.
 */
#include "OptionsSheet.h"

#include <HalvaneView.h>

COptionsSheet::COptionsSheet(CHalvaneView& view, IniFile& ini, const Values& values, QWidget* parent)
    : CPropertySheet(tr("Options"), parent), function(values.function, ini), colors(view.colors()),
      font(view.fonts(), values.font, values.allowFontSize, values.usePropFont, values.face),
      screenSize(values.screenMode), programs(values.programs, values.xlsRegistered),
      sounds(values.sounds, values.play), maps(values.maps), help(values.helpServer),
      misc(values.misc)
{
    colors.SetRows(view.colors().GetAttributeColors(1));
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{
             &function, &colors, &font, &screenSize, &programs, &sounds, &maps, &help, &misc})
        AddPage(page);
}

void COptionsSheet::accept()
{
    // A refusal by Misc skips the Maps check, and returning before the base call keeps the sheet
    // open with the user's input.
    if (!misc.Validate() || !maps.Validate())
        return;
    CPropertySheet::accept();
}
