#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include "GridListCtrl.h"
#include "InPlaceEdit.h"
#include "LvListCtrl.h"
#include "LvXListCtrl.h"
#include "MapFakes.h"
#include "MessageBox.h"

namespace {

// A grid list or an XList on a shown, active map window; the user clicks,
// types and presses keys on it the way QTest sends them.
class GridEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            boxes << r.text;
            return int(MessageBox::IdOk);
        });
        view.widget.resize(600, 300);
    }
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // A grid list of two text columns, send option 0.
    CLvListCtrl& makeGrid()
    {
        auto l = std::make_unique<CLvListCtrl>();
        l->ID = 21;
        l->rect = {0, 0, 400, 200};
        l->accessLevel = 2;
        l->grid = 1;
        l->editable = 1;
        l->sortheader = l->savesort = l->savedrag = 0;
        l->columns = {{"Name", 120, 0, 1}, {"Bed", 80, 0, 1}};
        list = std::move(l);
        return start("Ann\n4\nBob\n7\n");
    }
    // An XList: a label, an edit column with a number clause, a combo, an
    // edit column with a text clause; send option 2.
    CLvXListCtrl& makeXList(const QByteArray& numberClause = "-9(3).9")
    {
        auto x = std::make_unique<CLvXListCtrl>();
        x->ID = 22;
        x->rect = {0, 0, 500, 200};
        x->accessLevel = 2;
        x->sortheader = x->savesort = x->savedrag = 0;
        x->sendoption = 2;
        x->xcolumns = {{"Name", 100, CNewXColumnHeaders::Label, 2, 0, {}},
                       {"Dose", 80, CNewXColumnHeaders::Edit, 2, 1, numberClause},
                       {"Route", 80, CNewXColumnHeaders::Combo, 2, 0, {}},
                       {"Code", 80, CNewXColumnHeaders::Edit, 2, 0, "x(3)"}};
        x->SetColumnComboItems(2, "oral|iv|im");
        CLvXListCtrl& ref = *x;
        list = std::move(x);
        start("k1\nAnn\n-1.5\n1\nABCDE\nk2\nBob\n2\n0\nQ\n");
        return ref;
    }
    CLvListCtrl& start(const QByteArray& rows)
    {
        list->CreateWindowOnce(&view, 1);
        list->SetText(rows, 0);
        view.widget.show();
        view.widget.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view.widget));
        return *list;
    }
    CGridListCtrl* grid() const { return list->GridWindow(); }
    QPoint cell(int row, int column) const
    {
        return grid()->cellRect(row, column).center();
    }
    void click(int row, int column)
    {
        QTest::mouseClick(grid(), Qt::LeftButton, {}, cell(row, column));
    }
    // Two separate clicks on one cell: the first picks it, the second edits.
    CInPlaceEdit* openEditor(int row, int column)
    {
        click(row, column);
        click(row, column);
        return list->CellEditor();
    }

    FakeMapView view;
    std::unique_ptr<CLvListCtrl> list;
    QStringList boxes;
};

TEST_F(GridEdit, ClicksPickTheCellAndASecondClickEdits)
{
    makeGrid();
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(grid()->CurrentColumn(), -1); // no current cell at first
    click(1, 1);
    EXPECT_EQ(grid()->CurrentColumn(), 1);
    EXPECT_EQ(grid()->FocusedRow(), 1);
    EXPECT_EQ(list->CellEditor(), nullptr);
    click(0, 1); // a row that did not have the focus: selected, not edited
    EXPECT_EQ(grid()->FocusedRow(), 0);
    EXPECT_EQ(list->CellEditor(), nullptr);
    click(0, 0); // another cell of the focused row: the cursor moves
    EXPECT_EQ(grid()->CurrentColumn(), 0);
    EXPECT_EQ(list->CellEditor(), nullptr);
    click(0, 0); // the same cell again: the editor opens on it
    CInPlaceEdit* editor = list->CellEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "103");
    EXPECT_EQ(editor->parentWidget(), grid());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), "Ann");
    EXPECT_EQ(editor->selectedText(), "Ann");
    const QRect r = grid()->cellRect(0, 0);
    EXPECT_EQ(editor->geometry().left(), r.left() + 4);
    EXPECT_EQ(editor->geometry().top(), r.top());
    EXPECT_EQ(editor->geometry().bottom(), r.bottom());
    // Each click was reported with the column it picked.
    EXPECT_EQ(view.sent, (QByteArrayList{"0002100126" "01Bob\r", "0002100126" "01Ann\r", "0002100126" "00Ann\r",
                                         "0002100126" "00Ann\r"}));
}

