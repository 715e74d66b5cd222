#include "ObjectPropertyTables.h"

#include "LvBrowser.h"
#include "LvButton.h"
#include "LvCombo.h"
#include "LvDatePicker.h"
#include "LvEditCtrl.h"
#include "LvImage.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvMap.h"
#include "LvRadioButton.h"
#include "LvTab.h"
#include "LvText.h"
#include "LvTreeCtrl.h"

namespace {

bool Opaque(const CLvRect& r)
{
    return !r.transparent;
}

bool ShowsText(const CLvText& t)
{
    return t.hastext;
}

bool ChangesColorOnMouseOver(const CLvText& t)
{
    return t.changecolormouse;
}

bool ChangesBackgroundOnMouseOver(const CLvText& t)
{
    return t.changecolormouse && t.changemobg;
}

bool ChangesBorderOnMouseOver(const CLvText& t)
{
    return t.changecolormouse && t.changemobd;
}

bool IsBitmapButton(const CLvButton& b)
{
    return b.look.bitmapbutton;
}

bool IsCheckBox(const CLvRadioButton& r)
{
    return !r.radio;
}

bool IsRichEdit(const CLvEditCtrl& e)
{
    return e.UsesRichEdit();
}

bool IsMaskedEdit(const CLvEditCtrl& e)
{
    return !e.UsesRichEdit() && e.masked;
}

bool IsPictureEdit(const CLvEditCtrl& e)
{
    return !e.UsesRichEdit() && !e.masked;
}

bool IsGrid(const CLvListCtrl& l)
{
    return l.grid;
}

bool LoadsItself(const CLvMap& m)
{
    return m.autoload;
}

} // namespace

PropertyTable<CLvObject> ObjectPropertyTable()
{
    using Row = PropertyRow<CLvObject>;
    static const Row rows[] = {
        Row::Attribute<&CLvObject::rect, &MapRect::top>("top"),
        Row::Attribute<&CLvObject::rect, &MapRect::bottom>("bottom"),
        Row::Attribute<&CLvObject::rect, &MapRect::left>("left"),
        Row::Attribute<&CLvObject::rect, &MapRect::right>("right"),
        Row::Attribute<&CLvObject::weight>("weight", kCopied),
        Row::Attribute<&CLvObject::color>("color", kCopied),
        Row::Attribute<&CLvObject::ID>("ID"),
        Row::Attribute<&CLvObject::group>("group", kCopied),
        Row::Attribute<&CLvObject::tabctrlid>("tabctrlid"),
        Row::Attribute<&CLvObject::tabctrlindex>("tabctrlindex"),
        Row::Attribute<&CLvObject::clickoption>("clickoption", kCopied),
        Row::Attribute<&CLvObject::helptext>("helptext", kCopied),
        Row::Attribute<&CLvObject::printoption>("printoption", kCopied),
        Row::Attribute<&CLvObject::helptextoption>("helptextoption", kCopied),
        Row::Attribute<&CLvObject::checkserver>("checkserver", kCopied),
        Row::Attribute<&CLvObject::origresX>("origres.x", kCopied),
        Row::Attribute<&CLvObject::origresY>("origres.y", kCopied),
        Row::Attribute<&CLvObject::neighbor, &MapRect::top>("neighbortop"),
        Row::Attribute<&CLvObject::neighbor, &MapRect::bottom>("neighborbottom"),
        Row::Attribute<&CLvObject::neighbor, &MapRect::left>("neighborleft"),
        Row::Attribute<&CLvObject::neighbor, &MapRect::right>("neighborright"),
        Row::Attribute<&CLvObject::bordercolor>("bordercolor"),
        Row::Attribute<&CLvObject::mouseovercolor>("mouseovercolor"),
        Row::Attribute<&CLvObject::description>("description"),
        Row::Attribute<&CLvObject::securityexempt>("securityexempt"),
        Row::Attribute<&CLvObject::tabstop>("tabstop"),
        Row::Attribute<&CLvObject::mochangetext>("mochangetext"),
        Row::Attribute<&CLvObject::enabled>("enabled"),
        Row::Attribute<&CLvObject::visible>("visible"),
    };
    return rows;
}

