/*
 * Works the editor's view as a user does, with mouse, keys and tool commands, and checks what
 * reaches the document, the hot spots, the overlay controls, the selection and the painted pixels.
 * Drag and Centre turn cell positions into events, and Edit makes a control to place. Several
 * tests rely on order: a tool is chosen before the drag that uses it, a block is selected before
 * it is moved, and a dialog's answer is queued before the command that opens it.
 */
#include "LocalEditFixture.h"

#include <ChooseAttrDlg.h>

#include <QAbstractButton>
#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The middle of the cell keeps clear of its borders, where the pixel could count as a neighbouring
// cell.
QPoint Centre(CLocalEditView& v, int col, int row)
{
    return v.cellGeometry().CellToPixel(col, row) + QPoint(v.cellGeometry().cellWidth / 2, v.cellGeometry().cellHeight / 2);
}

void Drag(CLocalEditView& v, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
{
    QTest::mousePress(&v, Qt::LeftButton, mods, Centre(v, from.x(), from.y()));
    // Built by hand so that it carries the held left button and the modifiers. There is just one
    // move event, so the view sees the mouse jump from the first cell to the last.
    QMouseEvent move(QEvent::MouseMove, Centre(v, to.x(), to.y()), v.mapToGlobal(Centre(v, to.x(), to.y())),
                     Qt::NoButton, Qt::LeftButton, mods);
    QApplication::sendEvent(&v, &move);
    QTest::mouseRelease(&v, Qt::LeftButton, mods, Centre(v, to.x(), to.y()));
}

// The value cell is the control's top left cell, which the cursor test below relies on.
OverlayControls::Request Edit(CellRect rect)
{
    OverlayControls::Request r;
    r.type = 1;
    r.rect = rect;
    r.valueColumn = rect.left;
    r.valueRow = rect.top;
    r.enterText = "x";
    return r;
}

TEST(LocalEditView, GridAndDotsToggleAndPaint)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    // Halfway down the left edge of the cell: on a vertical grid line, but away from the cell
    // corner where a dot is drawn. One pixel thus tells the two modes apart.
    const QPoint onLine(v.cellGeometry().CellToPixel(5, 3).x(), v.cellGeometry().CellToPixel(5, 3).y() + v.cellGeometry().cellHeight / 2);
    const QColor before = v.grab().toImage().pixelColor(onLine);
    v.OnGridDots(CLocalEditView::ShowGrid);
    EXPECT_EQ(v.gridMode(), CLocalEditView::ShowGrid);
    EXPECT_TRUE(v.action(CLocalEditView::ShowGrid)->isChecked());
    EXPECT_EQ(v.grab().toImage().pixelColor(onLine), QColor(128, 128, 128));
    v.OnGridDots(CLocalEditView::ShowDots);
    EXPECT_EQ(v.gridMode(), CLocalEditView::ShowDots);
    EXPECT_EQ(v.grab().toImage().pixelColor(v.cellGeometry().CellToPixel(5, 3)), QColor(128, 128, 128));
    EXPECT_EQ(v.grab().toImage().pixelColor(onLine), before);
    // Choosing the mode that is already on turns it off.
    v.OnGridDots(CLocalEditView::ShowDots);
    EXPECT_EQ(v.gridMode(), 0);
}

TEST(LocalEditView, LineToolPaintsRunsAlongARowOrColumn)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    v.OnCommand(32842);
    EXPECT_EQ(v.boxChar(), 196);
    // The mouse jumps from column 2 to column 10 in one event; since the row stays the same, the
    // view fills the seven cells between.
    Drag(v, {2, 5}, {10, 5});
    for (int col = 2; col <= 10; ++col)
        EXPECT_EQ(e.doc().screen.charAt(col, 5), 196) << col;
    EXPECT_EQ(e.doc().screen.charAt(11, 5), ' ');
    // A diagonal jump paints only the cell under the mouse.
    Drag(v, {2, 8}, {6, 12});
    EXPECT_EQ(e.doc().screen.charAt(2, 8), 196);
    EXPECT_EQ(e.doc().screen.charAt(6, 12), 196);
    // This cell lies halfway along the diagonal, so it would be the first to show an unwanted
    // filled line.
    EXPECT_EQ(e.doc().screen.charAt(4, 10), ' ');
    EXPECT_TRUE(v.canUndo());
    // One undo takes back the whole last stroke and leaves the earlier one in row 5.
    v.OnUndo();
    EXPECT_EQ(e.doc().screen.charAt(2, 8), ' ');
    EXPECT_EQ(e.doc().screen.charAt(2, 5), 196);
}

