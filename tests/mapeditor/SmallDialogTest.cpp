/*
 * Drives the property dialogs of lines, rectangles, buttons, trees, maps, browser panes and tabs
 * as a user would, and checks what reaches the object. A test queues callbacks in steps, then
 * calls Edit; each dialog run takes the next callback, nested dialogs included, so the queue has
 * to follow the order of opening. After Edit returns, the test compares the object, the document
 * and the texts in messages, which pile up across Edit calls within one test.
 */
#include <QApplication>
#include <QTabBar>

#include "ControlIds.h"
#include "DialogDriver.h"
#include "LvBrowser.h"
#include "LvLine.h"
#include "LvMap.h"
#include "LvRadioButton.h"
#include "LvRect.h"
#include "LvTab.h"
#include "LvText.h"
#include "LvTreeCtrl.h"
#include "ObjectProperties.h"

using namespace ControlId;

namespace {

class SmallDialogs : public DialogDriver
{
protected:
    // Returns true once an OK was accepted, false after Cancel and also when a callback ends on an
    // OK refused over a bad number.
    bool Edit(CLvObject& object, int mode = 0)
    {
        PropertyContext context = Context(&object);
        return EditObjectProperties(object, context, mode);
    }
    // The document takes over ownership, so the plain pointer is read out before the move empties
    // the unique_ptr. tabId is the ID of the tab control the object sits on, page a zero-based
    // index into its pages.
    template <class T> T* Add(int id, int tabId = 0, int page = 0)
    {
        auto object = std::make_unique<T>();
        object->ID = id;
        object->rect = {0, 0, 20, 20};
        object->SetTabPosition(tabId, page);
        T* raw = object.get();
        document.Objects().AddTail(std::move(object));
        return raw;
    }
};

} // namespace

TEST_F(SmallDialogs, LineKeepsItsDirectionAndParsesPoints)
{
    CLvLine line;
    line.rect = {100, 80, 10, 5}; // drawn from bottom right to top left
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Text(d, Point1), "100,80");
        EXPECT_EQ(Text(d, Point2), "10,5");
        Ok(d);
    });
    EXPECT_TRUE(Edit(line));
    EXPECT_EQ(line.rect, (MapRect{100, 80, 10, 5}));

    // The second run starts from the values the first OK stored. Choosing entry 2 must set both
    // the index in bordercolor and the colour itself.
    steps.push_back([](PropertyDialog& d) {
        Type(d, Point1, "7,9");
        Type(d, Point2, "300"); // no comma: the point stays
        Type(d, Weight, "4");
        Choose(d, LineColor, 2);
        Ok(d);
    });
    EXPECT_TRUE(Edit(line));
    EXPECT_EQ(line.rect, (MapRect{7, 9, 10, 5}));
    EXPECT_EQ(line.weight, 4);
    EXPECT_EQ(line.bordercolor, 2);
    EXPECT_EQ(line.color, theDefaultColors[2].GetColor());
    EXPECT_TRUE(messages.isEmpty()); // a line needs no help text
}

TEST_F(SmallDialogs, LineCancelLeavesIt)
{
    CLvLine line;
    line.rect = {1, 2, 3, 4};
    steps.push_back([](PropertyDialog& d) {
        Type(d, Point1, "50,50");
        Cancel(d);
    });
    EXPECT_FALSE(Edit(line));
    EXPECT_EQ(line.rect, (MapRect{1, 2, 3, 4}));
}

TEST_F(SmallDialogs, RectangleCornersAndColours)
{
    CLvRect rect;
    rect.rect = {10, 20, 110, 70};
    rect.color = MakeColorRef(1, 2, 3);
    rect.transparent = 1;
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Rectangle Properties (OBSOLETE!!!)");
        // Point1 is left and bottom, Point2 right and top. Typing 120,15 into Point2 below
        // therefore moves right to 120 and top to 15, which gives {10, 15, 120, 70}.
        EXPECT_EQ(Text(d, Point1), "10,70");
        EXPECT_EQ(Text(d, Point2), "110,20");
        EXPECT_EQ(Text(d, FgGreen), "2");
        EXPECT_TRUE(Checked(d, Foreground));
        EXPECT_FALSE(Enabled(d, BgRed));
        Click(d, Background);
        EXPECT_TRUE(Enabled(d, BgRed));
        // One above the limit: this OK is refused, the dialog stays open and the same callback
        // corrects the field, so no further step is used up.
        Type(d, BgRed, "256");
        Ok(d);
        Type(d, BgRed, "255");
        Type(d, Point2, "120,15");
        Ok(d);
    });
    EXPECT_TRUE(Edit(rect));
    EXPECT_EQ(messages, QStringList{"Please enter an integer between 0 and 255."});
    EXPECT_EQ(rect.rect, (MapRect{10, 15, 120, 70}));
    EXPECT_EQ(rect.transparent, 0);
    EXPECT_EQ(rect.bgcolor, MakeColorRef(255, 0, 0));
}

