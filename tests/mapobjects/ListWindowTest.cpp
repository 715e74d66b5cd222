/*
 * Drives a real list window with simulated keys, clicks, drags and wheel turns, then reads back
 * its rows, selection, columns, scroll bars, signals and accessible tree. The fixture shows a
 * top-level window holding the list, and its helpers turn rows and columns into points to click by
 * asking the list for its own rectangles, so the tests depend little on fonts or style. Signal
 * spies count notifications, and their counts run on through a test, so a step added in the middle
 * shifts the later expected numbers.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "ListWindow.h"

namespace {

// A list window of two columns on a shown top-level window, filled with
// rows whose first cell is their letter.
class ListWindowTest : public ::testing::Test
{
protected:
    // The list is made before top.show(), which shows the children present by then; top owns it
    // and deletes it. The wait matters because painting, focus and input need an exposed window,
    // and a failed assertion here skips the test body.
    void SetUp() override
    {
        top.resize(400, 300);
        list = new CListWindow(&top);
        list->setGeometry(0, 0, 300, 200);
        list->setColumnCount(2);
        list->setColumnTitle(0, QStringLiteral("Name"));
        list->setColumnTitle(1, QStringLiteral("Bed"));
        list->setColumnWidth(0, 100);
        list->setColumnWidth(1, 60);
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    }
    // Replaces the rows with new ones, each numbered by its position. The letter repeats after 26
    // rows but the number does not: row 16 reads "q16" and row 27 "b27".
    void fill(int rows)
    {
        list->clearRows();
        for (int p = 0; p < rows; ++p) {
            list->insertRow(p, p);
            list->setCellText(p, 0, QString(QChar('a' + p % 26)) + QString::number(p));
        }
    }
    // Aims at the middle of the row's first cell without scrolling, so the row must already be in
    // sight.
    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(list, Qt::LeftButton, modifiers, list->cellRect(row, 0).center());
    }
    // Measured between two row tops, so the scroll position cancels out.
    int rowHeight() const { return list->cellRect(1, 0).top() - list->cellRect(0, 0).top(); }
    // Counts whole rows only, as the division drops a partly shown last row.
    int fits() const { return list->rowArea().height() / rowHeight(); }
    // A point in the middle of the column's header section. The x comes from a cell below it, and
    // half the row area's top falls within the header while that is shown.
    QPoint header(int column) const { return {list->cellRect(0, column).center().x(), list->rowArea().top() / 2}; }

    QWidget top;
    CListWindow* list = nullptr;
};

TEST_F(ListWindowTest, KeysMoveTheCurrentRowWithinTheRows)
{
    fill(30);
    ASSERT_GT(fits(), 2);
    QSignalSpy moved(list, &CListWindow::currentRowChanged);
    // The steps build on each other, each starting where the last one ended. A page is as many
    // rows as fit, so Page Down goes from 0 to fits() and Page Up from 29 to 29 - fits().
    const struct
    {
        Qt::Key key;
        int row;
    } steps[] = {
        {Qt::Key_Down, 0}, // no current row: the first
        {Qt::Key_Down, 1},
        {Qt::Key_Up, 0},
        {Qt::Key_Up, 0}, // and no further
        {Qt::Key_PageDown, fits()},
        {Qt::Key_End, 29},
        {Qt::Key_Down, 29},
        {Qt::Key_PageUp, 29 - fits()},
        {Qt::Key_Home, 0},
    };
    for (const auto& s : steps) {
        QTest::keyClick(list, s.key);
        EXPECT_EQ(list->currentRow(), s.row) << s.key;
        EXPECT_EQ(list->selectedRows(), QList<int>{s.row}) << s.key;
        // The current row is in sight.
        EXPECT_TRUE(list->rowArea().contains(list->cellRect(s.row, 0).center())) << s.key;
    }
    // Nine keys, but Up on row 0 and Down on row 29 leave the row as it is and send nothing.
    EXPECT_EQ(moved.count(), 7); // once per change of row

    QTest::keyClicks(list, "q"); // the next row starting with what was typed
    EXPECT_EQ(list->currentRow(), 16);
    EXPECT_EQ(list->cell(16, 0).text, "q16");
}

TEST_F(ListWindowTest, SelectionModes)
{
    fill(6);
    QSignalSpy changed(list, &CListWindow::selectionChanged);
    click(1);
    click(3);
    EXPECT_EQ(list->selectedRows(), QList<int>{3}); // single: one row at most
    list->selectRow(4, true); // the program's selection too
    EXPECT_EQ(list->selectedRows(), QList<int>{4});
    list->selectAll();
    EXPECT_EQ(list->selectedRows(), QList<int>{4});
    // The two clicks and selectRow make three; selectAll leaves a single selection alone and sends
    // nothing.
    EXPECT_EQ(changed.count(), 3);
    click(4);
    EXPECT_EQ(changed.count(), 3); // nothing changed

    list->setSelectionMode(CListWindow::ExtendedSelection);
    // Shift selects from an anchor to the clicked row and drops the rest. A plain or Ctrl click
    // sets the anchor, even when Ctrl deselects the row: after Ctrl on 2, Shift on 5 gives 2 to 5
    // and loses row 1.
    const struct
    {
        int row;
        Qt::KeyboardModifiers modifiers;
        QList<int> selected;
    } clicks[] = {
        {1, {}, {1}},
        {3, Qt::ShiftModifier, {1, 2, 3}},
        {2, Qt::ControlModifier, {1, 3}},
        {5, Qt::ShiftModifier, {2, 3, 4, 5}}, // from the row Ctrl clicked last
        {0, {}, {0}},
    };
    for (const auto& c : clicks) {
        click(c.row, c.modifiers);
        EXPECT_EQ(list->selectedRows(), c.selected) << c.row;
        EXPECT_EQ(list->currentRow(), c.row);
    }
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list->selectedRows(), (QList<int>{0, 1}));
    list->selectAll();
    EXPECT_EQ(list->selectedRows().size(), 6);

    list->setSelectionMode(CListWindow::ToggleSelection);
    list->clearSelection();
    // Each click flips its own row only, so the second click on 2 leaves just 4 selected, with 2
    // as the current row.
    click(2);
    click(4);
    click(2);
    EXPECT_EQ(list->selectedRows(), QList<int>{4});
    QTest::keyClick(list, Qt::Key_Down); // keys move without selecting
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(list->selectedRows(), QList<int>{4});
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->selectedRows(), (QList<int>{3, 4}));
}

TEST_F(ListWindowTest, RowsKeepTheirStateWhenMovedOrRemoved)
{
    fill(5);
    list->setSelectionMode(CListWindow::ExtendedSelection);
    click(1);
    click(3, Qt::ControlModifier);
    // Entry i names the old row that moves to place i. Old row 3, the current one, goes to place 1
    // and old row 1 to place 3, so the selection reads the same although its rows have swapped.
    list->reorderRows({4, 3, 2, 1, 0});
    EXPECT_EQ(list->rowNumber(0), 4);
    EXPECT_EQ(list->currentRow(), 1); // row 3 is now shown second
    EXPECT_EQ(list->selectedRows(), (QList<int>{1, 3}));
    list->insertRow(0, 9);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->cell(0, 0).text, "");
    list->removeRow(0);
    // Taking away row 1 moves the other selected row up from 3 to 2.
    list->removeRow(1); // the current row goes
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(list->selectedRows(), QList<int>{2});
    // Four rows are left and the list has four entries, but 0 comes twice and 3 is missing.
    list->reorderRows({0, 0, 1, 2}); // not a new order of these rows: ignored
    EXPECT_EQ(list->rowNumber(0), 4);
    EXPECT_EQ(list->cell(7, 0).text, ""); // outside the rows: an empty cell
    EXPECT_EQ(list->cell(0, 5).check, -1);
}

TEST_F(ListWindowTest, ScrollBarsComeWhenRowsOrColumnsOverflow)
{
    fill(3);
    // Bars are created at the first overflow, so the pointer is null until then. Later they are
    // only hidden, which is why the horizontal bar can still be asked for its visibility after the
    // column shrinks.
    EXPECT_EQ(list->verticalScrollBar(), nullptr);
    EXPECT_EQ(list->horizontalScrollBar(), nullptr);
    fill(60);
    ASSERT_NE(list->verticalScrollBar(), nullptr);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_EQ(list->horizontalScrollBar(), nullptr);
    EXPECT_LE(list->rowArea().right(), list->verticalScrollBar()->x() - 1); // rows stop at the bar

    list->scrollToBottom();
    EXPECT_TRUE(list->rowArea().contains(list->cellRect(59, 0).center()));
    EXPECT_FALSE(list->rowArea().contains(list->cellRect(0, 0).center()));
    EXPECT_EQ(list->rowAt(list->cellRect(59, 1).center()), 59);
    list->verticalScrollBar()->setValue(0);
    EXPECT_EQ(list->rowAt(list->cellRect(0, 1).center()), 0);
    // An angle delta of -120 is one wheel notch towards the user, which scrolls down.
    QWheelEvent wheel(QPointF(50, 80), list->mapToGlobal(QPointF(50, 80)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list, &wheel);
    EXPECT_GT(list->verticalScrollBar()->value(), 0);

    list->setColumnWidth(1, 400);
    ASSERT_NE(list->horizontalScrollBar(), nullptr);
    EXPECT_TRUE(list->horizontalScrollBar()->isVisible());
    // The column is 400 wide, more than the row area can show, so its left edge is the one brought
    // into line.
    list->scrollColumnIntoView(1);
    EXPECT_EQ(list->cellRect(0, 1).left(), list->rowArea().left());
    list->setColumnWidth(1, 60);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());

    // A hidden window makes its bars when it is shown.
    CListWindow hidden(&top);
    hidden.hide();
    hidden.setGeometry(0, 0, 100, 60);
    hidden.setColumnCount(1);
    hidden.setColumnWidth(0, 300);
    for (int p = 0; p < 20; ++p)
        hidden.insertRow(p, p);
    EXPECT_EQ(hidden.verticalScrollBar(), nullptr);
    hidden.show();
    ASSERT_NE(hidden.verticalScrollBar(), nullptr);
    EXPECT_NE(hidden.horizontalScrollBar(), nullptr);
}

TEST_F(ListWindowTest, HeaderClicksDragsAndEdges)
{
    fill(3);
    QSignalSpy clicked(list, &CListWindow::headerClicked);
    QTest::mouseClick(list, Qt::LeftButton, {}, header(1));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.last().at(0).toInt(), 1);

    // Dragging a section: only when columns may move.
    const auto drag = [&](QPoint from, QPoint to) {
        // The move is sent by hand so that it reports the left button as held, which marks it as
        // part of a drag.
        QTest::mousePress(list, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, list->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list, &move);
        QTest::mouseRelease(list, Qt::LeftButton, {}, to);
    };
    // With moving off, the order stays and, as the count below confirms, letting go over another
    // section is no click either.
    drag(header(1), header(0));
    EXPECT_EQ(list->columns().logical(0), 0);
    list->setColumnsMovable(true);
    drag(header(1), header(0));
    EXPECT_EQ(list->columns().logical(0), 1);
    EXPECT_EQ(list->columns().visual(0), 1);
    EXPECT_EQ(clicked.count(), 1); // a drag is no click
    EXPECT_LT(list->cellRect(0, 1).left(), list->cellRect(0, 0).left());
    EXPECT_EQ(list->columnAt(list->cellRect(0, 1).center().x()), 1);

    // The edge between sections resizes the column on its left.
    const int edge = list->cellRect(0, 0).right() + 1;
    const int y = list->rowArea().top() / 2;
    // Column 0 is now shown last, so this is its right border; 25 pixels to the right take it from
    // 100 to 125.
    drag(QPoint(edge, y), QPoint(edge + 25, y));
    EXPECT_EQ(list->columns().width(0), 125);

    list->setHeaderClickable(false);
    QTest::mouseClick(list, Qt::LeftButton, {}, header(1));
    EXPECT_EQ(clicked.count(), 1);
    list->setHeaderVisible(false);
    // No horizontal bar is shown, so the height lost is the frame above and below. Half of it is
    // the frame's thickness, where the rows must begin once the header is gone.
    EXPECT_EQ(list->rowArea().top(), list->rect().top() + (list->rect().height() - list->rowArea().height()) / 2);
}

TEST_F(ListWindowTest, ClicksDoubleClicksAndCheckBoxes)
{
    fill(3);
    ListCell check;
    // 0 is an unchecked box and 1 a checked one; -1 means the cell has none.
    check.check = 0;
    list->setCell(2, 1, check);
    QSignalSpy clicked(list, &CListWindow::cellClicked);
    QSignalSpy doubled(list, &CListWindow::cellDoubleClicked);
    QSignalSpy toggled(list, &CListWindow::checkToggled);
    // A double click: a click, the second press as a double click, a release.
    const QPoint middle = list->cellRect(1, 1).center();
    QTest::mouseClick(list, Qt::LeftButton, {}, middle);
    QTest::mouseDClick(list, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(list, Qt::LeftButton, {}, middle);
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.last(), (QList<QVariant>{1, 1}));
    EXPECT_EQ(clicked.count(), 1); // the first click only
    EXPECT_EQ(toggled.count(), 0);

    // A press on one cell and a release on another is no click.
    QTest::mousePress(list, Qt::LeftButton, {}, list->cellRect(0, 0).center());
    QTest::mouseRelease(list, Qt::LeftButton, {}, list->cellRect(0, 1).center());
    EXPECT_EQ(clicked.count(), 1);

    // A click on the box toggles it and still counts as a click on the cell, so both signals are
    // sent.
    QTest::mouseClick(list, Qt::LeftButton, {}, list->checkRect(2, 1).center());
    EXPECT_EQ(list->cell(2, 1).check, 1);
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_EQ(clicked.last(), (QList<QVariant>{2, 1}));
    EXPECT_TRUE(list->checkRect(2, 0).isEmpty()); // no check box there
    // Below the rows: nothing.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(20, list->rowArea().bottom() - 2));
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(list->currentRow(), 2);
}

} // namespace

namespace {

// An assistive tool's view: the rows are the list's children, named by
// their cells in the order shown, with their selection and focus.
TEST_F(ListWindowTest, AssistiveToolsSeeTheRowsTheirTextAndState)
{
    fill(3);
    list->setCellText(1, 1, QStringLiteral("7"));
    // Column 1 is now shown first, so the row's name starts with its "7" and then "b1".
    list->moveColumn(1, 0);
    // A widget has keyboard focus only in the active window, so this must come before the focus
    // checks.
    QApplication::setActiveWindow(&top);
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    list->setCurrentRow(1);
    list->selectRow(1, true);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::List);
    ASSERT_EQ(shown->childCount(), 3);
    QAccessibleInterface* row = shown->child(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("7 b1"));
    EXPECT_TRUE(row->state().selected);
    EXPECT_FALSE(shown->child(0)->state().selected);
    EXPECT_EQ(shown->indexOfChild(row), 1);
    EXPECT_EQ(row->parent(), shown);
    const QRect rowRect = row->rect();
    // Both rect() and childAt() use screen coordinates. The same pointer is expected back, so the
    // list must keep one interface per row and not make a new one for each query.
    EXPECT_EQ(shown->childAt(rowRect.center().x(), rowRect.center().y()), row);
    EXPECT_EQ(shown->focusChild(), row);
    EXPECT_TRUE(row->state().focused);
    // A row that went away is no longer valid; the list has fewer children.
    QAccessibleInterface* third = shown->child(2);
    // The interface is fetched before the removal and must outlive its row, since a tool may still
    // hold it and ask whether it is valid.
    list->removeRow(2);
    EXPECT_FALSE(third->isValid());
    EXPECT_EQ(shown->childCount(), 2);
    EXPECT_EQ(shown->child(2), nullptr);
}

} // namespace
