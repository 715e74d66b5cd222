#include <gtest/gtest.h>

#include "LvButton.h"
#include "LvCombo.h"
#include "LvEditCtrl.h"
#include "LvImage.h"
#include "LvListBox.h"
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
    EXPECT_EQ(t.ID, 9);
    EXPECT_EQ(t.rect, (MapRect{100, 100, 200, 150}));
    EXPECT_EQ(t.description, "own");
    EXPECT_EQ(t.tabstop, 1);
    EXPECT_EQ(t.visible, 1);
    EXPECT_EQ(t.securityexempt, 0);
    int id = 0, index = 0;
    t.GetTabPosition(&id, &index);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(index, 1);
}

} // namespace

TEST(CopyProperties, ClassPartsOnlyBetweenObjectsOfTheClass)
{
    auto text = Source<CLvText>();
    text->text = "Ward";
    text->horzalign = 2;
    text->logFont.height = -30;

    auto button = Target<CLvButton>();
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
    EXPECT_EQ(radio->caption, "Radio button");

    // a rectangle source gives no text part to a text area
    auto rect = Source<CLvRect>();
    auto plain = Target<CLvText>();
    plain->text = "mine";
    plain->CopyProperties(*rect);
    ExpectCommonCopied(*plain);
    EXPECT_EQ(plain->text, "mine");
}

TEST(CopyProperties, EachClassCopiesItsOwnSettings)
{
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
    FakeMapView view;
    auto sourceCombo = Source<CLvCombo>();
    sourceCombo->items = {"stored"};
    ASSERT_EQ(sourceCombo->CreateWindowOnce(&view, 1), 1);
    sourceCombo->Window()->addItem(QStringLiteral("added"));
    auto combo = Target<CLvCombo>();
    combo->items = {"old"};
    ASSERT_EQ(combo->CreateWindowOnce(&view, 1), 1);
    combo->CopyProperties(*sourceCombo);
    EXPECT_EQ(combo->ShownItems(), (QByteArrayList{"stored", "added"}));

    auto sourceList = Source<CLvListBox>();
    sourceList->items = {"one", "two"};
    sourceList->checklist = 1;
    auto list = Target<CLvListBox>();
    ASSERT_EQ(list->CreateWindowOnce(&view, 1), 1);
    list->CopyProperties(*sourceList);
    EXPECT_EQ(list->checklist, 1);
    EXPECT_EQ(list->ShownItems(), (QByteArrayList{"one", "two"}));
    EXPECT_EQ(list->ListBox()->rowCount(), 2);
}