TEST_F(SmallDialogs, InvertedRectangleKeepsItsOrientation)
{
    CLvRect rect;
    rect.rect = {110, 70, 10, 20};
    // OK with nothing typed has to write back the same unsorted corners.
    steps.push_back([](PropertyDialog& d) { Ok(d); });
    EXPECT_TRUE(Edit(rect));
    EXPECT_EQ(rect.rect, (MapRect{110, 70, 10, 20}));
}

TEST_F(SmallDialogs, RadioAndCheckBoxDialogs)
{
    CLvRadioButton radio;
    radio.rect = {0, 0, 80, 20};
    radio.radio = 0;
    radio.caption = "&Urgent";
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Checkbox Properties");
        EXPECT_TRUE(Find(d, LeftText)->isVisible());
        EXPECT_FALSE(Find(d, Group)->isVisible());
        EXPECT_EQ(qobject_cast<QAbstractButton*>(Find(d, SecurityExempt))->text(), "Securitry Exempt");
        // One below the smallest height allowed; 13 passes and, with top at 0, makes bottom 13.
        Type(d, TallHeight, "12");
        Ok(d);
        Type(d, TallHeight, "13");
        Click(d, LeftText);
        Ok(d);
    });
    EXPECT_TRUE(Edit(radio));
    EXPECT_EQ(messages, QStringList{"Please enter an integer between 13 and 9999."});
    EXPECT_EQ(radio.rect, (MapRect{0, 0, 80, 13}));
    EXPECT_EQ(radio.lefttext, 1);

    radio.radio = 1;
    // Without a caption, OK runs into the help text rule. That refusal runs the dialog again, so a
    // second step is needed to cancel the rerun.
    radio.caption.clear();
    messages.clear();
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Radio Button Properties");
        EXPECT_TRUE(Find(d, Group)->isVisible());
        EXPECT_FALSE(Find(d, LeftText)->isVisible());
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) { Cancel(d); });
    EXPECT_FALSE(Edit(radio));
    EXPECT_EQ(messages, QStringList{"You must setup help text and/or the description for this object"});
}

TEST_F(SmallDialogs, TreeTakesSignedGeometryAndAnyId)
{
    CLvTreeCtrl tree;
    tree.rect = {5, 5, 50, 50};
    tree.helptext = "h";
    steps.push_back([](PropertyDialog& d) {
        EXPECT_FALSE(Enabled(d, TreeKeyboardNotify));
        Type(d, X, "-20");
        Type(d, Id, "10000");
        Ok(d);
    });
    EXPECT_TRUE(Edit(tree));
    EXPECT_EQ(tree.rect.left, -20);
    EXPECT_EQ(tree.ID, 10000);
    steps.push_back([](PropertyDialog& d) {
        Type(d, Y, "abc");
        Ok(d);
    });
    EXPECT_FALSE(Edit(tree));
    EXPECT_EQ(messages, QStringList{"Please enter an integer."});
}

