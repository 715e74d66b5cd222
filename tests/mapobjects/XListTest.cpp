#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "ArchiveHelpers.h"
#include "LvXListCtrl.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"

namespace {

// The list part (version 11, no columns of its own) then the XList part.
QByteArray xlistRecord(int version, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(11).Ints({0, 0}).Word(0).Ints({1, 1, 0, 1, 0, -1, 0}).Font(-13, 400, "Arial");
    b.Word(0).Ints({1, 1, 0}).Word(0).Ints({0, 1}).Close();
    b.Open().Int(version);
    if (version >= 1)
        b.Word(1).Int(2).Str("Old").Ints({50, 2});
    if (version >= 2) {
        b.Word(3);
        b.Int(2).Str("Name & co").Ints({100, 0, 0}).Str("");
        b.Int(2).Str("Done").Ints({40, 2, 2}).Str("");
        b.Int(2).Str("Dose").Ints({60, 3, 1}).Str("9(3).9");
    }
    // Readers of versions 1 and 2 do not move to this block's end.
    return b.Close().Close().bytes;
}

QList<CNewXColumnHeaders> threeColumns()
{
    return {{"Name", 100, CNewXColumnHeaders::Label, 2, 0, {}},
            {"Done", 40, CNewXColumnHeaders::Check, 2, 2, {}},
            {"Dose", 60, CNewXColumnHeaders::Edit, 2, 1, "9(3).9"}};
}

} // namespace

TEST(XList, RecordsOfEachVersion)
{
    const QByteArray bytes = xlistRecord(3);
    CLvXListCtrl x;
    EXPECT_EQ(ReadRecord(bytes, x), bytes.size());
    EXPECT_EQ(x.xcolumns.size(), 3);
    EXPECT_EQ(x.xcolumns[2].pic, "9(3).9");
    EXPECT_EQ(x.xcolumns[1].justify, 2);
    EXPECT_EQ(x.legacyXColumns.size(), 1);
    EXPECT_EQ(x.GetTypeName(), "XListControl");
    EXPECT_EQ(WriteRecord(x).toHex(), bytes.toHex());

    CLvXListCtrl old;
    const QByteArray oldBytes = xlistRecord(1);
    EXPECT_EQ(ReadRecord(oldBytes, old), oldBytes.size());
    ASSERT_EQ(old.xcolumns.size(), 1); // built from the old columns
    EXPECT_EQ(old.xcolumns[0].title, "Old");
    EXPECT_EQ(old.xcolumns[0].type, CNewXColumnHeaders::Check);
    EXPECT_EQ(old.xcolumns[0].justify, 0);
    EXPECT_TRUE(old.xcolumns[0].pic.isEmpty());
}

TEST(XList, XmlMatchesItsGoldenText)
{
    CommonFields c;
    c.description = "";
    CLvXListCtrl x;
    ReadRecord(xlistRecord(3, c), x);
    ExpectGolden("xlist.xml", ObjectXmlElement(x));
}

TEST(XList, ComboItemsSplitAtBars)
{
    CLvXListCtrl x;
    x.SetColumnComboItems(2, "Red|Green|Blue");
    EXPECT_EQ(x.comboItems.value(2), (QByteArrayList{"Red", "Green", "Blue"}));
    x.SetColumnComboItems(2, "Red|Green|");
    EXPECT_EQ(x.comboItems.value(2), (QByteArrayList{"Red", "Green", ""}));
    EXPECT_EQ(x.comboItems.value(0), QByteArrayList{}); // grown, empty before
}

class XListWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.widget.resize(500, 300);
        x.ID = 70;
        x.rect = {0, 0, 400, 200};
        x.accessLevel = 2;
        x.savesort = x.savedrag = 0;
        x.sortheader = 0;
        x.sendoption = 2;
        x.xcolumns = threeColumns();
        x.CreateWindowOnce(&view, 1);
        view.widget.show();
        x.SetText("k1\nA & B\n1\n12.5\nk2\nC\n0\n3.0\n", 0);
    }
    FakeMapView view;
    CLvXListCtrl x;
};

