/*
 * Checks CLvListCtrl from its record versions to the window that shows its rows, along with the
 * sort functions it relies on. The host's texts are split at line feeds into rows and cells, and
 * the user's clicks and edits go back as messages in the fake view's sent list. Rows have a number
 * from the order in which they were filled and a place where they are shown; sorting and deleting
 * change the place only, so the tests must not mix the two. The arrangement a user makes is saved
 * to a profile when the control goes away and read again when its window is created.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "ArchiveHelpers.h"
#include "IniFile.h"
#include "ListSort.h"
#include "LvListCtrl.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "ObjectXmlGolden.h"
#include "PaintHelpers.h"

namespace {

// The list control's class part of a version, by hand.
QByteArray listRecord(int version, int grid = 1, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version);
    if (version >= 1)
        b.Ints({2, 0}).Word(2).Str("Name").Str("Bed").Ints({0, 1, 1, 0});
    if (version >= 2)
        b.Int(1);
    if (version >= 3)
        b.Ints({-1, 0x00FF0000}).Font(-12, 400, "Arial");
    // The column list of version 4, with a title and a width for each column. Later versions still
    // carry it in front of the fuller list.
    if (version >= 4)
        b.Word(1).Str("Old & <legacy>").Int(77);
    if (version >= 5)
        b.Int(grid);
    if (version >= 6)
        b.Int(1);
    if (version >= 7)
        b.Int(0);
    // Version 8 adds no field, so its record differs from version 7 in the number only.
    if (version >= 9) {
        b.Word(2);
        // The leading 1 of each column becomes the last member of CColumnHeaders2; title, width
        // and the closing number keep their order.
        b.Int(1).Str("Patient \"name\"").Ints({150, 0});
        b.Int(1).Str("Admitted").Ints({90, 1});
    }
    if (version >= 10)
        b.Int(1);
    if (version >= 11)
        b.Int(0);
    return b.Close().Close().bytes;
}

} // namespace

TEST(ListControl, Version11RecordRoundTrips)
{
    const QByteArray bytes = listRecord(11);
    CLvListCtrl l;
    EXPECT_EQ(ReadRecord(bytes, l), bytes.size());
    EXPECT_EQ(l.sendoption, 2);
    EXPECT_EQ(l.titleList, (QByteArrayList{"Name", "Bed"}));
    EXPECT_EQ(l.sortheader, 0);
    EXPECT_EQ(l.savesort, 1);
    EXPECT_EQ(l.dragheader, 1);
    EXPECT_EQ(l.savedrag, 0);
    EXPECT_EQ(l.multiselect, 1);
    EXPECT_EQ(l.textcolor, 0x00FF0000u);
    // The version 4 list is kept beside columns, though it no longer decides what is shown,
    // because the writer has to put it back into the record.
    EXPECT_EQ(l.legacyColumns, (QList<CColumnHeaders>{{"Old & <legacy>", 77}}));
    EXPECT_EQ(l.grid, 1);
    EXPECT_EQ(l.editable, 1);
    EXPECT_EQ(l.columns, (QList<CColumnHeaders2>{{"Patient \"name\"", 150, 0, 1}, {"Admitted", 90, 1, 1}}));
    EXPECT_EQ(l.keyboardnotify, 1);
    EXPECT_EQ(l.sortOnLoad, 0);
    EXPECT_EQ(l.sortColumn, -1); // no sorting on load
    // The type name follows the grid flag, which this record sets.
    EXPECT_EQ(l.GetTypeName(), "GridListControl");
    EXPECT_EQ(WriteRecord(l).toHex(), bytes.toHex());
}

TEST(ListControl, OlderVersionsBuildTheirColumns)
{
    // The columns come from the fullest list in the record: the plain titles up to version 3, the
    // version 4 list up to version 8, and the full list from version 9. Titles alone have no
    // width, so Name gets 24 and Bed 23. Each of these versions sorts by column 0, as the field
    // that turns sorting off comes with version 11.
    const struct
    {
        int version;
        QList<CColumnHeaders2> columns;
        int multiselect, grid, keyboardnotify, sortColumn;
    } cases[] = {
        {1, {{"Name", 24, 0, 1}, {"Bed", 23, 0, 1}}, 0, 0, 0, 0}, // title length + 20
        {3, {{"Name", 24, 0, 1}, {"Bed", 23, 0, 1}}, 1, 0, 0, 0},
        {4, {{"Old & <legacy>", 77, 0, 1}}, 1, 0, 0, 0},
        {8, {{"Old & <legacy>", 77, 0, 1}}, 1, 1, 0, 0},
        {10, {{"Patient \"name\"", 150, 0, 1}, {"Admitted", 90, 1, 1}}, 1, 1, 1, 0},
    };
    for (const auto& t : cases) {
        const QByteArray bytes = listRecord(t.version);
        CLvListCtrl l;
        EXPECT_EQ(ReadRecord(bytes, l), bytes.size()) << t.version;
        EXPECT_EQ(l.columns, t.columns) << t.version;
        EXPECT_EQ(l.multiselect, t.multiselect) << t.version;
        EXPECT_EQ(l.grid, t.grid) << t.version;
        EXPECT_EQ(l.keyboardnotify, t.keyboardnotify) << t.version;
        EXPECT_EQ(l.sortColumn, t.sortColumn) << t.version;
    }
}

TEST(ListControl, XmlMatchesItsGoldenText)
{
    CommonFields c;
    c.description = "";
    // The two records differ only in the grid flag, and each has its own golden text.
    CLvListCtrl grid;
    ReadRecord(listRecord(11, 1, c), grid);
    CLvListCtrl plain;
    ReadRecord(listRecord(11, 0, c), plain);
    ExpectGolden("gridlist.xml", ObjectXmlElement(grid));
    ExpectGolden("listcontrol.xml", ObjectXmlElement(plain));
}

TEST(ListSort, TotalOrderForMixedCells)
{
    // Dates are read with the month first: 12/31 is valid, while 13/40 has no such month.
    EXPECT_TRUE(ParseListDate("12/31/2023").isValid());
    EXPECT_TRUE(ParseListDate("1/2/2023 10:30").isValid());
    EXPECT_FALSE(ParseListDate("soon").isValid());
    EXPECT_FALSE(ParseListDate("13/40/2023").isValid());

    // Order lists the original row numbers in their new sequence. In the last case the empty rows
    // 2 and 5 come first, then the equal dates 0 and 3, then the texts 1 and 4 as they stood.
    // Descending is not the ascending order read backwards: A and a stay 1, 3 in both directions
    // because equal rows are never swapped.
    const struct
    {
        QList<QByteArray> texts;
        bool dates;
        int direction;
        QList<int> order;
    } cases[] = {
        {{"12/31/2023", "1/2/2023", ""}, true, 1, {2, 1, 0}},     // empty first, then by date
        {{"12/31/2023", "1/2/2023", ""}, true, -1, {0, 1, 2}},
        {{"b", "a", "12/31/2023", ""}, true, 1, {3, 2, 0, 1}},     // texts that are no dates stay in order
        {{"b", "A", "c", "a"}, false, 1, {1, 3, 0, 2}},            // no case; equal keys keep their order
        {{"b", "A", "c", "a"}, false, -1, {2, 0, 1, 3}},
        {{"x", "x", "x"}, false, -1, {0, 1, 2}},
        {{"3/1/2024", "x", "", "3/1/2024", "y", ""}, true, 1, {2, 5, 0, 3, 1, 4}},
    };
    for (const auto& t : cases) {
        QList<int> rows;
        for (int i = 0; i < t.texts.size(); ++i)
            rows.append(i);
        EXPECT_EQ(SortedRows(rows, t.texts, t.dates, t.direction), t.order);
    }
    // Transitive over every triple of a mixed set.
    const QList<QByteArray> mixed = {"", "1/2/2023", "zz", "12/31/2023", "AA", " ", "2/2/22"};
    for (const auto& a : mixed)
        for (const auto& b : mixed)
            for (const auto& c : mixed) {
                // A sort needs an order without cycles. Comparing two dates by time but a date and
                // a text by letters could form one, so every combination of the set is tried.
                const auto ka = MakeSortKey(a, true), kb = MakeSortKey(b, true), kc = MakeSortKey(c, true);
                if (CompareSortKeys(ka, kb, true) < 0 && CompareSortKeys(kb, kc, true) < 0)
                    EXPECT_LT(CompareSortKeys(ka, kc, true), 0) << a.constData() << b.constData() << c.constData();
                // Swapping the two sides must turn less into greater, or the result would depend
                // on which row the sort looks at first.
                EXPECT_EQ(CompareSortKeys(ka, kb, true) < 0, CompareSortKeys(kb, ka, true) > 0);
            }
}

class ListWindow : public ::testing::Test
{
protected:
    void SetUp() override { view.widget.resize(600, 400); }

    CLvListCtrl& make(int id, int sendoption, int columnCount = 2)
    {
        auto l = std::make_unique<CLvListCtrl>();
        l->ID = id;
        l->rect = {10, 10, 410, 210};
        l->accessLevel = 2;
        l->sendoption = sendoption;
        // Without saving, a test does not pick up an arrangement that another one left in the
        // profile. The test of the profile turns both flags on again.
        l->savesort = 0;
        l->savedrag = 0;
        for (int i = 0; i < columnCount; ++i)
            l->columns.append({"C" + QByteArray::number(i), 80, 0, 1});
        lists.push_back(std::move(l));
        return *lists.back();
    }
    // Collects the texts by place, top to bottom as shown, which is not the order of the row
    // numbers once the list is sorted or rows are deleted.
    static QList<QByteArrayList> shown(const CLvListCtrl& l)
    {
        QList<QByteArrayList> rows;
        for (int p = 0; p < l.ListWindow()->rowCount(); ++p) {
            QByteArrayList cells;
            for (int c = 0; c < l.ListWindow()->columns().count(); ++c)
                cells << l.ShownText(p, c);
            rows << cells;
        }
        return rows;
    }
    // Tests that send clicks or compare colours of the active palette need the window to be shown
    // and active, so they call this after creating the list.
    void show()
    {
        view.widget.show();
        view.widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view.widget));
    }
    QPoint cellCentre(const CLvListCtrl& l, int row, int column)
    {
        return l.ListWindow()->cellRect(row, column).center();
    }

    FakeMapView view;
    // Held by pointer, so references from make stay valid as more lists are added. Declared after
    // the view, so the lists are destroyed before it.
    std::vector<std::unique_ptr<CLvListCtrl>> lists;
};

TEST_F(ListWindow, HostFillsRowsAndCells)
{
    CLvListCtrl& l = make(9, 0);
    // Without a sort header the rows stay in the order of the host's text.
    l.sortheader = 0;
    ASSERT_EQ(l.CreateWindowOnce(&view, 1), 1);
    EXPECT_EQ(l.window->objectName(), "9");
    EXPECT_EQ(l.ListWindow()->columns().count(), 2);
    EXPECT_EQ(l.ListWindow()->columns().title(0), "C0");

    // Each row takes as many pieces as there are columns. With two columns, three pieces fill one
    // row and the first cell of the next.
    l.SetText("A\nB\nC\n", 0);
    EXPECT_EQ(shown(l), (QList<QByteArrayList>{{"A", "B"}, {"C", ""}}));
    l.SetText("A\nB", 0); // the last piece without its line feed is dropped
    EXPECT_EQ(shown(l), (QList<QByteArrayList>{{"A", ""}}));
    // Blanks at the end of a cell are removed, so the first cell shows as A.
    l.SetText("A  \nB\nC\nD\n", 0);
    // The leading 0xFF byte makes this an addition. The literal is split because E is a hex digit
    // and would otherwise be read as part of the escape.
    l.SetText("\xFF" "E\nF\n", 0); // appended after the rows in use
    EXPECT_EQ(shown(l), (QList<QByteArrayList>{{"A", "B"}, {"C", "D"}, {"E", "F"}}));
    EXPECT_EQ(l.GetCellText(2, 1), "F");

    l.AddItem(-1, "X");
    EXPECT_EQ(shown(l).last(), (QByteArrayList{"X", ""}));
    EXPECT_EQ(l.currentRow, 3); // the added row is selected
    EXPECT_EQ(l.GetValue(), "X");
    // AddItem gives the same row with or without the closing line feed, unlike SetText, which
    // needs it.
    l.AddItem(-1, "Y\n");
    EXPECT_EQ(shown(l).last(), (QByteArrayList{"Y", ""}));

    // The text is two digits for the column, the name of the row up to the line feed, and the new
    // cell. With send option 0 the name is the row's first cell, so 01C means column 1 of the row
    // C.
    l.SetCellText("01C\nchanged  ");
    EXPECT_EQ(l.ShownText(1, 1), "changed");
    l.SetCellText("00A\nA2");
    EXPECT_EQ(l.ShownText(0, 0), "A2");
    EXPECT_EQ(l.GetCellText(0, 0), "A2"); // the stored first cell follows (send option 0)
    // No row has this name, so no cell changes.
    l.SetCellText("01nowhere\nlost");
    EXPECT_EQ(l.ShownText(0, 1), "B");

    // Row 1 exists, so the number decides and the text may be empty. The rows left are A2, E, X
    // and Y.
    l.DeleteItem(1, "");
    EXPECT_EQ(shown(l).size(), 4);
    EXPECT_EQ(l.ShownText(1, 0), "E");
    l.DeleteItem(99, "E"); // no row 99: the row of that text
    EXPECT_EQ(l.ShownText(1, 0), "X");

    // X is shown in second place by now but is still row 3. Deleted rows leave a gap in the
    // numbers, so currentRow cannot be used as a place on the screen.
    l.SelectString("X");
    EXPECT_EQ(l.currentRow, 3);
    l.SelectString("nothing");
    EXPECT_EQ(l.currentRow, -1);
    l.SetCurSel(0);
    EXPECT_EQ(l.currentRow, 0);
    // Row -1 takes the selection away from the whole list.
    l.SetSel(-1, 0);
    EXPECT_EQ(l.currentRow, -1);
    EXPECT_TRUE(l.ListWindow()->selectedRows().isEmpty());
}

TEST_F(ListWindow, KeysNameTheRows)
{
    CLvListCtrl& l = make(10, 2);
    l.sortheader = 0;
    l.CreateWindowOnce(&view, 1);
    // With send option 2 each row starts with its key, which is not shown, so two columns take
    // three pieces.
    l.SetText("K1\nA\nB\nK2\nC\nD\n", 0);
    EXPECT_EQ(l.rowKeys, (QByteArrayList{"K1", "K2"}));
    l.SelectItem("K2", 1);
    EXPECT_EQ(l.currentRow, 1);
    EXPECT_EQ(l.GetValue(), "K2");
    l.DeleteItem(0, "K1");
    EXPECT_EQ(shown(l), (QList<QByteArrayList>{{"C", "D"}}));
    // The key of a deleted row is replaced by a blank rather than removed, so the keys behind it
    // keep their places.
    EXPECT_EQ(l.rowKeys[0], " ");

    // Row keys survive a refill until new rows take their places.
    l.SetText("K7\nE\nF\n", 0);
    // The new text has one row, so only the first key is overwritten and K2 remains from the
    // earlier fill.
    EXPECT_EQ(l.rowKeys, (QByteArrayList{"K7", "K2"}));
    EXPECT_EQ(l.FindItemIndex("K7"), 0);
    EXPECT_EQ(l.FindItemIndex("K2"), -1); // its row is gone: "K2" read as a number minus one
    EXPECT_EQ(l.FindItemIndex("K9"), -1);
}

TEST_F(ListWindow, SortingKeepsRowNumbersForTheHost)
{
    CLvListCtrl& l = make(11, 1);
    l.CreateWindowOnce(&view, 1);
    l.SetText("pear\n1\napple\n2\nfig\n3\n", 0);
    // Sorted by the first column, ascending, from the start.
    EXPECT_EQ(shown(l), (QList<QByteArrayList>{{"apple", "2"}, {"fig", "3"}, {"pear", "1"}}));
    // Row 0 is still pear: the host's row number finds it wherever it is shown.
    l.SetCellText("010\nuno");
    // The change was sent as 010, which is column 01 and row number 0. Pear has that number from
    // the fill and is now shown last, at place 2.
    EXPECT_EQ(l.ShownText(2, 1), "uno");
    // Repeating the column reverses the direction, while another column starts again ascending.
    l.SortByColumn(0); // the same column again: descending
    EXPECT_EQ(l.sortDirection, -1);
    EXPECT_EQ(shown(l).first().first(), "pear");
    l.SortByColumn(0);
    EXPECT_EQ(l.sortDirection, 1);
    l.SortByColumn(1); // another column: ascending
    EXPECT_EQ(l.sortColumn, 1);
    EXPECT_EQ(l.sortDirection, 1);
    // The order agrees with the texts as they were filled, 1, 2 and 3. The uno that was put in
    // later does not move pear to the end.
    EXPECT_EQ(shown(l), (QList<QByteArrayList>{{"pear", "uno"}, {"apple", "2"}, {"fig", "3"}}));

    CLvListCtrl& fixed = make(12, 1);
    fixed.sortheader = 0;
    fixed.CreateWindowOnce(&view, 1);
    // Each row is a letter and an empty cell. A sort would put a first, so b in the first place
    // shows that none took place.
    fixed.SetText("b\n\na\n\n", 0);
    fixed.SortByColumn(0); // no sort header: no sorting
    EXPECT_EQ(fixed.ShownText(0, 0), "b");
}

TEST_F(ListWindow, ColumnsFromTheHostAndRescale)
{
    CLvListCtrl& l = make(13, 0);
    l.CreateWindowOnce(&view, 1);
    // The host's text has fixed fields: two digits for the column, 50 characters for the title and
    // three digits for the width. The title must be padded to its full length, or the width would
    // be read from the wrong place.
    const QByteArray title = QByteArray("Ward").leftJustified(50, ' ');
    view.display = {800, 600}; // shown at the design resolution
    l.SetColumns("01" + title + "120");
    EXPECT_EQ(l.columns[1].title, "Ward");
    EXPECT_EQ(l.columns[1].pixels, 120);
    EXPECT_EQ(l.ListWindow()->columns().width(1), 120);
    EXPECT_EQ(l.ListWindow()->columns().title(1), "Ward");
    // A blank title keeps the old title, just as a zero width keeps the old width.
    l.SetColumns("01" + QByteArray(50, ' ') + "000");
    EXPECT_EQ(l.columns[1].pixels, 120); // width 0 keeps the width
    EXPECT_EQ(l.columns[1].title, "Ward");
    // Twice the design resolution, so the host's width of 50 becomes 100 pixels.
    view.display = {1600, 1200};
    l.SetColumns("00" + title + "050");
    EXPECT_EQ(l.columns[0].pixels, 100);
    l.SetColumns("05" + title + "050"); // no such column
    EXPECT_EQ(l.columns.size(), 2);
    // From 800 to 400 the width of 100 is halved.
    l.Rescale(800, 600, 400, 300);
    EXPECT_EQ(l.columns[0].pixels, 50);
    l.Rescale(0, 0, 400, 300); // a zero origin never divides
    EXPECT_EQ(l.columns[0].pixels, 50);
}

TEST_F(ListWindow, OperationsBeforeTheWindowAreKept)
{
    CLvListCtrl& l = make(14, 0);
    l.sortheader = 0;
    l.SetText("A\nB\nC\nD\n", 0);
    // The line feed divides the text into the two cells of one new row.
    l.AddItem(-1, "E\nF");
    // The row is named before any window exists. C is the first cell of the second row, so row 1
    // has to be selected once the window is created.
    l.SelectString("C");
    l.CreateWindowOnce(&view, 1);
    EXPECT_EQ(shown(l), (QList<QByteArrayList>{{"A", "B"}, {"C", "D"}, {"E", "F"}}));
    EXPECT_EQ(l.currentRow, 1);
}

TEST_F(ListWindow, ClicksReportTheRow)
{
    CLvListCtrl& l = make(15, 1);
    l.sortheader = 0;
    l.CreateWindowOnce(&view, 1);
    show();
    l.SetText("A\nB\nC\nD\n", 0);
    QTest::mouseClick(l.ListWindow(), Qt::LeftButton, {}, cellCentre(l, 1, 0));
    // The ID 00015, the code 00003 for a click, and the row counted from one.
    EXPECT_EQ(view.sent, QByteArrayList{"0001500003" "00002\r"});
    view.sent.clear();
    // A double click: a click, then the second press as a double click.
    QTest::mouseClick(l.ListWindow(), Qt::LeftButton, {}, cellCentre(l, 0, 1));
    QTest::mouseDClick(l.ListWindow(), Qt::LeftButton, {}, cellCentre(l, 0, 1));
    ASSERT_FALSE(view.sent.isEmpty());
    // The code 00007 stands for the double click. The clicks were in column 1, but without a grid
    // only the row is reported.
    EXPECT_EQ(view.sent.last(), "0001500007" "00001\r");
    // The same row as in the message, but GetValue counts from zero.
    EXPECT_EQ(l.GetValue(), "0");
}

TEST_F(ListWindow, GridReportsCellsAndEdits)
{
    CLvListCtrl& l = make(16, 0);
    l.grid = 1;
    l.editable = 1;
    l.sortheader = 0;
    l.CreateWindowOnce(&view, 1);
    show();
    EXPECT_TRUE(l.ListWindow()->showGrid());
    l.SetText("Ann\n4\nBob\n7\n", 0);
    QTest::mouseClick(l.ListWindow(), Qt::LeftButton, {}, cellCentre(l, 1, 1));
    // In a grid a click is reported with the code 00126, the column in two digits and the first
    // cell of the row. This is the form in which SetCellText and SelectString name a cell.
    EXPECT_EQ(view.sent, QByteArrayList{"0001600126" "01Bob\r"});
    // The user edits a cell in place (a second click on the current cell).
    view.sent.clear();
    QTest::mouseClick(l.ListWindow(), Qt::LeftButton, {}, cellCentre(l, 1, 1));
    ASSERT_NE(l.CellEditor(), nullptr);
    // The typed 9 takes the place of the old 7 instead of following it, as the message below
    // shows.
    QTest::keyClicks(l.CellEditor(), "9");
    QTest::keyClick(l.CellEditor(), Qt::Key_Return);
    // An edit is reported with the code 00125, the cell as in a click, a bar and the new text.
    EXPECT_EQ(view.sent.last(), "0001600125" "01Bob|9\r");
    // The host's changes are no edits of the user's.
    view.sent.clear();
    l.SetCellText("01Bob\n8");
    EXPECT_TRUE(view.sent.isEmpty());
    // The two digits choose the column, so a cell and not only a row becomes current.
    l.SelectString("01Ann");
    EXPECT_EQ(l.currentRow, 0);
    EXPECT_EQ(l.CurrentColumn(), 1);
}

TEST_F(ListWindow, MultiSelectionReportsInABracket)
{
    CLvListCtrl& l = make(17, 0, 1);
    l.multiselect = 1;
    l.sortheader = 0;
    l.CreateWindowOnce(&view, 1);
    show();
    l.SetText("a\nb\nc\n", 0);
    QTest::mouseClick(l.ListWindow(), Qt::LeftButton, {}, cellCentre(l, 0, 0));
    view.sent.clear();
    // With Ctrl held, c joins the selection and a stays in it.
    QTest::mouseClick(l.ListWindow(), Qt::LeftButton, Qt::ControlModifier, cellCentre(l, 2, 0));
    // These are two messages, not five: the literals after the comma join into one. It opens with
    // 00106, names each selected row with 00003, including a from the earlier click, and closes
    // with 00107.
    EXPECT_EQ(view.sent, (QByteArrayList{"0001700106", "0001700106"
                                                      "0001700003a\r"
                                                      "0001700003c\r"
                                                      "0001700107"}));
}

TEST_F(ListWindow, UserArrangementIsKeptPerMap)
{
    // A line break or a closing bracket would cut the section's header short in the profile, so
    // these characters are left out of its name and the rest is joined to wardx.
    view.document.pathName = "ward\r\n]x";
    {
        CLvListCtrl& l = make(18, 0, 3);
        l.savesort = 1;
        l.savedrag = 1;
        l.CreateWindowOnce(&view, 1);
        EXPECT_EQ(l.profileSection, "Map Options wardx");
        // The first call makes column 2 the sort column, ascending, and the second reverses it.
        // This gives the direction -1 that is read from the profile below.
        l.SortByColumn(2);
        l.SortByColumn(2);
        l.ListWindow()->moveColumn(2, 0); // shows 2 0 1
        lists.clear();         // saves on the way out
    }
    IniFile& profile = IniFile::profile();
    EXPECT_EQ(profile.readInt("Map Options wardx", "ListCtrl18SortCol", 0), 2);
    EXPECT_EQ(profile.readInt("Map Options wardx", "ListCtrl18SortDir", 0), -1);
    // The columns are stored from the last place to the first, so 2 0 1 on the screen is written
    // as 1 0 2.
    EXPECT_EQ(profile.readString("Map Options wardx", "ListCtrl18Order"), "1 0 2");

    // The ID is part of the profile's names, so the new list needs the same ID and map to find
    // what the first one saved.
    CLvListCtrl& again = make(18, 0, 3);
    again.savesort = 1;
    again.savedrag = 1;
    again.CreateWindowOnce(&view, 1);
    EXPECT_EQ(again.sortColumn, 2);
    EXPECT_EQ(again.sortDirection, -1);
    const CListWindow* window = again.ListWindow();
    EXPECT_EQ((QList<int>{window->columns().logical(0), window->columns().logical(1), window->columns().logical(2)}),
              (QList<int>{2, 0, 1}));

    // Column 7 does not exist in a list of three, so the list starts with its own order.
    profile.writeString("Map Options wardx", "ListCtrl19Order", "0 7 1");
    CLvListCtrl& bad = make(19, 0, 3);
    bad.savedrag = 1;
    bad.CreateWindowOnce(&view, 1);
    EXPECT_EQ(bad.ListWindow()->columns().logical(0), 0); // not applied
}

TEST_F(ListWindow, PaintsHeaderRowsAndSelection)
{
    CLvListCtrl& l = make(20, 0);
    l.sortheader = 0;
    l.CreateWindowOnce(&view, 1);
    show();
    l.SetText("Ann\n4\nBob\n7\nCy\n9\n", 0);
    l.SetCurSel(1);
    CListWindow* w = l.ListWindow();
    // The picture is taken once, after the selection is set. The checks up to the area below the
    // rows all read from it.
    const QImage shot = w->grab().toImage();
    const QPalette& palette = w->palette();
    const QRgb base = palette.color(QPalette::Active, QPalette::Base).rgb();
    const QRgb highlight = palette.color(QPalette::Active, QPalette::Highlight).rgb();
    // Counts the pixels that differ from the base colour, which finds text or a background without
    // depending on the font.
    const auto inked = [&](const QRect& r) { return r.width() * r.height() - CountPixels(shot, base, r); };
    const auto at = [&](const QPoint& p) { return shot.pixel(p) & 0xFFFFFF; };

    // The header sits above the rows, drawn as sections with their titles.
    const QRect first = w->cellRect(0, 0);
    // The header has no rectangle of its own here, so it is taken as the space between the top of
    // the window and the row area.
    const QRect header(first.left(), 0, w->columns().width(0), w->rowArea().top());
    ASSERT_GT(header.height(), 0);
    // Two pixels less on each side leave out the borders between the sections.
    const QRect section = header.adjusted(2, 2, -2, -2);
    // More than nine tenths differ from the base, so the section has a background of its own and
    // not just a title on the base colour.
    EXPECT_GT(inked(section), section.width() * section.height() * 9 / 10);
    // Unselected rows: their text on the base.
    EXPECT_GT(inked(first), 0);
    // The texts are short, so a point near the right edge of the cell shows the background alone.
    EXPECT_EQ(at(QPoint(first.right() - 2, first.center().y())), base & 0xFFFFFF);
    EXPECT_GT(inked(w->cellRect(2, 1)), 0);
    // The selected row is highlighted across its cells.
    for (int c = 0; c < 2; ++c) {
        const QRect r = w->cellRect(1, c);
        EXPECT_EQ(at(QPoint(r.right() - 2, r.center().y())), highlight & 0xFFFFFF) << c;
        // The text covers some of the highlight, so more than half of the cell is enough.
        EXPECT_GT(CountPixels(shot, highlight, r), r.width() * r.height() / 2) << c;
    }
    // Below the last row: the base only.
    const QRect below(first.left(), w->cellRect(2, 0).bottom() + 2, 150, 10);
    EXPECT_EQ(inked(below), 0);

    // A sorted column shows its indicator: the header's look changes.
    const QImage unsorted = w->grab(header).toImage();
    // The window was created without a sort header, so the flag on the object and the clickable
    // header are both switched on before the click.
    l.sortheader = 1;
    w->setHeaderClickable(true);
    QTest::mouseClick(w, Qt::LeftButton, {}, header.center()); // the sorted column again: descending
    EXPECT_EQ(l.sortDirection, -1);
    // Descending by the first column puts Cy before Bob and Ann.
    EXPECT_EQ(l.ShownText(0, 0), "Cy");
    EXPECT_NE(w->grab(header).toImage(), unsorted);
}