TEST_F(SmallDialogs, MapControlAutoLoadEnablesTheName)
{
    CLvMap map;
    map.rect = {0, 0, 100, 100};
    map.autoload = 1;
    map.mapname = "Main";
    steps.push_back([](PropertyDialog& d) {
        EXPECT_TRUE(Enabled(d, MapName));
        // Unticking AutoLoad disables the name field but must not clear the stored name.
        Click(d, AutoLoad);
        EXPECT_FALSE(Enabled(d, MapName));
        Ok(d);
    });
    EXPECT_TRUE(Edit(map));
    EXPECT_EQ(map.autoload, 0);
    EXPECT_EQ(map.mapname, "Main");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SmallDialogs, BrowserTakesItsAddressAndAnyUnsignedNumbers)
{
    CLvBrowser pane;
    pane.ID = 7;
    pane.rect = {120, 80, 20, 30}; // stored mirrored: the dialog shows it as it is
    pane.URLCaption = "http://ward/a.htm";
    pane.securityexempt = 1;
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Browser Properties");
        EXPECT_EQ(d.TemplateId(), 2184);
        // securityexempt has no control in this dialog and must keep its 1 through OK.
        for (int absent : {SecurityExempt, HelpTextButton, DescriptionButton})
            EXPECT_EQ(d.Control(absent), nullptr) << absent;
        EXPECT_EQ(Text(d, BrowserUrl), "http://ward/a.htm");
        EXPECT_EQ(Text(d, X), "120");
        // Width is right minus left, 20 - 120 = -100, shown as unsigned: 4294967196 with a 32-bit
        // int. OK has to turn that back into the same mirrored rectangle.
        EXPECT_EQ(Text(d, Width), QString::number(unsigned(-100)));
        EXPECT_EQ(QApplication::focusWidget(), d.Control(Id)); // mode 1 asks for the ID
        Type(d, BrowserUrl, "orders/today.htm");
        Type(d, Id, "12000");
        Click(d, TabStop);
        Ok(d);
    });
    EXPECT_TRUE(Edit(pane, 1));
    EXPECT_EQ(pane.URLCaption, "orders/today.htm");
    EXPECT_EQ(pane.ID, 12000);
    EXPECT_EQ(pane.tabstop, 0);
    EXPECT_EQ(pane.rect, (MapRect{120, 80, 20, 30}));
    EXPECT_EQ(pane.securityexempt, 1);
    EXPECT_TRUE(messages.isEmpty()) << "no help text is asked for";

    const struct
    {
        int field;
        const char* text;
        QString message;
    } refused[] = {
        {X, "abc", QStringLiteral("Please enter a positive integer.")},
        {Height, "", QStringLiteral("Please enter a positive integer.")},
    };
    // The address gets a valid new value before the bad number, so the last check would catch an
    // OK that stored some fields before refusing.
    for (const auto& r : refused) {
        messages.clear();
        steps.push_back([&r](PropertyDialog& d) {
            Type(d, BrowserUrl, "changed.htm");
            Type(d, r.field, QString::fromLatin1(r.text));
            Ok(d);
        });
        EXPECT_FALSE(Edit(pane)) << r.field;
        EXPECT_EQ(messages, QStringList{r.message}) << r.field;
        EXPECT_EQ(pane.URLCaption, "orders/today.htm") << "a refused dialog changes nothing";
    }
}

TEST_F(SmallDialogs, DeletingATabRemovesItsObjectsAndRenumbersTheRest)
{
    CLvTab* tab = Add<CLvTab>(1);
    tab->pages = {"One", "Two", "Three"};
    tab->helptext = "h";
    // This object leaves the document during Edit, so the pointer must not be followed afterwards;
    // the check looks for ID 2 instead.
    CLvText* onTwo = Add<CLvText>(2, 1, 1);
    CLvText* onThree = Add<CLvText>(3, 1, 2);
    CLvText* onOne = Add<CLvText>(4, 1, 0);
    (void)onTwo;
    steps.push_back([](PropertyDialog& d) {
        auto* tabs = qobject_cast<QTabBar*>(Find(d, TabControl));
        EXPECT_EQ(tabs->currentIndex(), 2);
        // Removing index 1 moves Three from index 2 to 1, and its member has to follow. Members
        // refer to their tab by ID, so the new ID 7 must reach them too: onThree ends at (7, 1),
        // onOne at (7, 0).
        tabs->setCurrentIndex(1);
        Click(d, ControlId::DeleteTab);
        EXPECT_EQ(tabs->currentIndex(), 0);
        Type(d, Id, "7");
        Ok(d);
    });
    EXPECT_TRUE(Edit(*tab));
    EXPECT_EQ(tab->pages, (QByteArrayList{"One", "Three"}));
    EXPECT_EQ(document.FindObject(2), nullptr);
    int id = 0, page = 0;
    onThree->GetTabPosition(&id, &page);
    EXPECT_EQ(std::pair(id, page), std::pair(7, 1));
    onOne->GetTabPosition(&id, &page);
    EXPECT_EQ(std::pair(id, page), std::pair(7, 0));
}

