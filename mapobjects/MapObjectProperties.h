/*
 * Ties data members of the map-object classes to the names they are stored or edited under, in one
 * compile-time tuple per table. A row names its member by pointer, a second pointer reaching into
 * a nested struct, so a renamed member stops the build instead of failing at run time. Rows may
 * carry the kCopied mark and a condition from namespace when, which looks at the object's current
 * switches. The tables hold no object state; code that walks the tuples applies them to an object.
 * The conditions come first because the tables refer to them by address.
 */
#pragma once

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
#include "LvXListCtrl.h"
#include "ObjectPropertyTable.h"

// The properties of each map-object class, as tuples of properties: the
// tables behind ObjectPropertyTables.h, and what property dialogs bind to.

// The conditions attributes are written under.
namespace when {

// A transparent rectangle shows no background, so its bgcolor is left out. The transparent switch
// has an unconditional row, which tells why the colour is absent.
inline bool Opaque(const CLvRect& r)
{
    return !r.transparent;
}

// Gates the text, its alignment, its colour and defaultfont together; with hastext off none of
// these attributes is written.
inline bool ShowsText(const CLvText& t)
{
    return t.hastext;
}

// The main switch for mouse-over effects. The background and border conditions below test it too.
inline bool ChangesColorOnMouseOver(const CLvText& t)
{
    return t.changecolormouse;
}

// Both switches must be on: changemobg set while changecolormouse is off still leaves the
// background attributes out.
inline bool ChangesBackgroundOnMouseOver(const CLvText& t)
{
    return t.changecolormouse && t.changemobg;
}

// Same pairing as for the background, with changemobd as the second switch, so a border can change
// without the background and the other way round.
inline bool ChangesBorderOnMouseOver(const CLvText& t)
{
    return t.changecolormouse && t.changemobd;
}

// Picture settings have no meaning on a button that draws a caption, so their rows in
// ButtonProperties depend on this.
inline bool IsBitmapButton(const CLvButton& b)
{
    return b.look.bitmapbutton;
}

// One class serves both kinds of button, and a check box is simply one whose radio switch is off.
inline bool IsCheckBox(const CLvRadioButton& r)
{
    return !r.radio;
}

// Asks UsesRichEdit() and not the richedit member, which has its own row. Exactly one of the three
// edit conditions holds for a given control: rich edit is tested first, then masked, and picture
// is what remains.
inline bool IsRichEdit(const CLvEditCtrl& e)
{
    return e.UsesRichEdit();
}

// A control that uses rich edit fails this even with masked set, so inputmask and its companions
// are then not written.
inline bool IsMaskedEdit(const CLvEditCtrl& e)
{
    return !e.UsesRichEdit() && e.masked;
}

// The fallback kind, for controls that are neither rich nor masked. A change to either of the two
// conditions above must be repeated here, or the three groups overlap or leave a gap.
inline bool IsPictureEdit(const CLvEditCtrl& e)
{
    return !e.UsesRichEdit() && !e.masked;
}

// Guards the editable row, which is of use only to a list working as a grid.
inline bool IsGrid(const CLvListCtrl& l)
{
    return l.grid;
}

// Keeps mapname out when the embedded map is not set to load itself.
inline bool LoadsItself(const CLvMap& m)
{
    return m.autoload;
}

} // namespace when