PropertyTable<CLvRect> RectPropertyTable()
{
    using Row = PropertyRow<CLvRect>;
    static const Row rows[] = {
        Row::Attribute<&CLvRect::transparent>("transparent", kCopied),
        Row::Attribute<&CLvRect::defaultbg>("defaultbg"),
        Row::Attribute<&CLvRect::bgcolor>("bgcolor", kCopied, Opaque),
        Row::Copied<&CLvRect::fixedWidth>("fixedWidth"),
        Row::Copied<&CLvRect::fixedHeight>("fixedHeight"),
    };
    return rows;
}

PropertyTable<CLvText> TextPropertyTable()
{
    using Row = PropertyRow<CLvText>;
    static const Row rows[] = {
        Row::Attribute<&CLvText::hastext>("hastext", kCopied),
        Row::Attribute<&CLvText::taweight>("taweight", kCopied),
        Row::Attribute<&CLvText::clickoption>("taclickoption"),
        Row::Attribute<&CLvText::changecolormouse>("changecolormouse"),
        Row::Attribute<&CLvText::sendmoevent>("sendmoevent"),
        Row::Attribute<&CLvText::changemobg>("changemobg"),
        Row::Attribute<&CLvText::changemobd>("changemobd"),
        Row::Attribute<&CLvText::sendhovertabs>("sendhovertabs"),
        Row::Attribute<&CLvText::text>("text", kCopied, ShowsText),
        Row::Attribute<&CLvText::horzalign>("horzalign", kCopied, ShowsText),
        Row::Attribute<&CLvText::vertalign>("vertalign", kCopied, ShowsText),
        Row::Attribute<&CLvText::textcolor>("textcolor", kCopied, ShowsText),
        Row::Attribute<&CLvText::defaultfont>("defaultfont", 0, ShowsText),
        Row::Attribute<&CLvText::mouseOverColor>("motextcolor", 0, ChangesColorOnMouseOver),
        Row::Attribute<&CLvText::defmobg>("defmobg", 0, ChangesBackgroundOnMouseOver),
        Row::Attribute<&CLvText::mobgcolor>("mobgcolor", 0, ChangesBackgroundOnMouseOver),
        Row::Attribute<&CLvText::defmobd>("defmobd", 0, ChangesBorderOnMouseOver),
        Row::Attribute<&CLvText::mobdcolor>("mobdcolor", 0, ChangesBorderOnMouseOver),
        // the font element
        Row::Copied<&CLvText::logFont>("font"),
    };
    return rows;
}

PropertyTable<CLvButton> ButtonPropertyTable()
{
    using Row = PropertyRow<CLvButton>;
    static const Row rows[] = {
        Row::Attribute<&CLvButton::caption>("caption", kCopied),
        Row::Attribute<&CLvButton::look, &ButtonLook::bitmapbutton>("bitmapbutton", kCopied),
        Row::Attribute<&CLvButton::look, &ButtonLook::upraised>("upraised", kCopied),
        Row::Attribute<&CLvButton::look, &ButtonLook::defaultbutton>("defaultbutton", kCopied),
        Row::Attribute<&CLvButton::sendmouseover>("sendmouseover"),
        Row::Attribute<&CLvButton::sendhovertabs>("sendhovertab"),
        Row::Attribute<&CLvButton::resolutuionopt>("savedres", kCopied, IsBitmapButton),
        Row::Attribute<&CLvButton::imageFiles, kStateMouseOver>("bitmapfile", 0, IsBitmapButton),
        Row::Attribute<&CLvButton::look, &ButtonLook::drawborders, kStateUp>("drawborders", 0, IsBitmapButton),
        Row::Attribute<&CLvButton::look, &ButtonLook::transparentbt>("transparentbt", kCopied, IsBitmapButton),
        Row::Attribute<&CLvButton::scalelarger, kStateUp>("scalelarger", 0, IsBitmapButton),
        Row::Attribute<&CLvButton::usehighres>("usehighres", 0, IsBitmapButton),
        // the mouse-over picture's file is the button's bitmapfile
        Row::PerState<&CLvButton::imageFiles>("filename", kCopied, kStateMouseOver),
        Row::PerState<&CLvButton::look, &ButtonLook::transparent>("transparent", kCopied),
        Row::PerState<&CLvButton::look, &ButtonLook::transcolor>("transcolor", kCopied),
        Row::PerState<&CLvButton::scalelarger>("scalelarger", kCopied),
        Row::PerState<&CLvButton::look, &ButtonLook::drawborders>("bordertransparency", kCopied),
        Row::PerState<&CLvButton::scalesmaller>("scalesmaller", kCopied),
        Row::PerState<&CLvButton::originalres>("originalres", kCopied),
        Row::PerState<&CLvButton::look, &ButtonLook::filltransparency>("filltransparency", kCopied),
        Row::PerState<&CLvButton::look, &ButtonLook::fillcolor>("fillcolor", kCopied),
    };
    return rows;
}