TEST_F(SmallDialogs, AddLeftThenRenameKeepsTheMembersOnTheirTab)
{
    CLvTab* tab = Add<CLvTab>(1);
    tab->pages = {"First"};
    tab->helptext = "h";
    CLvText* member = Add<CLvText>(2, 1, 0);
    steps.push_back([](PropertyDialog& d) {
        qobject_cast<QTabBar*>(Find(d, TabControl))->setCurrentIndex(0);
        // Click returns only after the Tab Item dialog has closed, so the second queued step runs
        // inside this one. The new tab takes index 0 and First moves to 1, where the third step
        // renames it.
        Click(d, AddLeft);
        auto* tabs = qobject_cast<QTabBar*>(Find(d, TabControl));
        EXPECT_EQ(tabs->currentIndex(), 0);
        tabs->setCurrentIndex(1);
        Click(d, ControlId::ChangeTab);
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Tab Item");
        Type(d, X, "New");
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Text(d, X), "First");
        Type(d, X, "Renamed");
        Ok(d);
    });
    EXPECT_TRUE(Edit(*tab));
    EXPECT_EQ(tab->pages, (QByteArrayList{"New", "Renamed"}));
    int id = 0, page = 0;
    member->GetTabPosition(&id, &page);
    EXPECT_EQ(page, 1);
}

TEST_F(SmallDialogs, TabCancelAndIdInUse)
{
    CLvTab* tab = Add<CLvTab>(1);
    tab->pages = {"One", "Two"};
    tab->helptext = "h";
    Add<CLvText>(2, 1, 1);
    steps.push_back([](PropertyDialog& d) {
        qobject_cast<QTabBar*>(Find(d, TabControl))->setCurrentIndex(1);
        Click(d, ControlId::DeleteTab);
        Cancel(d);
    });
    // The deletion was made in the dialog only, so Cancel keeps the object with ID 2. The second
    // half relies on that ID still being taken.
    EXPECT_FALSE(Edit(*tab));
    EXPECT_NE(document.FindObject(2), nullptr);
    EXPECT_EQ(tab->pages.size(), 2);

    bool stayed = false;
    QString focus;
    steps.push_back([&](PropertyDialog& d) {
        Type(d, Id, "2");
        Ok(d);
        // An ID clash keeps the dialog open and the same callback goes on, unlike the help text
        // rule, which starts a new run.
        stayed = d.isVisible();
        focus = d.focusWidget()->objectName();
        Cancel(d);
    });
    EXPECT_FALSE(Edit(*tab));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages, QStringList{"ID in use"});
    EXPECT_EQ(focus, "41020");
    EXPECT_EQ(tab->ID, 1);
}

TEST_F(SmallDialogs, TabRerunAfterTheHelpTextRuleKeepsTheMembersMapping)
{
    CLvTab* tab = Add<CLvTab>(1);
    tab->pages = {"One", "Two", "Three"};
    Add<CLvText>(2, 1, 1);
    CLvText* onThree = Add<CLvText>(3, 1, 2);
    // The deletion happens in the run that is refused. The rerun must show the two remaining tabs
    // rather than the object's three, and must still take the member of Three from stored page 2
    // to page 1.
    steps.push_back([](PropertyDialog& d) {
        qobject_cast<QTabBar*>(Find(d, TabControl))->setCurrentIndex(1);
        Click(d, ControlId::DeleteTab);
        Ok(d); // refused: no help text yet
    });
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(qobject_cast<QTabBar*>(Find(d, TabControl))->count(), 2);
        Click(d, HelpTextButton);
        Ok(d);
    });
    // Answers the help text dialog that HelpTextButton opens inside the rerun.
    steps.push_back([](PropertyDialog& d) { Type(d, ItemText, "Tabs"); Ok(d); });
    EXPECT_TRUE(Edit(*tab));
    EXPECT_EQ(messages, QStringList{"You must setup help text and/or the description for this object"});
    EXPECT_EQ(tab->pages, (QByteArrayList{"One", "Three"}));
    EXPECT_EQ(document.FindObject(2), nullptr);
    int id = 0, page = 0;
    onThree->GetTabPosition(&id, &page);
    EXPECT_EQ(page, 1);
}