TEST_F(GridEdit, ArrowKeysMoveTheCellCursorWithinItsEnds)
{
    makeGrid();
    click(0, 1);
    const struct
    {
        Qt::Key key;
        int column;
    } steps[] = {
        {Qt::Key_Right, 1}, // the last column stays
        {Qt::Key_Left, 0},
        {Qt::Key_Left, -1}, // before the first: no current cell
        {Qt::Key_Left, -1}, // and no further
        {Qt::Key_Right, 0},
    };
    for (const auto& s : steps) {
        QTest::keyClick(grid(), s.key);
        EXPECT_EQ(grid()->CurrentColumn(), s.column) << s.key;
        EXPECT_EQ(grid()->FocusedRow(), 0); // the row stays
    }
    QTest::keyClick(grid(), Qt::Key_Down); // Down moves the row, not the column
    EXPECT_EQ(grid()->FocusedRow(), 1);
    EXPECT_EQ(grid()->CurrentColumn(), 0);

    // With dragged columns the keys follow the order shown.
    grid()->moveColumn(1, 0);
    QTest::keyClick(grid(), Qt::Key_Left);
    EXPECT_EQ(grid()->CurrentColumn(), 1);
    QTest::keyClick(grid(), Qt::Key_Left);
    EXPECT_EQ(grid()->CurrentColumn(), -1);
    QTest::keyClick(grid(), Qt::Key_Right);
    EXPECT_EQ(grid()->CurrentColumn(), 1);
}

TEST_F(GridEdit, TextCellEditEndsWithEnterAndIsReported)
{
    makeGrid();
    click(1, 1);
    QTest::keyClick(grid(), Qt::Key_F2); // F2 edits the current cell
    CInPlaceEdit* editor = list->CellEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "7");
    view.sent.clear();
    const int before = editor->width();
    QTest::keyClicks(editor, "12 in the side room");
    EXPECT_GT(editor->width(), before); // free text grows the editor
    EXPECT_LE(editor->geometry().right(), grid()->rowArea().right() - 1);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(grid()->hasFocus());
    EXPECT_EQ(view.sent, QByteArrayList{"0002100125" "01Bob|12 in the side room\r"});
    EXPECT_EQ(list->ShownText(1, 1), "12 in the side room");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list->CellEditor(), nullptr);
    EXPECT_EQ(grid()->findChild<CInPlaceEdit*>(), nullptr); // the editor is gone

    // A changed first cell is kept as the row's value (send option 0).
    editor = openEditor(0, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Anne");
    QTest::keyClick(editor, Qt::Key_Enter);
    EXPECT_EQ(view.sent.last(), "0002100125" "00Ann|Anne\r");
    EXPECT_EQ(list->GetCellText(0, 0), "Anne");
}

TEST_F(GridEdit, EscapeOrAnUnchangedTextReportsNothing)
{
    makeGrid();
    CInPlaceEdit* editor = openEditor(1, 0);
    ASSERT_NE(editor, nullptr);
    view.sent.clear();
    QTest::keyClicks(editor, "Robert");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(editor->cancelled());
    EXPECT_TRUE(view.sent.isEmpty());
    EXPECT_EQ(list->ShownText(1, 0), "Bob");

    editor = openEditor(1, 0);
    ASSERT_NE(editor, nullptr);
    view.sent.clear();
    QTest::keyClick(editor, Qt::Key_Return); // the text as it was
    EXPECT_TRUE(view.sent.isEmpty());

    // Leaving the editor any other way ends the edit with its text: here a
    // scroll bar of rows that overflow the window.
    QByteArray rows = "Ann\n4\nBob\n7\n";
    for (int i = 0; i < 30; ++i)
        rows += "Row\n" + QByteArray::number(i) + "\n";
    list->SetText(rows, 0);
    editor = openEditor(1, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "9");
    ASSERT_NE(grid()->verticalScrollBar(), nullptr);
    EXPECT_TRUE(grid()->verticalScrollBar()->isVisible());
    grid()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view.sent.last(), "0002100125" "01Bob|9\r");
}

TEST_F(GridEdit, ALockedGridOrANarrowColumnGetsNoEditor)
{
    CLvListCtrl& l = makeGrid();
    l.editable = 0;
    EXPECT_EQ(openEditor(0, 0), nullptr);
    l.editable = 1;
    grid()->setColumnWidth(1, 4);
    grid()->SetCurrentColumn(1);
    QTest::keyClick(grid(), Qt::Key_F2);
    EXPECT_EQ(list->CellEditor(), nullptr);
    EXPECT_EQ(grid()->findChild<CInPlaceEdit*>(), nullptr);
}

