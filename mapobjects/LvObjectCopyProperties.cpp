// Copy Properties between map objects: the common part, then one part per
// class of the target, each only from a source of that class.
#include "LvObject.h"

#include "Cp1252.h"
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
#include "MapComboBox.h"


namespace {

void CopyCommon(CLvObject& to, const CLvObject& from)
{
    to.weight = from.weight;
    to.color = from.color;
    to.group = from.group;
    to.clickoption = from.clickoption;
    to.helptext = from.helptext;
    to.printoption = from.printoption;
    to.helptextoption = from.helptextoption;
    to.checkserver = from.checkserver;
    to.origresX = from.origresX;
    to.origresY = from.origresY;
}

void CopyRect(CLvRect& to, const CLvRect& from)
{
    to.transparent = from.transparent;
    to.bgcolor = from.bgcolor;
    to.fixedWidth = from.fixedWidth;
    to.fixedHeight = from.fixedHeight;
}

void CopyText(CLvText& to, const CLvText& from)
{
    to.text = from.text;
    to.horzalign = from.horzalign;
    to.vertalign = from.vertalign;
    to.hastext = from.hastext;
    to.textcolor = from.textcolor;
    to.taweight = from.taweight;
    to.logFont = from.logFont;
    to.ApplyFont();
}

void CopyButton(CLvButton& to, const CLvButton& from)
{
    to.caption = from.caption;
    to.resolutuionopt = from.resolutuionopt;
    to.look.bitmapbutton = from.look.bitmapbutton;
    to.look.upraised = from.look.upraised;
    to.look.defaultbutton = from.look.defaultbutton;
    to.imageFiles = from.imageFiles;
    to.scalelarger = from.scalelarger;
    to.scalesmaller = from.scalesmaller;
    to.originalres = from.originalres;
    to.look.drawborders = from.look.drawborders;
    to.look.transparent = from.look.transparent;
    to.look.transcolor = from.look.transcolor;
    to.look.filltransparency = from.look.filltransparency;
    to.look.fillcolor = from.look.fillcolor;
    to.look.transparentbt = from.look.transparentbt;
}

void CopyRadio(CLvRadioButton& to, const CLvRadioButton& from)
{
    to.caption = from.caption;
    to.radio = from.radio;
}

void CopyCombo(CLvCombo& to, const CLvCombo& from)
{
    to.sendoption = from.sendoption;
    to.droplistitems = from.droplistitems;
    // the items as the source's window holds them, into the target's window
    to.items = from.ShownItems();
    if (MapComboBox* window = to.Window()) {
        window->clear();
        for (const QByteArray& item : to.items)
            window->addItem(FromCp1252(item));
    }
}

void CopyListBox(CLvListBox& to, const CLvListBox& from)
{
    to.sendoption = from.sendoption;
    to.multiselect = from.multiselect;
    to.checklist = from.checklist;
    to.items = from.ShownItems();
    to.ShowItems(to.items);
}

// The window and the derived title lists are rebuilt by the next
// confirmed properties dialog.
void CopyListCtrl(CLvListCtrl& to, const CLvListCtrl& from)
{
    to.sendoption = from.sendoption;
    to.valueUnsupported = from.valueUnsupported;
    to.sortheader = from.sortheader;
    to.savesort = from.savesort;
    to.dragheader = from.dragheader;
    to.savedrag = from.savedrag;
    to.columns = from.columns;
}

void CopyEdit(CLvEditCtrl& to, const CLvEditCtrl& from)
{
    to.picclause = from.picclause;
    to.justify = from.justify;
    to.style = from.style;
    to.richedit = from.richedit;
    to.detectURL = from.detectURL;
    to.multiline = from.multiline;
    to.maxlines = from.maxlines;
    to.limitcols = from.limitcols;
    to.maxcols = from.maxcols;
    to.limitrows = from.limitrows;
    to.masked = from.masked;
    to.inputmask = from.inputmask;
}

void CopyDatePicker(CLvDatePicker& to, const CLvDatePicker& from)
{
    to.style = from.style;
    to.format = from.format;
}

// The bitmap is not loaded again.
void CopyImage(CLvImage& to, const CLvImage& from)
{
    to.resolutuionopt = from.resolutuionopt;
    to.imagename = from.imagename;
    to.transparency = from.transparency;
    to.transparentcolor = from.transparentcolor;
    to.delayload = from.delayload;
    to.fillonexpand = from.fillonexpand;
    to.fillcolor = from.fillcolor;
    to.scalesmaller = from.scalesmaller;
    to.scalelarger = from.scalelarger;
}

void CopyTab(CLvTab& to, const CLvTab& from)
{
    to.tabStyle = from.tabStyle;
}

void CopyMap(CLvMap& to, const CLvMap& from)
{
    to.autoload = from.autoload;
    to.mapname = from.mapname;
}

// The part of class T when both objects are of it.
template <class T> void CopyPart(CLvObject& to, const CLvObject& from, void (*copy)(T&, const T&))
{
    auto* target = dynamic_cast<T*>(&to);
    const auto* source = dynamic_cast<const T*>(&from);
    if (target && source)
        copy(*target, *source);
}

} // namespace

void CLvObject::CopyProperties(const CLvObject& source)
{
    if (&source == this)
        return;
    CopyCommon(*this, source);
    CopyPart<CLvRect>(*this, source, CopyRect);
    CopyPart<CLvText>(*this, source, CopyText);
    CopyPart<CLvButton>(*this, source, CopyButton);
    CopyPart<CLvRadioButton>(*this, source, CopyRadio);
    CopyPart<CLvCombo>(*this, source, CopyCombo);
    CopyPart<CLvListBox>(*this, source, CopyListBox);
    CopyPart<CLvListCtrl>(*this, source, CopyListCtrl);
    CopyPart<CLvEditCtrl>(*this, source, CopyEdit);
    CopyPart<CLvDatePicker>(*this, source, CopyDatePicker);
    CopyPart<CLvImage>(*this, source, CopyImage);
    CopyPart<CLvTab>(*this, source, CopyTab);
    CopyPart<CLvMap>(*this, source, CopyMap);
}