TEST_F(XListWindow, TypedCells)
{
    CListWindow* t = x.ListWindow();
    EXPECT_EQ(t->columns().title(2), "Dose");
    EXPECT_TRUE(t->columns().alignment(2) & Qt::AlignRight);
    EXPECT_EQ(t->cell(0, 0).text, "A & B"); // one ampersand shown
    EXPECT_EQ(x.GetCellText(0, 0), "A & B"); // and kept as the host sent it
    EXPECT_EQ(t->cell(0, 1).text, " ");
    EXPECT_EQ(t->cell(0, 1).check, 1);
    EXPECT_EQ(t->cell(1, 1).check, 0);
    EXPECT_EQ(t->cell(0, 2).check, -1); // no check box outside check columns
    // F2 edits the current cell of an edit column only.
    x.SelectString("00k1");
    QTest::keyClick(t, Qt::Key_F2);
    EXPECT_EQ(x.CellEditor(), nullptr);
    x.SelectString("02k1");
    QTest::keyClick(t, Qt::Key_F2);
    ASSERT_NE(x.CellEditor(), nullptr);
    EXPECT_EQ(x.CellEditor()->text(), "12.5");
    QTest::keyClick(x.CellEditor(), Qt::Key_Escape);
    EXPECT_EQ(x.GetColumnPicture(2), "9(3).9");
    EXPECT_EQ(x.GetColumnPicture(7), "");

    x.SetCellText("01k2\n1");
    EXPECT_EQ(t->cell(1, 1).check, 1);
    x.SetCellText("02k1\n99.9");
    EXPECT_EQ(t->cell(0, 2).text, "99.9");
    x.SetCellText("02nobody\n1.0"); // no row: nothing
    EXPECT_EQ(t->cell(1, 2).text, "3.0");
}

TEST_F(XListWindow, ColoursAndStrikeOut)
{
    CListWindow* t = x.ListWindow();
    x.SetCellColors("ALALL|255000000000000255");
    for (int p = 0; p < 2; ++p)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(t->cell(p, c).background, QColor(255, 0, 0));
            EXPECT_EQ(t->cell(p, c).foreground, QColor(0, 0, 255));
        }
    x.SetCellColors("01k2|000255000010020030");
    EXPECT_EQ(t->cell(1, 1).background, QColor(0, 255, 0));
    EXPECT_EQ(t->cell(1, 1).foreground, QColor(10, 20, 30));
    EXPECT_EQ(t->cell(0, 1).background, QColor(255, 0, 0));
    x.SetCellAttribute("00ALL|1");
    EXPECT_TRUE(t->cell(0, 0).strikeOut);
    EXPECT_TRUE(t->cell(1, 0).strikeOut);
    EXPECT_FALSE(t->cell(0, 1).strikeOut);
    x.SetCellAttribute("ALk1|0");
    EXPECT_FALSE(t->cell(0, 0).strikeOut);
    EXPECT_TRUE(view.sent.isEmpty()); // the host's changes report nothing
}

TEST_F(XListWindow, UserChangesAreReported)
{
    CListWindow* t = x.ListWindow();
    // The user ticks a box: the change, then the click on its row (an
    // XList is no grid control: no column).
    QTest::mouseClick(t, Qt::LeftButton, {}, t->checkRect(1, 1).center());
    EXPECT_EQ(t->cell(1, 1).check, 1);
    EXPECT_EQ(view.sent, (QByteArrayList{"0007000125" "01k2|1\r", "0007000003" "k2\r"}));
    view.sent.clear();
    QTest::mouseClick(t, Qt::LeftButton, {}, t->cellRect(0, 1).bottomRight()); // beside the box: no change
    EXPECT_EQ(t->cell(0, 1).check, 1);
    EXPECT_EQ(view.sent, QByteArrayList{"0007000003" "k1\r"});
    QTest::keyClick(t, Qt::Key_Space); // Space toggles the current check cell
    EXPECT_EQ(t->cell(0, 1).check, 0);
    EXPECT_EQ(view.sent.last(), "0007000125" "01k1|0\r");
    view.sent.clear();
    t->setCellText(0, 2, "7.5"); // the program's own change is no edit
    EXPECT_TRUE(view.sent.isEmpty());

    x.SetCellCombo("02k2");
    EXPECT_EQ(x.currentRow, 1);
    EXPECT_EQ(x.CurrentColumn(), 2);
    EXPECT_TRUE(x.IsEditColumn());
    ASSERT_NE(x.CellEditor(), nullptr); // the editor is open on the cell
    EXPECT_EQ(x.CellEditor()->text(), "3.0");
    x.CellEditor()->setFocus();
    QTest::keyClick(x.CellEditor(), Qt::Key_Escape);
    x.SetCellCombo("01k1"); // not an edit column: nothing
    EXPECT_EQ(x.CurrentColumn(), 2);
}

TEST_F(XListWindow, DateColumnsSortByDate)
{
    x.xcolumns = {{"When", 80, CNewXColumnHeaders::Date, 2, 0, {}},
                  {"Pic", 80, CNewXColumnHeaders::Image, 2, 0, {}}};
    x.sendoption = 0;
    x.sortheader = 1;
    x.Create(&view, 1);
    x.SetText("12/31/2023\nb.png\n1/2/2023\na.png\n\nc.png\n", 0);
    x.SortByColumn(1); // sort the image column first: as text
    EXPECT_EQ(x.ShownText(0, 1), "a.png");
    x.SortByColumn(0); // by date, empty first
    EXPECT_EQ(x.ShownText(0, 1), "c.png");
    EXPECT_EQ(x.ShownText(1, 0), "1/2/2023");
    EXPECT_EQ(x.ShownText(2, 0), "12/31/2023");
}