TEST_F(GridEdit, NumericCellStartsFromItsValue)
{
    CLvXListCtrl& x = makeXList();
    EXPECT_EQ(openEditor(0, 0), nullptr); // a label column is not edited
    CInPlaceEdit* editor = openEditor(0, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->clause().numeric);
    EXPECT_EQ(editor->text(), "-1.5"); // the cell's value, not 0
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Minus); // the sign toggles
    EXPECT_EQ(editor->text(), " 1.5");
    editor->setCursorPosition(2); // behind the 1
    QTest::keyClicks(editor, "24");
    EXPECT_EQ(editor->text(), " 124.5");
    QTest::keyClicks(editor, "9"); // a fourth integer digit does not fit
    EXPECT_EQ(editor->text(), " 124.5");
    view.sent.clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view.sent, QByteArrayList{"0002200125" "01k1| 124.5\r"});
    EXPECT_EQ(x.ShownText(0, 1), " 124.5");

    editor = openEditor(1, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), " 2.0"); // the host's "2" under the clause
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(GridEdit, NumericCellWithoutSignOrWithFaults)
{
    makeXList("9(3).99");
    CInPlaceEdit* editor = openEditor(1, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "2.00");
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Minus); // no sign in the clause
    EXPECT_EQ(editor->text(), "2.00");
    QTest::keyClick(editor, Qt::Key_Escape);

    makeXList("99-9");
    EXPECT_TRUE(boxes.isEmpty()); // faults show when a cell is edited
    editor = openEditor(0, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(boxes, QStringList{"ID 22: sign moved"});
    EXPECT_TRUE(editor->hasFocus()); // the box did not end the edit
}

TEST_F(GridEdit, TextClauseLimitsTheCell)
{
    makeXList();
    CInPlaceEdit* editor = openEditor(0, 3);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->clause().numeric);
    EXPECT_EQ(editor->text(), "ABC"); // cut to the clause's length
    const int width = editor->width();
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, "XYZ");
    EXPECT_EQ(editor->text(), "ABX");
    EXPECT_EQ(editor->width(), width); // a text clause keeps the size
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view.sent.last(), "0002200125" "03k1|ABX\r");
}

TEST_F(GridEdit, HostStartsTheEditOfAnEditCell)
{
    CLvXListCtrl& x = makeXList();
    CInPlaceEdit* open = openEditor(0, 3);
    ASSERT_NE(open, nullptr);
    QTest::keyClicks(open, "Z");
    view.sent.clear();
    x.SetCellCombo("01k2"); // the user's edit ends first, with its text
    EXPECT_EQ(view.sent, QByteArrayList{"0002200125" "03k1|Z\r"});
    CInPlaceEdit* editor = x.CellEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor, open);
    EXPECT_EQ(x.CurrentColumn(), 1);
    EXPECT_TRUE(x.IsEditColumn());
    EXPECT_EQ(editor->text(), " 2.0");
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Escape);
    x.SetCellCombo("02k1"); // a combo column: no editor
    EXPECT_EQ(x.CurrentColumn(), 1);
    EXPECT_EQ(x.CellEditor(), nullptr);
}

TEST_F(GridEdit, ComboCellDropsItsItems)
{
    CLvXListCtrl& x = makeXList();
    EXPECT_EQ(x.ShownText(0, 2), "iv");
    view.sent.clear();
    click(0, 2);
    auto* combo = grid()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(combo->view()->isVisible()); // the list is dropped
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(view.sent.last(), "0002200125" "02k1|im\r");
    EXPECT_EQ(x.ShownText(0, 2), "im");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid()->findChild<QComboBox*>(), nullptr);

    // Closed without a choice: nothing is reported.
    view.sent.clear();
    click(1, 2);
    combo = grid()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_EQ(view.sent, QByteArrayList{"0002200003" "k2\r"}); // the click: an XList reports the row
    EXPECT_EQ(x.ShownText(1, 2), "oral");
}

TEST_F(GridEdit, CurrentCellIsDrawnSunken)
{
    makeGrid();
    click(1, 0);
    const QImage shot = grid()->grab().toImage();
    const QRect current = grid()->cellRect(1, 0);
    const QRect other = grid()->cellRect(1, 1);
    const QPalette palette = grid()->palette();
    const auto colourAt = [&](int x, int y) { return QColor(shot.pixel(x, y)); };
    const auto paletteColour = [&](QPalette::ColorRole role) { return QColor(palette.color(role).rgb()); };
    const int y = current.center().y();
    EXPECT_EQ(colourAt(current.right() - 4, y), paletteColour(QPalette::Button)); // the face
    EXPECT_EQ(colourAt(current.left(), y), paletteColour(QPalette::Dark)); // the outer frame
    EXPECT_EQ(colourAt(current.left() + 1, y), paletteColour(QPalette::Shadow)); // the inner one
    EXPECT_EQ(colourAt(current.right() - 1, y), paletteColour(QPalette::Light));
    // The rest of the focused row is not drawn selected.
    EXPECT_EQ(colourAt(other.right() - 4, other.center().y()), paletteColour(QPalette::Base));
}

} // namespace