PropertyTable<CLvRadioButton> RadioButtonPropertyTable()
{
    using Row = PropertyRow<CLvRadioButton>;
    static const Row rows[] = {
        Row::Attribute<&CLvRadioButton::caption>("caption", kCopied),
        Row::Attribute<&CLvRadioButton::radio>("radio", kCopied),
        Row::Attribute<&CLvRadioButton::lefttext>("lefttext", 0, IsCheckBox),
    };
    return rows;
}

PropertyTable<CLvEditCtrl> EditCtrlPropertyTable()
{
    using Row = PropertyRow<CLvEditCtrl>;
    static const Row rows[] = {
        Row::Attribute<&CLvEditCtrl::style>("style", kCopied),
        Row::Attribute<&CLvEditCtrl::entertab>("entertab"),
        Row::Attribute<&CLvEditCtrl::richedit>("richedit", kCopied),
        Row::Attribute<&CLvEditCtrl::masked>("masked", kCopied),
        Row::Attribute<&CLvEditCtrl::detectURL>("detectURL", kCopied, IsRichEdit),
        Row::Attribute<&CLvEditCtrl::multiline>("multiline", kCopied, IsRichEdit),
        Row::Attribute<&CLvEditCtrl::maxlines>("maxlines", kCopied, IsRichEdit),
        Row::Attribute<&CLvEditCtrl::pctx>("pctx", 0, IsRichEdit),
        Row::Attribute<&CLvEditCtrl::limitcols>("limitcols", kCopied, IsRichEdit),
        Row::Attribute<&CLvEditCtrl::maxcols>("maxcols", kCopied, IsRichEdit),
        Row::Attribute<&CLvEditCtrl::trackloc>("trackloc", 0, IsRichEdit),
        Row::Attribute<&CLvEditCtrl::limitrows>("limitrows", kCopied, IsRichEdit),
        Row::Attribute<&CLvEditCtrl::inputmask>("inputmask", kCopied, IsMaskedEdit),
        Row::Attribute<&CLvEditCtrl::autotab>("autotab", 0, IsMaskedEdit),
        Row::Attribute<&CLvEditCtrl::allowspaces>("allowspaces", 0, IsMaskedEdit),
        Row::Attribute<&CLvEditCtrl::picclause>("picclause", kCopied, IsPictureEdit),
        Row::Attribute<&CLvEditCtrl::justify>("justify", kCopied, IsPictureEdit),
        Row::Attribute<&CLvEditCtrl::startmodified>("startmodified", 0, IsPictureEdit),
    };
    return rows;
}

// The items are copied as the source's window shows them (LvObjectCopyProperties.cpp).
PropertyTable<CLvCombo> ComboPropertyTable()
{
    using Row = PropertyRow<CLvCombo>;
    static const Row rows[] = {
        Row::Attribute<&CLvCombo::sendoption>("sendoption", kCopied),
        Row::Attribute<&CLvCombo::droplistitems>("droplistitems", kCopied),
        Row::Attribute<&CLvCombo::defaultfont>("defaultfont"),
    };
    return rows;
}

PropertyTable<CLvListBox> ListBoxPropertyTable()
{
    using Row = PropertyRow<CLvListBox>;
    static const Row rows[] = {
        Row::Attribute<&CLvListBox::sendoption>("sendoption", kCopied),
        Row::Attribute<&CLvListBox::multiselect>("multiselect", kCopied),
        Row::Attribute<&CLvListBox::checklist>("checklist", kCopied),
        Row::Attribute<&CLvListBox::defaultfont>("defaultfont"),
    };
    return rows;
}

