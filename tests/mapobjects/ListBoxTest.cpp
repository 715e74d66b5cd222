/*
 * Checks how CLvListBox reads its record versions, how the host fills, selects and deletes items,
 * and which messages the user's clicks send. The send option sets how rows are named: with 0 by
 * their text, with 1 by their number, and with 2 the host sends a key ahead of each text. The
 * host's calls may come before CreateWindowOnce; they are kept and show once the window exists.
 * The window tests read the outgoing messages from the sent list of one fake view.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ArchiveHelpers.h"
#include "LvListBox.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"

namespace {

QByteArray listBoxRecord(int version, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version);
    if (version >= 1)
        b.Ints({1, 1});
    // The check list flag of version 2 stands between the flags and the items of version 1, so the
    // blocks do not simply follow in order of version.
    if (version >= 2)
        b.Int(1);
    if (version >= 1)
        b.Word(2).Str("Bed <1>").Str("Bed & 2");
    if (version >= 3)
        b.Int(-1).Font(-16, 700, "Courier New");
    return b.Close().Close().bytes;
}

} // namespace

TEST(ListBox, RecordsOfEachVersion)
{
    // Missing fields keep their defaults: no items before version 1, and Arial until version 3
    // brings its own font.
    const struct
    {
        int version, sendoption, checklist, items;
        const char* face;
    } cases[] = {
        {0, 0, 0, 0, "Arial"}, {1, 1, 0, 2, "Arial"}, {2, 1, 1, 2, "Arial"}, {3, 1, 1, 2, "Courier New"},
    };
    for (const auto& t : cases) {
        const QByteArray bytes = listBoxRecord(t.version);
        CLvListBox l;
        EXPECT_EQ(ReadRecord(bytes, l), bytes.size()) << t.version;
        EXPECT_EQ(l.sendoption, t.sendoption) << t.version;
        EXPECT_EQ(l.checklist, t.checklist) << t.version;
        EXPECT_EQ(l.items.size(), t.items) << t.version;
        EXPECT_STREQ(l.logFont.faceName, t.face) << t.version;
        // Version 3 is the layout that the writer produces, so only this one can match byte for
        // byte.
        if (t.version == 3)
            EXPECT_EQ(WriteRecord(l).toHex(), bytes.toHex());
    }
}

TEST(ListBox, XmlMatchesItsGoldenText)
{
    CommonFields c;
    c.description = "";
    CLvListBox l;
    ReadRecord(listBoxRecord(3, c), l);
    ExpectGolden("listbox.xml", ObjectXmlElement(l));
}

class ListBoxWindow : public ::testing::Test
{
protected:
    CLvListBox& make(int id, int sendoption, int multiselect = 0)
    {
        auto l = std::make_unique<CLvListBox>();
        l->ID = id;
        l->rect = {10, 10, 210, 160};
        l->accessLevel = 2;
        l->sendoption = sendoption;
        l->multiselect = multiselect;
        boxes.push_back(std::move(l));
        return *boxes.back();
    }
    QPoint itemCentre(CLvListBox& l, int row)
    {
        return l.ListBox()->cellRect(row, 0).center();
    }
    FakeMapView view;
    // Held by pointer, so the references that make returns stay valid when the vector grows.
    // Declared after the view, so the boxes are destroyed before it.
    std::vector<std::unique_ptr<CLvListBox>> boxes;
};

TEST_F(ListBoxWindow, HostFillsAndSelects)
{
    CLvListBox& l = make(4, 0);
    l.items = {"stored"};
    l.CreateWindowOnce(&view, 1);
    EXPECT_EQ(l.ShownItems(), QByteArrayList{"stored"});
    l.SetText("one\ntwo", 0); // the last line lacks its line feed
    EXPECT_EQ(l.ShownItems(), QByteArrayList{"one"});
    // A leading 0xFF byte appends instead of replacing: the one item already shown and these four
    // make five.
    l.SetText("\xFF" "two\nthree\nfour\nfive\n", 0);
    EXPECT_EQ(l.ShownItems().size(), 5);
    // Row 99 is past the end, so the item goes last; row 0 below puts the item first.
    l.AddItem(99, "six");
    EXPECT_EQ(l.ShownItems().last(), "six");
    l.AddItem(0, "zero");
    EXPECT_EQ(l.ShownItems().first(), "zero");
    l.SelectString("three");
    EXPECT_EQ(l.GetValue(), "three");
    // No item has this text, so it is read as a row number counted from one. The list now starts
    // with zero, one, so row 2 is one.
    l.SelectString("00002");
    EXPECT_EQ(l.GetValue(), "one");
    // A text that matches nothing clears the selection.
    l.SelectString("missing");
    EXPECT_EQ(l.GetValue(), "");
    // There is no row 42, so the row is found by its text. The call with row 0 below goes by the
    // number and needs no text.
    l.DeleteItem(42, "six");
    EXPECT_FALSE(l.ShownItems().contains("six"));
    l.DeleteItem(0, "");
    EXPECT_EQ(l.ShownItems().first(), "one");
    CLvListBox back;
    ReadRecord(WriteRecord(l), back); // saved with what the host added
    EXPECT_EQ(back.items, l.ShownItems());
}

TEST_F(ListBoxWindow, KeysAndNumbers)
{
    CLvListBox& keyed = make(5, 2);
    keyed.CreateWindowOnce(&view, 1);
    // With send option 2 the lines come in pairs, the key and then the text to show.
    keyed.SetText("K1\nFirst\nK2\nSecond\n", 0);
    EXPECT_EQ(keyed.ShownItems(), (QByteArrayList{"First", "Second"}));
    // Blanks at the end of a key do not count. The value is the row counted from zero, and -1 when
    // nothing is selected.
    keyed.SelectString("K2  ");
    EXPECT_EQ(keyed.GetValue(), "1");
    keyed.SelectString("K9");
    EXPECT_EQ(keyed.GetValue(), "-1");
    // The key finds the row, as there is no row 5. The freed place in keys is kept with a blank,
    // so keys still has two entries while one item is shown.
    keyed.DeleteItem(5, "K1");
    EXPECT_EQ(keyed.keys, (QByteArrayList{" ", "K2"}));
    EXPECT_EQ(keyed.ShownItems(), QByteArrayList{"Second"});
    keyed.AddItem(7, "K3  \nThird");
    EXPECT_EQ(keyed.keys.last(), "K3");

    CLvListBox& numbered = make(6, 1);
    numbered.CreateWindowOnce(&view, 1);
    numbered.SetText("a\nb\nc\n", 0);
    // The host counts rows from one and GetValue from zero, so 00003 comes back as 2.
    numbered.SelectString("00003");
    EXPECT_EQ(numbered.GetValue(), "2");

    CLvListBox& multi = make(7, 0, 1);
    EXPECT_EQ(multi.GetValue(), "UNSUPPORTED");
}

TEST_F(ListBoxWindow, OperationsBeforeTheWindowAreKept)
{
    CLvListBox& l = make(8, 0);
    l.SetText("a\nb\n", 0);
    // Row -1 appends, so c ends up behind the two lines of the text.
    l.AddItem(-1, "c");
    l.SelectString("b");
    l.CreateWindowOnce(&view, 1);
    EXPECT_EQ(l.ShownItems(), (QByteArrayList{"a", "b", "c"}));
    EXPECT_EQ(l.GetValue(), "b");
}

TEST_F(ListBoxWindow, UserSelectionsAreReported)
{
    CLvListBox& l = make(9, 1);
    l.CreateWindowOnce(&view, 1);
    view.widget.show();
    l.SetText("a\nb\nc\n", 0);
    EXPECT_TRUE(view.sent.isEmpty()); // the host's filling reports nothing
    QTest::mouseClick(l.ListBox(), Qt::LeftButton, {}, itemCentre(l, 1));
    // The message is the ID 00009, the code 00003 for a selection and the row 00002, counted from
    // one.
    EXPECT_EQ(view.sent, QByteArrayList{"0000900003" "00002\r"});
    view.sent.clear();
    QTest::mouseClick(l.ListBox(), Qt::LeftButton, {}, itemCentre(l, 2));
    QTest::mouseDClick(l.ListBox(), Qt::LeftButton, {}, itemCentre(l, 2));
    // A double click is reported with the code 00007. Only the last message is compared, because
    // the click before it reports as well.
    EXPECT_EQ(view.sent.last(), "0000900007" "00003\r");

    CLvListBox& multi = make(10, 0, 1);
    // Placed to the right of the first box, which ends at 210, so that the clicks below reach this
    // one.
    multi.rect = {220, 10, 400, 160};
    multi.CreateWindowOnce(&view, 1);
    multi.SetText("x\ny\n", 0);
    view.sent.clear();
    QTest::mouseClick(multi.ListBox(), Qt::LeftButton, {}, itemCentre(multi, 0));
    QTest::mouseClick(multi.ListBox(), Qt::LeftButton, {}, itemCentre(multi, 1));
    QTest::mouseClick(multi.ListBox(), Qt::LeftButton, {}, itemCentre(multi, 0));
    // In a multiple selection a plain click toggles its row: 00004 reports a row that was
    // selected, 00005 one that was deselected, as the second click on x shows.
    EXPECT_EQ(view.sent, (QByteArrayList{"0001000004x\r", "0001000004y\r", "0001000005x\r"}));
}