TEST(LocalEditView, BrushPaintsTheAttribute)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    e.feed(At(2, 4) + "painted");
    v.OnCommand(CLocalEditView::Brush);
    // The first Brush command only picks the tool; the second, with the brush active, opens the
    // attribute dialog. The answer is queued between the two because the second call blocks until
    // the dialog closes.
    AnswerNextDialog<localedit::CChooseAttrDlg>([](localedit::CChooseAttrDlg& d) {
        Child<QAbstractButton>(d, 1084)->setChecked(true);
        d.accept();
    });
    v.OnCommand(CLocalEditView::Brush);
    EXPECT_EQ(v.brushAttribute(), '4');
    Drag(v, {2, 4}, {8, 4});
    for (int col = 2; col <= 8; ++col)
        EXPECT_EQ(e.doc().screen.attrAt(col, 4), '4') << col;
    EXPECT_EQ(e.doc().screen.charAt(2, 4), 'p');
    // The painted run covers columns 2 to 8, so the attribute cells that bound it sit at 1 and 9.
    EXPECT_TRUE(e.doc().screen.isAttributeCell(1, 4));
    EXPECT_TRUE(e.doc().screen.isAttributeCell(9, 4));
}

// A block moves with its hot spots, zones and controls; undo brings it
// back once, redo repeats the move.
TEST(LocalEditView, BlockMoveUndoAndRedo)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    // In the record 02 002 03 005 is top row, left column, bottom row and right column, and 02 002
    // is the row and column of the id. The rectangle is {2, 2, 5, 3}, with right and bottom
    // exclusive. The literals are split because a hex escape would otherwise swallow the digits
    // that follow it.
    e.feed(At(2, 2) + "ABC" + '\xEB' + "\xFF" "0200203005" "02002" "GO\r" "\xFF" "\xEB");
    v.CreateOverlayControl(Edit({2, 3, 5, 4}));
    const std::string original = DescribeScreen(e);
    v.SelectCells({2, 2, 5, 4});
    // The grab point need not be a corner: only the distance counts, here 8 columns and 4 rows, so
    // the selection {2, 2, 5, 4} lands at {10, 6, 13, 8}.
    Drag(v, {3, 2}, {11, 6});
    EXPECT_EQ(e.doc().screen.charAt(10, 6), 'A');
    EXPECT_EQ(e.doc().screen.charAt(2, 2), ' ');
    ASSERT_EQ(e.doc().hotSpots.GetCount(), 1);
    EXPECT_EQ(e.doc().hotSpots.At(0).rect(), (CellRect{10, 6, 13, 7}));
    ASSERT_EQ(v.overlays().count(), 1);
    EXPECT_EQ(v.overlays().at(0).rect, (CellRect{10, 7, 13, 8}));
    EXPECT_EQ(v.selection(), (CellRect{10, 6, 13, 8}));
    const std::string moved = DescribeScreen(e);

    v.OnUndo();
    EXPECT_EQ(DescribeScreen(e), original);
    // Text, hot spot and control came back in one step, so nothing is left to undo and a further
    // call changes nothing.
    EXPECT_FALSE(v.canUndo());
    v.OnUndo();
    EXPECT_EQ(DescribeScreen(e), original);
    v.OnRedo();
    EXPECT_EQ(DescribeScreen(e), moved);

    // Ctrl copies.
    v.SelectCells({10, 6, 13, 8});
    Drag(v, {10, 6}, {30, 6}, Qt::ControlModifier);
    EXPECT_EQ(e.doc().screen.charAt(10, 6), 'A');
    EXPECT_EQ(e.doc().screen.charAt(30, 6), 'A');
    EXPECT_EQ(e.doc().hotSpots.GetCount(), 2);
    EXPECT_EQ(v.overlays().count(), 2);
}

TEST(LocalEditView, DeleteClearsTheSelection)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    e.feed(At(2, 2) + "ABC" + '\xEB' + "\xFF" "0200203005" "02002" "GO\r" "\xFF" "\xEB");
    v.CreateOverlayControl(Edit({2, 3, 5, 4}));
    // The selection is larger than the text, the hot spot and the control, so each of them lies
    // wholly inside it.
    v.SelectCells({1, 1, 8, 5});
    QTest::keyClick(&v, Qt::Key_Delete);
    EXPECT_EQ(e.doc().screen.charAt(2, 2), ' ');
    EXPECT_EQ(e.doc().hotSpots.GetCount(), 0);
    EXPECT_EQ(v.overlays().count(), 0);
    EXPECT_FALSE(v.selection());
    v.OnUndo();
    EXPECT_EQ(e.doc().screen.charAt(2, 2), 'A');
    EXPECT_EQ(e.doc().hotSpots.GetCount(), 1);
    EXPECT_EQ(v.overlays().count(), 1);
}