// The rows common to map objects. The edges of rect and neighbor are eight separate attributes;
// the neighbor prefix keeps their names apart from the plain top, bottom, left and right. The
// position, ID and tab control rows carry no kCopied mark, unlike weight, color or helptext.
struct ObjectProperties : PropertiesOf<CLvObject>
{
    static constexpr std::tuple rows{
        Attribute<&CLvObject::rect, &MapRect::top>("top"),
        Attribute<&CLvObject::rect, &MapRect::bottom>("bottom"),
        Attribute<&CLvObject::rect, &MapRect::left>("left"),
        Attribute<&CLvObject::rect, &MapRect::right>("right"),
        Attribute<&CLvObject::weight>("weight", kCopied),
        Attribute<&CLvObject::color>("color", kCopied),
        Attribute<&CLvObject::ID>("ID"),
        Attribute<&CLvObject::group>("group", kCopied),
        Attribute<&CLvObject::tabctrlid>("tabctrlid"),
        Attribute<&CLvObject::tabctrlindex>("tabctrlindex"),
        Attribute<&CLvObject::clickoption>("clickoption", kCopied),
        Attribute<&CLvObject::helptext>("helptext", kCopied),
        Attribute<&CLvObject::printoption>("printoption", kCopied),
        Attribute<&CLvObject::helptextoption>("helptextoption", kCopied),
        Attribute<&CLvObject::checkserver>("checkserver", kCopied),
        Attribute<&CLvObject::origresX>("origres.x", kCopied),
        Attribute<&CLvObject::origresY>("origres.y", kCopied),
        Attribute<&CLvObject::neighbor, &MapRect::top>("neighbortop"),
        Attribute<&CLvObject::neighbor, &MapRect::bottom>("neighborbottom"),
        Attribute<&CLvObject::neighbor, &MapRect::left>("neighborleft"),
        Attribute<&CLvObject::neighbor, &MapRect::right>("neighborright"),
        Attribute<&CLvObject::bordercolor>("bordercolor"),
        Attribute<&CLvObject::mouseovercolor>("mouseovercolor"),
        Attribute<&CLvObject::description>("description"),
        Attribute<&CLvObject::securityexempt>("securityexempt"),
        Attribute<&CLvObject::tabstop>("tabstop"),
        Attribute<&CLvObject::mochangetext>("mochangetext"),
        Attribute<&CLvObject::enabled>("enabled"),
        Attribute<&CLvObject::visible>("visible"),
    };
};

// bgcolor depends on the transparent switch, while defaultbg is written either way. The fixed
// sizes use Copied rows in place of Attribute rows.
struct RectProperties : PropertiesOf<CLvRect>
{
    static constexpr std::tuple rows{
        Attribute<&CLvRect::transparent>("transparent", kCopied),
        Attribute<&CLvRect::defaultbg>("defaultbg"),
        Attribute<&CLvRect::bgcolor>("bgcolor", kCopied, when::Opaque),
        Copied<&CLvRect::fixedWidth>("fixedWidth"),
        Copied<&CLvRect::fixedHeight>("fixedHeight"),
    };
};

// The switches have no condition, so the output still shows which of the dependent attributes to
// expect. Some names differ from their members to avoid a clash with ObjectProperties: clickoption
// is stored as taclickoption and mouseOverColor as motextcolor, beside that table's clickoption
// and mouseovercolor.
struct TextProperties : PropertiesOf<CLvText>
{
    static constexpr std::tuple rows{
        Attribute<&CLvText::hastext>("hastext", kCopied),
        Attribute<&CLvText::taweight>("taweight", kCopied),
        Attribute<&CLvText::clickoption>("taclickoption"),
        Attribute<&CLvText::changecolormouse>("changecolormouse"),
        Attribute<&CLvText::sendmoevent>("sendmoevent"),
        Attribute<&CLvText::changemobg>("changemobg"),
        Attribute<&CLvText::changemobd>("changemobd"),
        Attribute<&CLvText::sendhovertabs>("sendhovertabs"),
        Attribute<&CLvText::text>("text", kCopied, when::ShowsText),
        Attribute<&CLvText::horzalign>("horzalign", kCopied, when::ShowsText),
        Attribute<&CLvText::vertalign>("vertalign", kCopied, when::ShowsText),
        Attribute<&CLvText::textcolor>("textcolor", kCopied, when::ShowsText),
        Attribute<&CLvText::defaultfont>("defaultfont", 0, when::ShowsText),
        Attribute<&CLvText::mouseOverColor>("motextcolor", 0, when::ChangesColorOnMouseOver),
        Attribute<&CLvText::defmobg>("defmobg", 0, when::ChangesBackgroundOnMouseOver),
        Attribute<&CLvText::mobgcolor>("mobgcolor", 0, when::ChangesBackgroundOnMouseOver),
        Attribute<&CLvText::defmobd>("defmobd", 0, when::ChangesBorderOnMouseOver),
        Attribute<&CLvText::mobdcolor>("mobdcolor", 0, when::ChangesBorderOnMouseOver),
        // the font element
        Copied<&CLvText::logFont>("font"),
    };
};