// The window and the derived title lists are rebuilt by the next confirmed
// properties dialog.
PropertyTable<CLvListCtrl> ListCtrlPropertyTable()
{
    using Row = PropertyRow<CLvListCtrl>;
    static const Row rows[] = {
        Row::Attribute<&CLvListCtrl::sendoption>("sendoption", kCopied),
        Row::Attribute<&CLvListCtrl::multiselect>("multiselect"),
        Row::Attribute<&CLvListCtrl::sortheader>("sortheader", kCopied),
        Row::Attribute<&CLvListCtrl::savesort>("savesort", kCopied),
        Row::Attribute<&CLvListCtrl::dragheader>("dragheader", kCopied),
        Row::Attribute<&CLvListCtrl::savedrag>("savedrag", kCopied),
        Row::Attribute<&CLvListCtrl::defaultfont>("defaultfont"),
        Row::Attribute<&CLvListCtrl::textcolor>("textcolor"),
        Row::Attribute<&CLvListCtrl::noheader>("noheader"),
        Row::Attribute<&CLvListCtrl::keyboardnotify>("keyboardnotify"),
        Row::Attribute<&CLvListCtrl::editable>("editable", 0, IsGrid),
        Row::Copied<&CLvListCtrl::valueUnsupported>("valueUnsupported"),
        // the column elements
        Row::Copied<&CLvListCtrl::columns>("columns"),
    };
    return rows;
}

PropertyTable<CLvTab> TabPropertyTable()
{
    using Row = PropertyRow<CLvTab>;
    static const Row rows[] = {
        Row::Copied<&CLvTab::tabStyle>("tabStyle"),
    };
    return rows;
}

// The bitmap is not loaded again by a copy.
PropertyTable<CLvImage> ImagePropertyTable()
{
    using Row = PropertyRow<CLvImage>;
    static const Row rows[] = {
        Row::Attribute<&CLvImage::resolutuionopt>("resolutuionopt", kCopied),
        Row::Attribute<&CLvImage::imagename>("imagename", kCopied),
        Row::Attribute<&CLvImage::transparency>("transparency", kCopied),
        Row::Attribute<&CLvImage::transparentcolor>("transparentcolor", kCopied),
        Row::Attribute<&CLvImage::delayload>("delayload", kCopied),
        Row::Attribute<&CLvImage::scalelarger>("scalelarger", kCopied),
        Row::Attribute<&CLvImage::scalesmaller>("scalesmaller", kCopied),
        Row::Attribute<&CLvImage::fillonexpand>("fillonexpand", kCopied),
        Row::Attribute<&CLvImage::fillcolor>("fillcolor", kCopied),
        Row::Attribute<&CLvImage::usehighres>("usehighres"),
    };
    return rows;
}

PropertyTable<CLvDatePicker> DatePickerPropertyTable()
{
    using Row = PropertyRow<CLvDatePicker>;
    static const Row rows[] = {
        Row::Attribute<&CLvDatePicker::format>("format", kCopied),
        Row::Attribute<&CLvDatePicker::style>("style", kCopied),
        Row::Attribute<&CLvDatePicker::startmodified>("startmodified"),
    };
    return rows;
}

PropertyTable<CLvTreeCtrl> TreeCtrlPropertyTable()
{
    using Row = PropertyRow<CLvTreeCtrl>;
    static const Row rows[] = {
        Row::Attribute<&CLvTreeCtrl::AutoExpand>("AutoExpand"),
        Row::Attribute<&CLvTreeCtrl::keyboardnotify>("keyboardnotify"),
    };
    return rows;
}

PropertyTable<CLvMap> MapPropertyTable()
{
    using Row = PropertyRow<CLvMap>;
    static const Row rows[] = {
        Row::Attribute<&CLvMap::autoload>("autoload", kCopied),
        Row::Attribute<&CLvMap::mapname>("mapname", kCopied, LoadsItself),
    };
    return rows;
}

PropertyTable<CLvBrowser> BrowserPropertyTable()
{
    using Row = PropertyRow<CLvBrowser>;
    static const Row rows[] = {
        Row::Attribute<&CLvBrowser::URLCaption>("URLCaption"),
    };
    return rows;
}
