/*
 * Checks which settings CopyProperties carries from one map object to another and which the
 * receiving object keeps. Source builds an object with distinctive common settings, Target one
 * with an identity of its own, and ExpectCommonCopied checks the shared result after a copy. The
 * first tests copy between different classes, within one class, and into objects with a live
 * window. The last test runs tables of single settings through ExpectCopies, which makes a new
 * pair of objects for each row and compares the outcome with the row's expected flag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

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
#include "MapFakes.h"


namespace {

// Common and rectangle settings different from the defaults.
template <class T> std::unique_ptr<T> Source()
{
    // A value here proves something only if it differs from what Target leaves in its object.
    // Change one and the matching line in ExpectCommonCopied has to follow. ID, rectangle,
    // description, tab stop, visibility and the security exemption are set too, to show that they
    // do not travel.
    auto o = std::make_unique<T>();
    o->ID = 7;
    o->rect = {1, 2, 3, 4};
    o->description = "source description";
    o->weight = 3;
    o->color = 0x112233;
    o->group = 4;
    o->clickoption = 3;
    o->helptext = "help";
    o->printoption = 1;
    o->helptextoption = 3;
    o->checkserver = 1;
    o->origresX = 1024;
    o->origresY = 768;
    o->tabstop = 0;
    o->visible = 0;
    o->securityexempt = 1;
    o->transparent = 1;
    o->bgcolor = 0x445566;
    o->fixedWidth = 1;
    return o;
}

// An object with its own ID, place, description and tab position, none of which a copy may
// overwrite. Settings not named here keep the values of a new object.
template <class T> std::unique_ptr<T> Target()
{
    auto o = std::make_unique<T>();
    o->ID = 9;
    o->rect = {100, 100, 200, 150};
    o->description = "own";
    o->securityexempt = 0;
    o->SetTabPosition(5, 1);
    return o;
}

// The common and rectangle parts arrived; what the object keeps stayed.
void ExpectCommonCopied(const CLvRect& t)
{
    // From here to fixedWidth the expected values are those Source set.
    EXPECT_EQ(t.weight, 3);
    EXPECT_EQ(t.color, 0x112233u);
    EXPECT_EQ(t.group, 4);
    EXPECT_EQ(t.clickoption, 3);
    EXPECT_EQ(t.helptext, "help");
    EXPECT_EQ(t.printoption, 1);
    EXPECT_EQ(t.helptextoption, 3);
    EXPECT_EQ(t.checkserver, 1);
    EXPECT_EQ(t.origresX, 1024);
    EXPECT_EQ(t.origresY, 768);
    EXPECT_EQ(t.transparent, 1);
    EXPECT_EQ(t.bgcolor, 0x445566u);
    EXPECT_EQ(t.fixedWidth, 1);
    // From here on the values must be the target's own. ID, rectangle and description come from
    // Target. Tab stop and visibility are still 1, as in a new object, although the source had 0,
    // and the security exemption is still 0 against the source's 1.
    EXPECT_EQ(t.ID, 9);
    EXPECT_EQ(t.rect, (MapRect{100, 100, 200, 150}));
    EXPECT_EQ(t.description, "own");
    EXPECT_EQ(t.tabstop, 1);
    EXPECT_EQ(t.visible, 1);
    EXPECT_EQ(t.securityexempt, 0);
    // Both start at 0, which differs from the 5 and 1 given in Target, so a call that fills in
    // nothing fails the checks.
    int id = 0, index = 0;
    t.GetTabPosition(&id, &index);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(index, 1);
}

} // namespace

TEST(CopyProperties, ClassPartsOnlyBetweenObjectsOfTheClass)
{
    // One text area serves as the source for three targets. Only the second is a text area too, so
    // only there may the text, alignment and font height arrive; the button and the radio button
    // get the common part alone.
    auto text = Source<CLvText>();
    text->text = "Ward";
    text->horzalign = 2;
    text->logFont.height = -30;

    auto button = Target<CLvButton>();
    // Kept as a copy before the call, so the check does not depend on what the default caption is.
    const QByteArray caption = button->caption;
    button->CopyProperties(*text);
    ExpectCommonCopied(*button);
    EXPECT_EQ(button->caption, caption);

    auto otherText = Target<CLvText>();
    otherText->CopyProperties(*text);
    ExpectCommonCopied(*otherText);
    EXPECT_EQ(otherText->text, "Ward");
    EXPECT_EQ(otherText->horzalign, 2);
    EXPECT_EQ(otherText->logFont.height, -30);

    auto radio = Target<CLvRadioButton>();
    radio->CopyProperties(*text);
    ExpectCommonCopied(*radio);
    // The caption a new radio button has, untouched by the text area's "Ward".
    EXPECT_EQ(radio->caption, "Radio button");

    // a rectangle source gives no text part to a text area
    auto rect = Source<CLvRect>();
    auto plain = Target<CLvText>();
    // Set to something other than the default, so that both overwriting and clearing the text
    // would be noticed.
    plain->text = "mine";
    plain->CopyProperties(*rect);
    ExpectCommonCopied(*plain);
    EXPECT_EQ(plain->text, "mine");
}

TEST(CopyProperties, EachClassCopiesItsOwnSettings)
{
    // In each block the source gets a few settings of its class, and the target must show them
    // after the copy. Some blocks also set one that must stay behind.
    auto sourceButton = Source<CLvButton>();
    sourceButton->caption = "OK";
    sourceButton->imageFiles[0] = "ok.bmp";
    sourceButton->look.bitmapbutton = 1;
    sourceButton->sendmouseover = 1;
    auto button = Target<CLvButton>();
    button->CopyProperties(*sourceButton);
    EXPECT_EQ(button->caption, "OK");
    EXPECT_EQ(button->imageFiles[0], "ok.bmp");
    EXPECT_EQ(button->look.bitmapbutton, 1);
    EXPECT_EQ(button->sendmouseover, 0); // the mouse-over event stays

    auto sourceRadio = Source<CLvRadioButton>();
    sourceRadio->caption = "Checkbox";
    sourceRadio->radio = 0;
    auto radio = Target<CLvRadioButton>();
    radio->CopyProperties(*sourceRadio);
    EXPECT_EQ(radio->caption, "Checkbox");
    EXPECT_EQ(radio->radio, 0);

    auto sourceEdit = Source<CLvEditCtrl>();
    sourceEdit->picclause = "999";
    sourceEdit->maxcols = 7;
    sourceEdit->entertab = 1;
    auto edit = Target<CLvEditCtrl>();
    edit->CopyProperties(*sourceEdit);
    EXPECT_EQ(edit->picclause, "999");
    EXPECT_EQ(edit->maxcols, 7);
    // The source has 1 here, but this setting belongs to the target and stays 0.
    EXPECT_EQ(edit->entertab, 0);

    auto sourceImage = Source<CLvImage>();
    sourceImage->imagename = "ward.bmp";
    sourceImage->scalesmaller = 0;
    auto image = Target<CLvImage>();
    image->CopyProperties(*sourceImage);
    EXPECT_EQ(image->imagename, "ward.bmp");
    EXPECT_EQ(image->scalesmaller, 0);

    auto sourceTab = Source<CLvTab>();
    sourceTab->tabStyle = 2;
    sourceTab->pages = {"A", "B"};
    auto tab = Target<CLvTab>();
    tab->CopyProperties(*sourceTab);
    EXPECT_EQ(tab->tabStyle, 2);
    // The style is copied but the pages are not: the target still has the single page of a new tab
    // object, not A and B.
    EXPECT_EQ(tab->pages, QByteArrayList{"Tab"});

    auto sourceMap = Source<CLvMap>();
    sourceMap->autoload = 1;
    sourceMap->mapname = "lab/menu";
    auto map = Target<CLvMap>();
    map->CopyProperties(*sourceMap);
    EXPECT_EQ(map->autoload, 1);
    EXPECT_EQ(map->mapname, "lab/menu");
}

TEST(CopyProperties, ListItemsGoIntoTheTargetsWindow)
{
    // Declared first so that it is destroyed last, after the objects whose windows were created in
    // it.
    FakeMapView view;
    auto sourceCombo = Source<CLvCombo>();
    sourceCombo->items = {"stored"};
    ASSERT_EQ(sourceCombo->CreateWindowOnce(&view, 1), 1);
    // Added straight to the widget, past the object's stored items. The copy can deliver it only
    // by reading the source's window.
    sourceCombo->Window()->addItem(QStringLiteral("added"));
    auto combo = Target<CLvCombo>();
    combo->items = {"old"};
    ASSERT_EQ(combo->CreateWindowOnce(&view, 1), 1);
    combo->CopyProperties(*sourceCombo);
    // The target's "old" is gone, so the copied items replace its list instead of being appended.
    EXPECT_EQ(combo->ShownItems(), (QByteArrayList{"stored", "added"}));

    // This source never gets a window, so its items come from the stored list, while the target
    // shows them in a live one.
    auto sourceList = Source<CLvListBox>();
    sourceList->items = {"one", "two"};
    sourceList->checklist = 1;
    auto list = Target<CLvListBox>();
    ASSERT_EQ(list->CreateWindowOnce(&view, 1), 1);
    list->CopyProperties(*sourceList);
    EXPECT_EQ(list->checklist, 1);
    EXPECT_EQ(list->ShownItems(), (QByteArrayList{"one", "two"}));
    // Counts the widget's own rows, so items entered twice or missing from the widget would show.
    EXPECT_EQ(list->ListBox()->rowCount(), 2);
}

namespace {

// One setting of class T: put on a source, it reaches a fresh target by
// Copy Properties or it does not.
template <class T> struct CopyCase
{
    // A label for failure messages only.
    const char* setting;
    std::function<void(T&)> set;
    std::function<bool(const T&)> isSet;
    // The expected outcome. False rows matter as much as true ones: they pin down what a copy must
    // leave alone.
    bool copied;
};

// The setting at `at` (a member, or a function giving the place) with a
// value other than a new object's.
template <class T, class At, class V> CopyCase<T> Setting(const char* setting, At at, V value, bool copied)
{
    using Value = std::remove_cvref_t<std::invoke_result_t<At, T&>>;
    // Converted once to the member's own type, so that storing and comparing use the same type. An
    // int literal given for an unsigned colour, for example, becomes unsigned here.
    const Value v = value;
    // Both functions capture by value, because they run after this call has returned. std::invoke
    // accepts a member pointer as well as a function, so one body serves both kinds of row.
    return {setting, [=](T& o) { std::invoke(at, o) = v; },
            [=](const T& o) { return std::invoke(at, o) == v; }, copied};
}

// T has to be named by the caller, as it cannot be deduced from a braced list of rows.
template <class T> void ExpectCopies(const char* kind, const std::vector<CopyCase<T>>& cases)
{
    for (const CopyCase<T>& c : cases) {
        // A new pair for each row, so one setting cannot influence the result of the next.
        auto source = Source<T>();
        // Runs after Source, so the row's value replaces any that Source gave the same member.
        c.set(*source);
        auto target = Target<T>();
        // The target must not hold the value beforehand, or a row marked as copied would pass
        // without a copy. A failure returns from this function, which skips the remaining rows of
        // this class but not the other classes.
        ASSERT_FALSE(c.isSet(*target)) << kind << " " << c.setting;
        target->CopyProperties(*source);
        EXPECT_EQ(c.isSet(*target), c.copied) << kind << " " << c.setting;
    }
}

} // namespace

TEST(CopyProperties, WhatEachClassTakesAndWhatItKeeps)
{
    // Each row names a value that differs from the target's. A new setting needs a row here with
    // the flag that matches its class's CopyProperties.
    ExpectCopies<CLvRect>("rectangle",
        {
            Setting<CLvRect>("fixed height", &CLvRect::fixedHeight, 1, true),
            Setting<CLvRect>("default background", &CLvRect::defaultbg, 4, false),
        });
    // Text and border settings travel, while the mouse-over settings and the index of the named
    // font stay with the target.
    ExpectCopies<CLvText>("text area",
        {
            Setting<CLvText>("has text", &CLvText::hastext, 1, true),
            Setting<CLvText>("border thickness", &CLvText::taweight, 6, true),
            Setting<CLvText>("vertical alignment", &CLvText::vertalign, 2, true),
            Setting<CLvText>("text colour", &CLvText::textcolor, 0xABCDEF, true),
            Setting<CLvText>("mouse-over event", &CLvText::sendmoevent, 1, false),
            Setting<CLvText>("named font", &CLvText::defaultfont, 3, false),
            Setting<CLvText>("mouse-over colours", &CLvText::changecolormouse, 1, false),
        });
    // Settings inside look or in an array cannot be named by a plain member pointer, so functions
    // give the place. Their return type must be a reference: with a returned copy, the value would
    // never reach the object. For the arrays, one state stands for the rest, and the states vary
    // from row to row.
    ExpectCopies<CLvButton>("button",
        {
            Setting<CLvButton>(
                "raised", [](auto& o) -> auto& { return o.look.upraised; }, 0, true),
            Setting<CLvButton>(
                "default button", [](auto& o) -> auto& { return o.look.defaultbutton; }, 1, true),
            Setting<CLvButton>(
                "transparent button", [](auto& o) -> auto& { return o.look.transparentbt; }, 1, true),
            Setting<CLvButton>("picture source", &CLvButton::resolutuionopt, 2, true),
            Setting<CLvButton>(
                "mouse-over file", [](auto& o) -> auto& { return o.imageFiles[kStateMouseOver]; },
                QByteArray("mo.bmp"), true),
            Setting<CLvButton>(
                "state effect", [](auto& o) -> auto& { return o.look.drawborders[kStateDown]; }, 0, true),
            Setting<CLvButton>(
                "transparent state", [](auto& o) -> auto& { return o.look.transparent[kStateFocus]; }, 1, true),
            Setting<CLvButton>(
                "transparent colour", [](auto& o) -> auto& { return o.look.transcolor[kStateDisabled]; }, 0x123456,
                true),
            Setting<CLvButton>(
                "fill", [](auto& o) -> auto& { return o.look.filltransparency[kStateUp]; }, 1, true),
            Setting<CLvButton>(
                "fill colour", [](auto& o) -> auto& { return o.look.fillcolor[kStateDown]; }, 0x654321, true),
            Setting<CLvButton>(
                "scale larger", [](auto& o) -> auto& { return o.scalelarger[kStateFocus]; }, 0, true),
            Setting<CLvButton>(
                "scale smaller", [](auto& o) -> auto& { return o.scalesmaller[kStateDisabled]; }, 0, true),
            Setting<CLvButton>(
                "original resolution", [](auto& o) -> auto& { return o.originalres[kStateMouseOver]; },
                QPoint(1024, 768), true),
            Setting<CLvButton>("high resolution", &CLvButton::usehighres, 1, false),
        });
    // A value of 0, as for multiline, is used where the target holds something else. For the two
    // kept settings with 0, PCTX and start modified, the check proves that the target's nonzero
    // value survives.
    ExpectCopies<CLvEditCtrl>("edit",
        {
            Setting<CLvEditCtrl>("style", &CLvEditCtrl::style, 32, true),
            Setting<CLvEditCtrl>("justify", &CLvEditCtrl::justify, 1, true),
            Setting<CLvEditCtrl>("rich edit", &CLvEditCtrl::richedit, 1, true),
            Setting<CLvEditCtrl>("detect URL", &CLvEditCtrl::detectURL, 1, true),
            Setting<CLvEditCtrl>("multiline", &CLvEditCtrl::multiline, 0, true),
            Setting<CLvEditCtrl>("max lines", &CLvEditCtrl::maxlines, 9, true),
            Setting<CLvEditCtrl>("limit columns", &CLvEditCtrl::limitcols, 1, true),
            Setting<CLvEditCtrl>("limit rows", &CLvEditCtrl::limitrows, 1, true),
            Setting<CLvEditCtrl>("masked", &CLvEditCtrl::masked, 1, true),
            Setting<CLvEditCtrl>("input mask", &CLvEditCtrl::inputmask, QByteArray("(999)"), true),
            Setting<CLvEditCtrl>("PCTX", &CLvEditCtrl::pctx, 0, false),
            Setting<CLvEditCtrl>("track location", &CLvEditCtrl::trackloc, 1, false),
            Setting<CLvEditCtrl>("auto tab", &CLvEditCtrl::autotab, 1, false),
            Setting<CLvEditCtrl>("start modified", &CLvEditCtrl::startmodified, 0, false),
        });
    // As with the button, the picture source is copied but the high resolution setting is not.
    ExpectCopies<CLvImage>("image",
        {
            Setting<CLvImage>("picture source", &CLvImage::resolutuionopt, 2, true),
            Setting<CLvImage>("transparency", &CLvImage::transparency, 1, true),
            Setting<CLvImage>("transparent colour", &CLvImage::transparentcolor, 0x00FF00, true),
            Setting<CLvImage>("delay load", &CLvImage::delayload, 1, true),
            Setting<CLvImage>("fill on expand", &CLvImage::fillonexpand, 1, true),
            Setting<CLvImage>("fill colour", &CLvImage::fillcolor, 0x0000FF, true),
            Setting<CLvImage>("scale larger", &CLvImage::scalelarger, 0, true),
            Setting<CLvImage>("high resolution", &CLvImage::usehighres, 1, false),
        });
    // The column list is compared as a whole, so its single column has to arrive with name and
    // numbers intact. Multiselect is kept by the target here, whereas the list box below copies
    // it.
    ExpectCopies<CLvListCtrl>("list control",
        {
            Setting<CLvListCtrl>("send option", &CLvListCtrl::sendoption, 2, true),
            Setting<CLvListCtrl>("value unsupported", &CLvListCtrl::valueUnsupported, 1, true),
            Setting<CLvListCtrl>("sort header", &CLvListCtrl::sortheader, 0, true),
            Setting<CLvListCtrl>("save sort", &CLvListCtrl::savesort, 0, true),
            Setting<CLvListCtrl>("drag header", &CLvListCtrl::dragheader, 1, true),
            Setting<CLvListCtrl>("save drag", &CLvListCtrl::savedrag, 0, true),
            Setting<CLvListCtrl>("columns", &CLvListCtrl::columns, QList<CColumnHeaders2> {{"Bed", 40, 0}}, true),
            Setting<CLvListCtrl>("multiselect", &CLvListCtrl::multiselect, 1, false),
            Setting<CLvListCtrl>("no header", &CLvListCtrl::noheader, 1, false),
            Setting<CLvListCtrl>("grid", &CLvListCtrl::grid, 1, false),
        });
    // The items are left out because they go through the window or the stored list; the test for
    // list items covers them.
    ExpectCopies<CLvCombo>("combo box",
        {
            Setting<CLvCombo>("send option", &CLvCombo::sendoption, 1, true),
            Setting<CLvCombo>("drop list items", &CLvCombo::droplistitems, 4, true),
            Setting<CLvCombo>("named font", &CLvCombo::defaultfont, 2, false),
        });
    ExpectCopies<CLvListBox>("list box",
        {
            Setting<CLvListBox>("send option", &CLvListBox::sendoption, 1, true),
            Setting<CLvListBox>("multiselect", &CLvListBox::multiselect, 1, true),
            Setting<CLvListBox>("named font", &CLvListBox::defaultfont, 2, false),
        });
    // Style and format are copied. Start modified is 0 in the source and must remain nonzero in
    // the target.
    ExpectCopies<CLvDatePicker>("date picker",
        {
            Setting<CLvDatePicker>("style", &CLvDatePicker::style, 0, true),
            Setting<CLvDatePicker>("format", &CLvDatePicker::format, QByteArray("yyyy"), true),
            Setting<CLvDatePicker>("start modified", &CLvDatePicker::startmodified, 0, false),
        });
}