TEST(LocalEditView, TabOrderRenumbersTheClickedControls)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    for (int row : {2, 4, 6})
        v.CreateOverlayControl(Edit({2, row, 8, row + 1}));
    v.OnCommand(CLocalEditView::TabOrder);
    ASSERT_TRUE(v.tabOrderMode());
    // The number label reaches slightly beyond the control's top left corner, so this pixel shows
    // the label's colour and not the control.
    const QPoint labelPixel = v.cellGeometry().CellToPixel(2, 4) - QPoint(2, 1);
    EXPECT_EQ(v.grab().toImage().pixelColor(labelPixel), QColor(0, 0, 0x80));
    // Clicks follow the wanted order, and the third one ends the mode because no control is left
    // to number.
    for (int row : {6, 2, 4})
        QTest::mouseClick(&v, Qt::LeftButton, {}, Centre(v, 3, row));
    EXPECT_FALSE(v.tabOrderMode());
    ASSERT_EQ(v.overlays().count(), 3);
    EXPECT_EQ(v.overlays().at(0).rect.top, 6);
    EXPECT_EQ(v.overlays().at(1).rect.top, 2);
    EXPECT_EQ(v.overlays().at(2).rect.top, 4);
}

TEST(LocalEditView, ControlsAreDisabledAndTakeNoFocus)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    v.CreateOverlayControl(Edit({2, 2, 8, 3}));
    QWidget* w = v.overlays().at(0).window->widget();
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    // Even with the cursor on the control's value cell, the sync must leave it disabled, or it
    // could take the typing meant for the screen.
    e.doc().terminal().SetCursorPos(2, 2);
    v.SyncControlsWithCursor(true);
    EXPECT_FALSE(w->isEnabled());
    // A click on the control selects it.
    QTest::mouseClick(&v, Qt::LeftButton, {}, Centre(v, 3, 2));
    EXPECT_EQ(v.selectedControl(), 0);
    EXPECT_EQ(v.selection(), (CellRect{2, 2, 8, 3}));
}

TEST(LocalEditView, DoubleClickSelectsTheAreaOfOneAttribute)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    // ESC G4 takes column 4 as its attribute cell, so the seven letters fill columns 5 to 11, and
    // the cell of ESC G0 at column 12 ends the area. The exclusive right edge is therefore 12.
    e.feed(At(4, 3) + Esc + "G4" + "Reverse" + Esc + "G0");
    QTest::mouseDClick(&v, Qt::LeftButton, {}, Centre(v, 7, 3));
    EXPECT_EQ(v.selection(), (CellRect{5, 3, 12, 4}));
}

TEST(LocalEditView, TheCursorShowsTheTool)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    // No button is held in this event, so the view treats it as hovering and not as a drag.
    const auto hover = [&](int col, int row) {
        QMouseEvent move(QEvent::MouseMove, Centre(v, col, row), v.mapToGlobal(Centre(v, col, row)),
                         Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&v, &move);
        return v.cursor().shape();
    };
    v.SelectCells({2, 2, 6, 4});
    // Inside the selection the shape announces a block move; outside it the plain arrow remains.
    EXPECT_EQ(hover(3, 3), Qt::SizeAllCursor);
    EXPECT_EQ(hover(10, 10), Qt::ArrowCursor);
    v.OnCommand(CLocalEditView::Brush);
    EXPECT_EQ(hover(10, 10), Qt::CrossCursor);
    v.OnCommand(32833);
    EXPECT_EQ(hover(10, 10), Qt::UpArrowCursor);
}

TEST(LocalEditView, TypingGoesIntoTheScreen)
{
    EditorUnderTest e;
    CLocalEditView& v = e.view();
    // The click places the cursor that the typed characters then start from.
    QTest::mouseClick(&v, Qt::LeftButton, {}, Centre(v, 5, 7));
    QTest::keyClicks(&v, "ok");
    EXPECT_EQ(e.doc().screen.charAt(5, 7), 'o');
    EXPECT_EQ(e.doc().screen.charAt(6, 7), 'k');
}

} // namespace