// Attributes of the button as a whole. Where a member holds one value per state, a row picks a
// single state: mouse-over for bitmapfile, up for drawborders and scalelarger. Those three rows
// have no kCopied mark, as the per-state rows for the same members in ButtonStateProperties carry
// it. The stored names are fixed text, so savedres stands for resolutuionopt and sendhovertab
// lacks the final s that TextProperties uses.
struct ButtonProperties : PropertiesOf<CLvButton>
{
    static constexpr std::tuple rows{
        Attribute<&CLvButton::caption>("caption", kCopied),
        Attribute<&CLvButton::look, &ButtonLook::bitmapbutton>("bitmapbutton", kCopied),
        Attribute<&CLvButton::look, &ButtonLook::upraised>("upraised", kCopied),
        Attribute<&CLvButton::look, &ButtonLook::defaultbutton>("defaultbutton", kCopied),
        Attribute<&CLvButton::sendmouseover>("sendmouseover"),
        Attribute<&CLvButton::sendhovertabs>("sendhovertab"),
        Attribute<&CLvButton::resolutuionopt>("savedres", kCopied, when::IsBitmapButton),
        Attribute<&CLvButton::imageFiles, kStateMouseOver>("bitmapfile", 0, when::IsBitmapButton),
        Attribute<&CLvButton::look, &ButtonLook::drawborders, kStateUp>("drawborders", 0, when::IsBitmapButton),
        Attribute<&CLvButton::look, &ButtonLook::transparentbt>("transparentbt", kCopied, when::IsBitmapButton),
        Attribute<&CLvButton::scalelarger, kStateUp>("scalelarger", 0, when::IsBitmapButton),
        Attribute<&CLvButton::usehighres>("usehighres", 0, when::IsBitmapButton),
    };
};

// The attributes of the button's state elements, one value per state; the
// mouse-over picture's file is the button's bitmapfile.
struct ButtonStateProperties : PropertiesOf<CLvButton>
{
    // Kept apart from ButtonProperties because names such as scalelarger occur in both with
    // different reach: one state there, a value per state here. The drawborders values are named
    // bordertransparency in this table, so the two names lead to the same member. The rows have no
    // bitmap-button condition.
    static constexpr std::tuple rows{
        PerState<&CLvButton::imageFiles>("filename", kCopied, kStateMouseOver),
        PerState<&CLvButton::look, &ButtonLook::transparent>("transparent", kCopied),
        PerState<&CLvButton::look, &ButtonLook::transcolor>("transcolor", kCopied),
        PerState<&CLvButton::scalelarger>("scalelarger", kCopied),
        PerState<&CLvButton::look, &ButtonLook::drawborders>("bordertransparency", kCopied),
        PerState<&CLvButton::scalesmaller>("scalesmaller", kCopied),
        PerState<&CLvButton::originalres>("originalres", kCopied),
        PerState<&CLvButton::look, &ButtonLook::filltransparency>("filltransparency", kCopied),
        PerState<&CLvButton::look, &ButtonLook::fillcolor>("fillcolor", kCopied),
    };
};

// lefttext is written for check boxes alone, and the radio row tells which kind the object is.
struct RadioButtonProperties : PropertiesOf<CLvRadioButton>
{
    static constexpr std::tuple rows{
        Attribute<&CLvRadioButton::caption>("caption", kCopied),
        Attribute<&CLvRadioButton::radio>("radio", kCopied),
        Attribute<&CLvRadioButton::lefttext>("lefttext", 0, when::IsCheckBox),
    };
};

