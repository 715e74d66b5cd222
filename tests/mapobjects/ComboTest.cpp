/*
 * Tests the combo box object from two sides: as archive bytes and as a live widget. The record
 * tests build bytes with comboRecord, read them into a CLvCombo, and check its fields, the bytes
 * written back or its XML. The window tests put objects into a fake view, drive them by host calls
 * or by simulated keys and mouse, and read what was reported from view.sent. Tests that depend on
 * focus call show() before they move it, as focus needs an active window.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

#include "ArchiveHelpers.h"
#include "DefaultFonts.h"
#include "LvCombo.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"

namespace {

// Later versions append fields to the earlier ones: items from 1, the drop-down length from 3, the
// font index and font from 4. The send option is written as 1 in every version, so a reader that
// ignores it in old records can be told from one that takes it.
QByteArray comboRecord(int version, int defaultfont = -1, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version).Int(1);
    // A 16-bit count of 3, then three length-prefixed texts. The ampersand, angle brackets and
    // quotes are characters that XML output has to escape.
    if (version >= 1)
        b.Word(3).Str("Red").Str("Green & <Blue>").Str("\"Q\"");
    if (version >= 3)
        b.Int(6);
    if (version >= 4)
        b.Int(defaultfont).Font(-15, 700, "Times New Roman");
    // Two blocks are still open here: the one opened above and one from the helpers before it.
    // Close adds no bytes, so both markers get the same end offset, the size of the whole record.
    return b.Close().Close().bytes;
}

} // namespace

TEST(ComboBox, Version4RecordRoundTrips)
{
    const QByteArray bytes = comboRecord(4);
    CLvCombo c;
    // The returned length must equal the record's size, so a field left unread at the end shows up
    // here.
    EXPECT_EQ(ReadRecord(bytes, c), bytes.size());
    EXPECT_EQ(c.sendoption, 1);
    EXPECT_EQ(c.items, (QByteArrayList{"Red", "Green & <Blue>", "\"Q\""}));
    EXPECT_EQ(c.droplistitems, 6);
    EXPECT_EQ(c.defaultfont, -1);
    EXPECT_STREQ(c.logFont.faceName, "Times New Roman");
    EXPECT_EQ(WriteRecord(c).toHex(), bytes.toHex());
}

TEST(ComboBox, OlderVersionsAndNamedFonts)
{
    // Fields a version lacks must show the object's defaults: 10 drop-down rows before version 3,
    // Arial at weight -400 before version 4. The send option is taken from version 2 on.
    const struct
    {
        int version;
        int sendoption, items, droplistitems;
        const char* face;
    } cases[] = {
        {0, 0, 0, 10, "Arial"}, // the send option is present but not taken
        {1, 0, 3, 10, "Arial"},
        {2, 1, 3, 10, "Arial"},
        {3, 1, 3, 6, "Arial"},
        {4, 1, 3, 6, "Times New Roman"},
    };
    for (const auto& t : cases) {
        const QByteArray bytes = comboRecord(t.version);
        CLvCombo c;
        EXPECT_EQ(ReadRecord(bytes, c), bytes.size()) << t.version;
        EXPECT_EQ(c.sendoption, t.sendoption) << t.version;
        EXPECT_EQ(c.items.size(), t.items) << t.version;
        EXPECT_EQ(c.droplistitems, t.droplistitems) << t.version;
        EXPECT_STREQ(c.logFont.faceName, t.face) << t.version;
        EXPECT_EQ(c.logFont.weight, t.version >= 4 ? 700 : -400) << t.version;
    }
    // The font table is global, so it is put back at the end. Keep the checks in between as
    // EXPECT: a failing ASSERT would return early and leave the changed table to later tests.
    const QList<CDefaultFonts> saved = theDefaultFonts;
    CDefaultFonts font;
    font.Set(1, "Heading", MapLogFont("Courier New"), 0);
    theDefaultFonts = {font};
    CLvCombo named;
    // Index 0 is in the one-entry table, so its font and colour replace the Times New Roman stored
    // in the record.
    ReadRecord(comboRecord(4, 0), named);
    EXPECT_EQ(named.logFont, theDefaultFonts[0].GetLogFont());
    EXPECT_EQ(named.color, theDefaultFonts[0].GetColor());
    CLvCombo outside;
    // The index equals the table's size, here 1, which is one past the last entry. The record's
    // own font then stays in use.
    ReadRecord(comboRecord(4, int(theDefaultFonts.size())), outside);
    EXPECT_STREQ(outside.logFont.faceName, "Times New Roman");
    theDefaultFonts = saved;
}

TEST(ComboBox, XmlMatchesItsGoldenText)
{
    CommonFields f;
    f.description = "";
    CLvCombo c;
    ReadRecord(comboRecord(4, -1, f), c);
    ExpectGolden("combobox.xml", ObjectXmlElement(c));
}

class ComboWindow : public ::testing::Test
{
protected:
    void SetUp() override { view.widget.resize(400, 300); }

    // The vector holds pointers, so a returned reference stays valid when a later call makes the
    // vector grow.
    CLvCombo& make(int id, MapRect rect = {10, 10, 160, 30})
    {
        auto c = std::make_unique<CLvCombo>();
        c->ID = id;
        c->rect = rect;
        c->accessLevel = 2;
        combos.push_back(std::move(c));
        return *combos.back();
    }
    void show()
    {
        view.widget.show();
        view.widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view.widget));
    }

    // Declared before the objects, so it is destroyed after them and outlives their windows.
    FakeMapView view;
    std::vector<std::unique_ptr<CLvCombo>> combos;
};

TEST_F(ComboWindow, HostFillsAndSelects)
{
    CLvCombo& c = make(3);
    ASSERT_EQ(c.CreateWindowOnce(&view, 1), 1);
    EXPECT_EQ(c.window->objectName(), "3");
    EXPECT_EQ(c.Window()->maxVisibleItems(), 10);

    // A line counts only once its line feed arrives, so the second text gives two items and drops
    // Blue. Filling selects the first item, and an empty text leaves no selection, -1.
    const struct
    {
        QByteArray text;
        QByteArrayList items;
        int current;
    } fills[] = {
        {"Red\nGreen\nBlue\n", {"Red", "Green", "Blue"}, 0},
        {"Red\nGreen\nBlue", {"Red", "Green"}, 0}, // a last line without its line feed
        {"", {}, -1},
    };
    for (const auto& t : fills) {
        EXPECT_EQ(c.SetText(t.text, 0), 0);
        EXPECT_EQ(c.ShownItems(), t.items) << t.text.constData();
        EXPECT_EQ(c.CurrentIndex(), t.current) << t.text.constData();
    }
    EXPECT_TRUE(c.items.isEmpty()); // the stored items stay

    c.SetText("Green\ngreen\nBlue\n", 0);
    // With send option 0 the exact text decides, case included. "3" matches no text and is taken
    // as a position counted from 1, giving index 2. With option 1, "2" gives index 1. "GREEN" and
    // "0" each follow a valid selection, so they show that a miss clears it.
    const struct
    {
        int sendoption;
        QByteArray text;
        int selected;
    } selections[] = {
        {0, "green", 1}, {0, "Green", 0}, {0, "GREEN", -1}, {0, "3", 2}, {1, "2", 1}, {1, "0", -1}, {1, "-7", -1},
    };
    for (const auto& t : selections) {
        c.sendoption = t.sendoption;
        c.SelectString(t.text);
        EXPECT_EQ(c.CurrentIndex(), t.selected) << t.text.constData();
    }

    c.SetText("Red\nGreen\nBlue\n", 0);
    // Unlike SelectString, this match ignores case: "blue" removes Blue.
    c.DeleteItem(7, "blue"); // no item 7: the item of that text
    EXPECT_EQ(c.ShownItems(), (QByteArrayList{"Red", "Green"}));
    // A valid position wins over the text: Red at 0 goes although Green is named.
    c.DeleteItem(0, "Green"); // the item at the position
    EXPECT_EQ(c.ShownItems(), QByteArrayList{"Green"});
    // A position past the end appends.
    c.AddItem(99, "Teal");
    EXPECT_EQ(c.ShownItems(), (QByteArrayList{"Green", "Teal"}));

    c.SetCurSel(1);
    c.sendoption = 0;
    EXPECT_EQ(c.GetValue(), "Teal");
    // GetValue counts from 0, so Teal, the second item, gives "1", while SelectString would need
    // "2" to select it.
    c.sendoption = 1;
    EXPECT_EQ(c.GetValue(), "1");
    c.SetCurSel(-1);
    EXPECT_EQ(c.GetValue(), "-1");
    c.sendoption = 0;
    EXPECT_EQ(c.GetValue(), "");

    // Stored and exported from what the window holds.
    CLvCombo back;
    ReadRecord(WriteRecord(c), back);
    EXPECT_EQ(back.items, (QByteArrayList{"Green", "Teal"}));
    EXPECT_TRUE(c.GetXmlElements().contains("<option value=\"Teal\">"));
}

TEST_F(ComboWindow, OperationsBeforeTheWindowAreKept)
{
    CLvCombo& c = make(4);
    c.items = {"stored"};
    // SetText replaces the stored item, and later calls act on the new list. Four lands at the end
    // despite position 0, and removing One moves Three to index 1.
    c.SetText("One\nTwo\nThree\n", 0);
    c.AddItem(0, "Four");
    c.DeleteItem(0, "One");
    c.SelectString("Three");
    EXPECT_EQ(c.CurrentIndex(), 1);
    c.CreateWindowOnce(&view, 1);
    EXPECT_EQ(c.ShownItems(), (QByteArrayList{"Two", "Three", "Four"}));
    EXPECT_EQ(c.Window()->currentText(), "Three");

    CLvCombo& plain = make(5);
    plain.items = {"a", "b"};
    plain.CreateWindowOnce(&view, 1);
    EXPECT_EQ(plain.ShownItems(), (QByteArrayList{"a", "b"}));
    EXPECT_EQ(plain.CurrentIndex(), 0); // the first is selected
}

TEST_F(ComboWindow, UserChangeIsReportedOnLeaving)
{
    CLvCombo& c = make(7);
    c.items = {"Red", "Green", "Blue"};
    CLvCombo& next = make(8, {10, 50, 160, 70});
    next.items = {"x"};
    c.CreateWindowOnce(&view, 1);
    next.CreateWindowOnce(&view, 1);
    show();

    c.window->setFocus();
    next.window->setFocus(); // nothing changed: nothing sent
    EXPECT_TRUE(view.sent.isEmpty());

    c.window->setFocus();
    // Filling selected Red, so one Down key moves to Green. The message starts with the object's
    // ID in five digits, and the text follows because the send option is 0.
    QTest::keyClick(c.window, Qt::Key_Down);
    next.window->setFocus();
    EXPECT_EQ(view.sent, QByteArrayList{"0000700003Green\r"});

    c.sendoption = 1;
    c.window->setFocus();
    QTest::keyClick(c.window, Qt::Key_Down);
    next.window->setFocus();
    // With send option 1 the position is sent in five digits, counted from 1: Blue at index 2 goes
    // out as 00003.
    EXPECT_EQ(view.sent.last(), "0000700003" "00003\r");

    // The host's own selection is no change of the user's.
    view.sent.clear();
    c.window->setFocus();
    c.SetCurSel(0);
    next.window->setFocus();
    EXPECT_TRUE(view.sent.isEmpty());
}

TEST_F(ComboWindow, ItemChosenInTheListIsReported)
{
    CLvCombo& c = make(9);
    c.items = {"Ward 4A", "Ward 4B", "ICU"};
    CLvCombo& next = make(10, {10, 50, 160, 70});
    next.items = {"x"};
    c.CreateWindowOnce(&view, 1);
    next.CreateWindowOnce(&view, 1);
    show();
    MapComboBox* box = c.Window();
    QAbstractItemView* list = box->view();

    // With the mouse: the list closes, the item applies, then the focus
    // moves on and the box reports the item chosen.
    box->setFocus();
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    // Qt's popup ignores a mouse release that comes within the double-click interval after
    // opening, so an earlier click would choose nothing.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseMove(list->viewport(), second);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.sent.isEmpty(); }, 2000));
    EXPECT_EQ(view.sent, QByteArrayList{"0000900003Ward 4B\r"});

    // With the keyboard.
    box->setFocus();
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    // The list opens at the current item, Ward 4B, so one Down key reaches ICU. The first message
    // is still in view.sent, hence the wait for two.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.sent.size() == 2; }, 2000));
    EXPECT_EQ(view.sent.last(), "0000900003ICU\r");
}

TEST_F(ComboWindow, DestroyedWhileFocusedWithAChangeReportsNothing)
{
    // Both ways a focused box with a pending change goes: with its object,
    // and with the view's window before the object.
    for (bool windowFirst : {false, true}) {
        // Made here and not by make(), because the test itself must decide when the object dies.
        auto c = std::make_unique<CLvCombo>();
        c->ID = 11;
        c->rect = {10, 10, 160, 30};
        c->accessLevel = 2;
        c->items = {"a", "b"};
        c->CreateWindowOnce(&view, 1);
        show();
        c->window->setFocus();
        QTest::keyClick(c->window, Qt::Key_Down);
        // Without a pending change the final check would pass for the wrong reason.
        ASSERT_TRUE(c->IsChangePending());
        view.sent.clear();
        if (windowFirst)
            delete c->window.data();
        c.reset();
        EXPECT_TRUE(view.sent.isEmpty()) << windowFirst;
    }
}

TEST_F(ComboWindow, DroppedListShowsTheBoxFont)
{
    // When the font changes: at creation only, again before the first
    // drop-down, or again after it.
    const struct
    {
        const char* name;
        bool changeBefore, changeAfter;
    } cases[] = {
        {"creation font", false, false},
        {"changed before dropping", true, false},
        {"changed after dropping", false, true},
    };
    show();
    int id = 20;
    for (const auto& t : cases) {
        CLvCombo& c = make(id++);
        c.items = {"Red", "Green", "Blue"};
        c.logFont = MapLogFont("Times New Roman");
        c.CreateWindowOnce(&view, 1);
        MapComboBox* box = c.Window();
        if (t.changeBefore) {
            // Changing logFont alone does not reach the widget; the SetFont call after it applies
            // the new font to the existing box.
            c.logFont = MapLogFont("Courier New");
            c.SetFont(nullptr);
        }
        // The box measures as a plain box of the same font and items does.
        QComboBox plain;
        // The reference box takes the tested box's current font, so the size comparison holds
        // whatever font the platform substitutes.
        plain.setFont(box->font());
        plain.addItems({"Red", "Green", "Blue"});
        EXPECT_EQ(box->sizeHint(), plain.sizeHint()) << t.name;

        box->showPopup();
        EXPECT_EQ(box->view()->font(), box->font()) << t.name;
        box->hidePopup();
        if (t.changeAfter) {
            c.logFont = MapLogFont("Courier New");
            c.SetFont(nullptr);
            // The list already exists from the first drop-down, so this catches a list that keeps
            // the font it was first shown with.
            box->showPopup();
            EXPECT_EQ(box->view()->font().family(), box->font().family()) << t.name;
            EXPECT_EQ(box->view()->font(), box->font()) << t.name;
            box->hidePopup();
        }
    }
}