// Four common attributes come first, then one group for each kind of edit control. Since the three
// conditions exclude each other, a control writes a single group: a masked one that is not rich
// gives inputmask, autotab and allowspaces, but neither maxlines nor picclause. A new attribute
// has to be given the condition of its group, or it shows up on the other kinds as well. The font
// is an Edited row, where TextProperties has a Copied one.
struct EditCtrlProperties : PropertiesOf<CLvEditCtrl>
{
    static constexpr std::tuple rows{
        Attribute<&CLvEditCtrl::style>("style", kCopied),
        Attribute<&CLvEditCtrl::entertab>("entertab"),
        Attribute<&CLvEditCtrl::richedit>("richedit", kCopied),
        Attribute<&CLvEditCtrl::masked>("masked", kCopied),
        Attribute<&CLvEditCtrl::detectURL>("detectURL", kCopied, when::IsRichEdit),
        Attribute<&CLvEditCtrl::multiline>("multiline", kCopied, when::IsRichEdit),
        Attribute<&CLvEditCtrl::maxlines>("maxlines", kCopied, when::IsRichEdit),
        Attribute<&CLvEditCtrl::pctx>("pctx", 0, when::IsRichEdit),
        Attribute<&CLvEditCtrl::limitcols>("limitcols", kCopied, when::IsRichEdit),
        Attribute<&CLvEditCtrl::maxcols>("maxcols", kCopied, when::IsRichEdit),
        Attribute<&CLvEditCtrl::trackloc>("trackloc", 0, when::IsRichEdit),
        Attribute<&CLvEditCtrl::limitrows>("limitrows", kCopied, when::IsRichEdit),
        Attribute<&CLvEditCtrl::inputmask>("inputmask", kCopied, when::IsMaskedEdit),
        Attribute<&CLvEditCtrl::autotab>("autotab", 0, when::IsMaskedEdit),
        Attribute<&CLvEditCtrl::allowspaces>("allowspaces", 0, when::IsMaskedEdit),
        Attribute<&CLvEditCtrl::picclause>("picclause", kCopied, when::IsPictureEdit),
        Attribute<&CLvEditCtrl::justify>("justify", kCopied, when::IsPictureEdit),
        Attribute<&CLvEditCtrl::startmodified>("startmodified", 0, when::IsPictureEdit),
        Edited<&CLvEditCtrl::logFont>("font"),
    };
};

// The items are copied as the source's window shows them (LvObjectCopyProperties.cpp).
struct ComboProperties : PropertiesOf<CLvCombo>
{
    // droplistitems is an ordinary attribute here; the items themselves have no row. defaultfont
    // goes without the kCopied mark, as it does in the list tables below.
    static constexpr std::tuple rows{
        Attribute<&CLvCombo::sendoption>("sendoption", kCopied),
        Attribute<&CLvCombo::droplistitems>("droplistitems", kCopied),
        Attribute<&CLvCombo::defaultfont>("defaultfont"),
    };
};

// The selection and check-list switches carry the kCopied mark, whereas multiselect in
// ListCtrlProperties does not.
struct ListBoxProperties : PropertiesOf<CLvListBox>
{
    static constexpr std::tuple rows{
        Attribute<&CLvListBox::sendoption>("sendoption", kCopied),
        Attribute<&CLvListBox::multiselect>("multiselect", kCopied),
        Attribute<&CLvListBox::checklist>("checklist", kCopied),
        Attribute<&CLvListBox::defaultfont>("defaultfont"),
    };
};

// The window and the derived title lists are rebuilt by the next confirmed
// properties dialog.
struct ListCtrlProperties : PropertiesOf<CLvListCtrl>
{
    // The sorting and dragging switches are marked kCopied, while the look and keyboard settings
    // are not. editable depends on grid, yet grid itself is an Edited row and not an attribute, so
    // the output has no grid attribute to explain a missing editable.
    static constexpr std::tuple rows{
        Attribute<&CLvListCtrl::sendoption>("sendoption", kCopied),
        Attribute<&CLvListCtrl::multiselect>("multiselect"),
        Attribute<&CLvListCtrl::sortheader>("sortheader", kCopied),
        Attribute<&CLvListCtrl::savesort>("savesort", kCopied),
        Attribute<&CLvListCtrl::dragheader>("dragheader", kCopied),
        Attribute<&CLvListCtrl::savedrag>("savedrag", kCopied),
        Attribute<&CLvListCtrl::defaultfont>("defaultfont"),
        Attribute<&CLvListCtrl::textcolor>("textcolor"),
        Attribute<&CLvListCtrl::noheader>("noheader"),
        Attribute<&CLvListCtrl::keyboardnotify>("keyboardnotify"),
        Attribute<&CLvListCtrl::editable>("editable", 0, when::IsGrid),
        Copied<&CLvListCtrl::valueUnsupported>("valueUnsupported"),
        // the column elements
        Copied<&CLvListCtrl::columns>("columns"),
        Edited<&CLvListCtrl::sortOnLoad>("sortOnLoad"),
        Edited<&CLvListCtrl::grid>("grid"),
    };
};

struct TabProperties : PropertiesOf<CLvTab>
{
    // Contains no Attribute rows: the style is a Copied row and the pages an Edited one.
    static constexpr std::tuple rows{
        Copied<&CLvTab::tabStyle>("tabStyle"),
        Edited<&CLvTab::pages>("pages"),
    };
};

// The bitmap is not loaded again by a copy.
struct ImageProperties : PropertiesOf<CLvImage>
{
    // Everything but usehighres is marked kCopied. The colours have no condition, so fillcolor is
    // written even when fillonexpand is off, unlike bgcolor in RectProperties. The member
    // resolutuionopt keeps its spelling as the stored name here, though ButtonProperties stores
    // its own as savedres.
    static constexpr std::tuple rows{
        Attribute<&CLvImage::resolutuionopt>("resolutuionopt", kCopied),
        Attribute<&CLvImage::imagename>("imagename", kCopied),
        Attribute<&CLvImage::transparency>("transparency", kCopied),
        Attribute<&CLvImage::transparentcolor>("transparentcolor", kCopied),
        Attribute<&CLvImage::delayload>("delayload", kCopied),
        Attribute<&CLvImage::scalelarger>("scalelarger", kCopied),
        Attribute<&CLvImage::scalesmaller>("scalesmaller", kCopied),
        Attribute<&CLvImage::fillonexpand>("fillonexpand", kCopied),
        Attribute<&CLvImage::fillcolor>("fillcolor", kCopied),
        Attribute<&CLvImage::usehighres>("usehighres"),
    };
};

// startmodified carries no kCopied mark, the same as in EditCtrlProperties, while format and style
// do.
struct DatePickerProperties : PropertiesOf<CLvDatePicker>
{
    static constexpr std::tuple rows{
        Attribute<&CLvDatePicker::format>("format", kCopied),
        Attribute<&CLvDatePicker::style>("style", kCopied),
        Attribute<&CLvDatePicker::startmodified>("startmodified"),
    };
};

struct TreeCtrlProperties : PropertiesOf<CLvTreeCtrl>
{
    // Neither row carries the kCopied mark. The capitals in AutoExpand belong to the stored name.
    static constexpr std::tuple rows{
        Attribute<&CLvTreeCtrl::AutoExpand>("AutoExpand"),
        Attribute<&CLvTreeCtrl::keyboardnotify>("keyboardnotify"),
    };
};

struct MapProperties : PropertiesOf<CLvMap>
{
    // autoload is written in both cases, so a missing mapname can be told from an empty one.
    static constexpr std::tuple rows{
        Attribute<&CLvMap::autoload>("autoload", kCopied),
        Attribute<&CLvMap::mapname>("mapname", kCopied, when::LoadsItself),
    };
};

struct BrowserProperties : PropertiesOf<CLvBrowser>
{
    // The caption is the single browser setting listed, and it has no kCopied mark.
    static constexpr std::tuple rows{
        Attribute<&CLvBrowser::URLCaption>("URLCaption"),
    };
};

struct XListProperties : PropertiesOf<CLvXListCtrl>
{
    // Uses the name columns, like ListCtrlProperties, but binds it to xcolumns, the typed columns
    // this control counts and draws from. legacyXColumns and comboItems have no rows.
    static constexpr std::tuple rows{
        // the column elements
        Edited<&CLvXListCtrl::xcolumns>("columns"),
    };
};
