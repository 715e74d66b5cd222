/*
 * Tests the controls that a view lays over terminal cells: edits, combo boxes, check boxes, list
 * boxes and browser panes. Most tests build a request, hand it to the view, place the host cursor
 * and then read the bytes recorded by the fixture's connection. The cursor decides nearly
 * everything: a control sends its value when the host cursor stands where the control expects it,
 * and otherwise the value waits, is reloaded or stays put. Rectangles use view rows with exclusive
 * right and bottom edges, while value positions use host rows, which are one lower.
 */
#include "ViewFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// The rectangle and the value position count rows differently: a field drawn in view row 5 whose
// value starts in its first cell has valueRow 4. Members not set here keep the defaults of
// Request, and tests fill in texts, width or chaining afterwards.
OverlayControls::Request Field(int type, CellRect rect, int valueColumn, int valueRow)
{
    OverlayControls::Request r;
    r.type = type;
    r.rect = rect;
    r.valueColumn = valueColumn;
    r.valueRow = valueRow;
    return r;
}

// The host cursor, in view rows.
void Cursor(ViewFixture& f, int col, int row)
{
    // Only the model changes, with no host output behind it, so a test has to call the step that
    // reacts to the cursor itself.
    f.doc.screen.cursorCol = col;
    f.doc.screen.cursorRow = row;
}

// Stands in for host output at one row. The text does not wrap, so col plus its length must stay
// within the row.
void WriteCells(ViewFixture& f, int col, int row, const QByteArray& text)
{
    for (int i = 0; i < text.size(); ++i) {
        // The cast keeps codes above 127 from turning negative where char is signed.
        f.doc.screen.screenChars[ScreenModel::index(col + i, row)] = uchar(text[i]);
        // Controls pick up their text when changed cells are painted, so an unmarked cell might
        // not reach its control at the next Paint.
        f.doc.screen.markChanged(col + i, row);
    }
}

} // namespace

TEST(OverlayControls, CreationLimitsAndReplacement)
{
    ViewFixture f;
    OverlayControls& o = f.view->overlays();
    // Left and right are both 5, so the rectangle holds no column and is refused with -2. A
    // successful call returns the index of the control instead.
    EXPECT_EQ(f.view->CreateOverlayControl(Field(1, {5, 5, 5, 6}, 0, 0)), -2);
    EXPECT_EQ(f.view->CreateOverlayControl(Field(1, {10, 5, 20, 6}, 10, 4)), 0);
    // A control over an existing one replaces it.
    EXPECT_EQ(f.view->CreateOverlayControl(Field(2, {15, 5, 16, 6}, 15, 4)), 0);
    ASSERT_EQ(o.count(), 1);
    EXPECT_EQ(o.at(0).type, OverlayControl::CheckBox);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(o.at(0).window->widget()));
    EXPECT_EQ(o.at(0).window->widget()->geometry(), f.view->cellGeometry().CellRectToPixels({15, 5, 16, 6}));
    // A rectangle beyond the screen keeps its part on the screen, one
    // wholly outside is empty.
    EXPECT_EQ(f.view->CreateOverlayControl(Field(1, {120, 23, 999, 99}, 120, 23)), 1);
    // The right edge is cut from 999 to 132 and the bottom from 99 to 25, the exclusive limits of
    // 132 columns and 25 rows.
    EXPECT_EQ(o.at(1).rect, (CellRect{120, 23, 132, 25}));
    o.RemoveControl(1);
    // Row 30 is below the last row, so nothing is left after clipping, although columns 0 to 2
    // would be on the screen.
    EXPECT_EQ(f.view->CreateOverlayControl(Field(1, {-5, 30, 3, 40}, 0, 0)), -2);
    // Unknown types are edits.
    EXPECT_EQ(f.view->CreateOverlayControl(Field(9, {0, 20, 3, 21}, 0, 19)), 1);
    EXPECT_EQ(o.at(1).type, OverlayControl::Edit);

    o.RemoveAll();
    // One-cell fields laid side by side, since overlapping ones would replace each other and the
    // count would never reach the limit. Index 131 is column 131 of row 1, and index 132 starts
    // again at column 0 of row 2.
    for (int i = 0; i < OverlayControls::MaxControls; ++i)
        ASSERT_EQ(f.view->CreateOverlayControl(Field(1, {i % 132, 1 + i / 132, i % 132 + 1, 2 + i / 132}, 0, 0)), i);
    // Row 10 is still free, so this is no replacement and the full table answers -1, distinct from
    // the -2 of an empty rectangle.
    EXPECT_EQ(f.view->CreateOverlayControl(Field(1, {0, 10, 5, 11}, 0, 0)), -1);
    // Object names are 5000 plus the index. Removing control 0 moves the others down by one and
    // renames them, so an index kept across a removal points to a different control.
    EXPECT_EQ(o.at(199).window->widget()->objectName(), QString("5199"));
    o.RemoveControl(0);
    EXPECT_EQ(o.at(0).window->widget()->objectName(), QString("5000"));
    EXPECT_EQ(o.count(), 199);
}

TEST(OverlayControls, HostClearingRemovesTheControlsOfTheArea)
{
    ViewFixture f;
    f.view->CreateOverlayControl(Field(1, {10, 5, 20, 6}, 10, 4));
    f.view->CreateOverlayControl(Field(1, {10, 8, 20, 9}, 10, 7));
    // Clearing starts at column 12, inside the control at columns 10 to 19. Touching part of a
    // control is enough to remove it, and the one in row 8 stays.
    f.Feed(At(5, 12) + "\x1bT"); // blanks to the end of row 5
    EXPECT_EQ(f.view->overlays().count(), 1);
    EXPECT_EQ(f.view->overlays().at(0).rect.top, 8);
    f.Feed("\x1b+");
    EXPECT_EQ(f.view->overlays().count(), 0);
}

TEST(OverlayControls, ControlsMirrorTheirCells)
{
    ViewFixture f;
    OverlayControls& o = f.view->overlays();
    auto combo = Field(3, {10, 6, 20, 7}, 10, 5);
    // A combo box takes its list from checkedText, one item per line, whereas a check box uses the
    // same member for the text that means checked.
    combo.checkedText = "RED\nGREEN\nBLUE";
    f.view->CreateOverlayControl(Field(1, {10, 5, 20, 6}, 10, 4));
    f.view->CreateOverlayControl(combo);
    auto check = Field(2, {10, 7, 11, 8}, 10, 6);
    check.checkedText = "Y";
    check.uncheckedText = "N";
    f.view->CreateOverlayControl(check);
    f.view->CreateOverlayControl(Field(4, {30, 5, 40, 8}, 30, 4));
    WriteCells(f, 10, 5, "hello     ");
    WriteCells(f, 10, 6, "GREEN     ");
    WriteCells(f, 10, 7, "Y");
    WriteCells(f, 30, 5, "first     ");
    WriteCells(f, 30, 6, "second    ");
    WriteCells(f, 30, 7, "third     ");
    f.Paint();
    // The blanks that fill the field up to its ten columns are not part of the control's text.
    EXPECT_EQ(o.at(0).window->text(), QString("hello"));
    EXPECT_EQ(o.at(1).window->text(), QString("GREEN"));
    EXPECT_EQ(o.at(1).window->items(), QStringList({"RED", "GREEN", "BLUE"}));
    EXPECT_TRUE(o.at(2).window->isChecked());
    // A list box has no item list in its request here: each of its rows on the screen becomes one
    // item.
    EXPECT_EQ(o.at(3).window->items(), QStringList({"first", "second", "third"}));
    WriteCells(f, 10, 7, "N");
    f.Paint();
    EXPECT_FALSE(o.at(2).window->isChecked());
    // The control is found by a cell inside it, given in view rows: column 12 of row 6 belongs to
    // the combo box at columns 10 to 19.
    f.view->overlays().SetComboItems(12, 6, "A\nB");
    EXPECT_EQ(o.at(1).window->items(), QStringList({"A", "B"}));
}

TEST(OverlayControls, ListBoxSendsItsNumberFromTheBase)
{
    ViewFixture f;
    auto list = Field(4, {30, 2, 40, 14}, 30, 1); // 12 rows: width 2
    // For a list box enterText is the number of the first item, so item2, two places further on,
    // is sent as 10 + 2 = 12. Both digits fill the width of 2, and no CR follows.
    list.enterText = "10";
    const int i = f.view->CreateOverlayControl(list);
    EXPECT_EQ(f.view->overlays().at(i).width, 2);
    for (int r = 0; r < 12; ++r)
        WriteCells(f, 30, 2 + r, "item" + QByteArray::number(r));
    f.Paint();
    f.view->overlays().at(i).window->selectItem("item2");
    Cursor(f, 30, 2); // value position: host row 1
    f.connection.sent.clear();
    f.view->overlays().SendListSelection(i);
    EXPECT_EQ(f.connection.sent, QByteArray("12"));

    // A value shorter than the width gets a CR; with the cursor elsewhere
    // the value waits.
    auto small = Field(4, {50, 2, 60, 5}, 50, 1);
    small.enterText = "1";
    small.width = 3;
    const int s = f.view->CreateOverlayControl(small);
    WriteCells(f, 50, 2, "a");
    WriteCells(f, 50, 3, "b");
    f.Paint();
    f.view->overlays().at(s).window->selectItem("b");
    Cursor(f, 0, 20);
    f.connection.sent.clear();
    f.view->overlays().SendListSelection(s);
    EXPECT_TRUE(f.connection.sent.isEmpty());
    // The waiting value is remembered by the index of its control, so one later call with the
    // cursor in place can send it.
    EXPECT_EQ(f.view->overlays().pendingValue(), s);
    Cursor(f, 50, 2);
    f.view->overlays().SendListSelection(s);
    // The base is 1 and b is the second item, giving 2. One digit is less than the width of 3, so
    // a CR ends the value.
    EXPECT_EQ(f.connection.sent, QByteArray("2\r"));
}

TEST(OverlayControls, LeavingAFieldSendsItsValue)
{
    ViewFixture f;
    OverlayControls& o = f.view->overlays();
    const int edit = f.view->CreateOverlayControl(Field(1, {10, 5, 16, 7}, 10, 4));
    auto check = Field(2, {10, 9, 11, 10}, 10, 8);
    check.checkedText = "Y";
    check.uncheckedText = "N";
    const int box = f.view->CreateOverlayControl(check);
    auto combo = Field(3, {20, 9, 26, 10}, 20, 8);
    combo.checkedText = "ONE\nTWO";
    const int cb = f.view->CreateOverlayControl(combo);
    auto blank = Field(1, {10, 12, 14, 13}, 10, 11);
    blank.uncheckedText = "--";
    const int be = f.view->CreateOverlayControl(blank);

    // The cases run in order on the same four controls, so each starts from the state the previous
    // one left; unchecking the box relies on the case that checked it.
    const struct
    {
        int index;
        std::function<void()> edit;
        QByteArray sent;
    } cases[] = {
        // A two-row edit that was not modified sends one CR per row.
        {edit, [] {}, "\r\r"},
        {edit,
         [&] {
             o.at(edit).window->setText("ab\ncdef");
             // The flag is set after the text because an unmodified edit sends only CRs. Each line
             // is then padded to the six columns of the field, and the two rows go out as twelve
             // characters without a separator.
             o.at(edit).window->setModified(true);
         },
         "ab    cdef  "},
        {box, [&] { o.at(box).window->setChecked(true); }, "Y"},
        {box, [&] { o.at(box).window->setChecked(false); }, "N"},
        {cb, [&] { o.at(cb).window->selectItem("TWO"); }, "TWO   "},
        // An empty line is sent as the control's blank text.
        {be,
         [&] {
             o.at(be).window->setText("");
             o.at(be).window->setModified(true);
         },
         "--  "},
    };
    for (const auto& c : cases) {
        c.edit();
        // The top-left cell is also the value position of each of these fields, which is what lets
        // the value leave at once.
        Cursor(f, o.at(c.index).rect.left, o.at(c.index).rect.top);
        f.connection.sent.clear();
        o.OnControlKillFocus(c.index, f.view.get());
        EXPECT_EQ(f.connection.sent, c.sent) << c.index;
    }
    // With the host cursor elsewhere the control reloads from the screen.
    o.at(edit).window->setText("typed");
    Cursor(f, 0, 20);
    f.connection.sent.clear();
    o.OnControlKillFocus(edit, f.view.get());
    EXPECT_TRUE(f.connection.sent.isEmpty());
    EXPECT_EQ(o.at(edit).window->text(), QString());
}

TEST(OverlayControls, ChainedControlsPassedOnTheWayGetACR)
{
    ViewFixture f;
    OverlayControls& o = f.view->overlays();
    const int a = f.view->CreateOverlayControl(Field(1, {10, 5, 14, 6}, 10, 4));
    for (int row : {6, 7}) {
        auto chained = Field(1, {10, row, 14, row + 1}, 10, 4);
        chained.chained = true;
        f.view->CreateOverlayControl(chained);
    }
    const int d = f.view->CreateOverlayControl(Field(1, {10, 8, 14, 9}, 10, 4));
    Cursor(f, 10, 5);
    o.EnableControlsAtCursor();
    f.connection.sent.clear();
    // The second argument is the widget that receives the focus. Going from the field in row 5 to
    // the one in row 8 passes the chained rows 6 and 7, so the total is 1 + 2 = 3 CRs.
    o.OnControlKillFocus(a, o.at(d).window->widget());
    // The value of the field left (one row, unmodified), then one CR for
    // each chained field passed.
    EXPECT_EQ(f.connection.sent, QByteArray("\r\r\r"));
}

TEST(OverlayControls, EnteringAFieldAwayFromTheCursorWaitsForTheHost)
{
    ViewFixture f;
    OverlayControls& o = f.view->overlays();
    auto field = Field(1, {10, 5, 20, 6}, 10, 4);
    field.enterText = "\x1bgo";
    const int i = f.view->CreateOverlayControl(field);
    // The host cursor is elsewhere: the value waits and Tabs are held.
    Cursor(f, 0, 20);
    f.connection.sent.clear();
    o.OnControlSetFocus(i, f.view.get());
    EXPECT_EQ(o.pendingValue(), i);
    EXPECT_FALSE(o.tabsReady());
    EXPECT_TRUE(f.connection.sent.isEmpty());
    // The host cursor reaches the value position (host row 4 is view row
    // 5): the enter text leaves and the echo is awaited.
    Cursor(f, 10, 5);
    EXPECT_EQ(o.SyncWithCursor(true), 0);
    EXPECT_EQ(f.connection.sent, QByteArray("\x1bgo"));
    EXPECT_TRUE(o.echoWait());
    EXPECT_EQ(o.pendingValue(), -1);
    // The cursor steps onto the echo position.
    f.view->cursorStepped(10, 5);
    EXPECT_FALSE(o.echoWait());
}

TEST(OverlayControls, EnteringAtTheValuePositionSendsTheEnterTextAtOnce)
{
    ViewFixture f;
    OverlayControls& o = f.view->overlays();
    auto field = Field(1, {10, 5, 20, 6}, 12, 4); // value position differs from the field
    field.enterText = "E";
    const int i = f.view->CreateOverlayControl(field);
    // Host row 4 is view row 5, so this is exactly the value position. The field itself starts at
    // column 10, which shows that the value position decides and not the rectangle.
    Cursor(f, 12, 5);
    f.connection.sent.clear();
    o.OnControlSetFocus(i, f.view.get());
    EXPECT_EQ(f.connection.sent, QByteArray("E"));
    EXPECT_TRUE(o.echoWait());
    EXPECT_EQ(o.pendingValue(), -1);
}

TEST(OverlayControls, TabsWaitUntilTheControlsAreReady)
{
    ViewFixture f;
    OverlayControls& o = f.view->overlays();
    f.view->CreateOverlayControl(Field(1, {10, 5, 20, 6}, 10, 4));
    f.view->CreateOverlayControl(Field(1, {10, 6, 20, 7}, 10, 5));
    Cursor(f, 0, 20);
    o.OnControlSetFocus(0, f.view.get()); // pending: tabs not ready
    ASSERT_FALSE(o.tabsReady());
    f.connection.sent.clear();
    QTest::keyClick(f.view.get(), Qt::Key_Tab);
    QTest::keyClick(f.view.get(), Qt::Key_Tab);
    EXPECT_EQ(o.pendingTabs(), 2);
    EXPECT_TRUE(f.connection.sent.isEmpty());
    // A Shift+Tab takes back one held Tab instead of being queued as a key of its own.
    QTest::keyClick(f.view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(o.pendingTabs(), 1);
    o.RemoveAll();
    EXPECT_EQ(o.pendingTabs(), 0);
    EXPECT_TRUE(o.tabsReady());
    // Without controls Tab is a character for the host.
    QTest::keyClick(f.view.get(), Qt::Key_Tab);
    // The buffer was last cleared before the first Tab, so an exact match also proves that the
    // Tabs dropped by RemoveAll never reached the host.
    EXPECT_EQ(f.connection.sent, QByteArray("\t"));
}

TEST(OverlayControls, FieldsAreEnabledOnlyWhileTheCursorIsInThem)
{
    ViewFixture f;
    OverlayControls& o = f.view->overlays();
    auto a = Field(1, {10, 5, 20, 6}, 10, 4);
    auto b = Field(1, {10, 7, 20, 8}, 10, 6);
    f.view->CreateOverlayControl(a);
    f.view->CreateOverlayControl(b);
    Cursor(f, 12, 5);
    o.EnableControlsAtCursor();
    EXPECT_TRUE(o.at(0).enabled);
    EXPECT_FALSE(o.at(1).enabled);
    Cursor(f, 10, 7);
    o.EnableControlsAtCursor();
    EXPECT_FALSE(o.at(0).enabled);
    EXPECT_TRUE(o.at(1).enabled);
    // A changed attribute under the control disables it.
    f.doc.screen.screenAttrs[ScreenModel::index(15, 7)] = '4';
    o.EnableControlsAtCursor();
    EXPECT_FALSE(o.at(1).enabled);
}

TEST(OverlayControls, CursorInsideAFieldIsBroughtBackToItsStart)
{
    ViewFixture f;
    f.view->CreateOverlayControl(Field(1, {10, 5, 20, 6}, 10, 4));
    Cursor(f, 13, 5);
    f.view->overlays().EnableControlsAtCursor();
    f.connection.sent.clear();
    f.view->SyncControlsWithCursor(false);
    // The cursor is at column 13 and the field starts at 10, so three backspaces bring it back.
    EXPECT_EQ(f.connection.sent, QByteArray("\x08\x08\x08"));
}

TEST(OverlayControls, BrowserLinksOfTheHostAreSentNotFollowed)
{
    ViewFixture f;
    auto browser = Field(6, {10, 5, 40, 15}, 10, 4);
    browser.width = 5;
    browser.enterText = "about:blank";
    const int i = f.view->CreateOverlayControl(browser);
    OverlayControls& o = f.view->overlays();
    Cursor(f, 10, 5);
    f.connection.sent.clear();
    // A false result stops the navigation. The part after the prefix is sent as a value of fixed
    // width 5: ABC gets two blanks, and ABCDEFG is cut to ABCDE.
    EXPECT_FALSE(o.BeforeNavigate(i, "cobol:ABC"));
    EXPECT_EQ(f.connection.sent, QByteArray("ABC  "));
    f.connection.sent.clear();
    EXPECT_FALSE(o.BeforeNavigate(i, "cobol:ABCDEFG"));
    EXPECT_EQ(f.connection.sent, QByteArray("ABCDE"));
    // Elsewhere the link goes nowhere and nothing is sent.
    Cursor(f, 0, 20);
    f.connection.sent.clear();
    EXPECT_FALSE(o.BeforeNavigate(i, "cobol:ABC"));
    EXPECT_TRUE(f.connection.sent.isEmpty());
    EXPECT_TRUE(o.BeforeNavigate(i, "http://127.0.0.2/"));
    // A click on a link in the pane takes the same road.
    Cursor(f, 10, 5);
    f.connection.sent.clear();
    o.at(i).window->navigate("cobol:XY");
    EXPECT_EQ(f.connection.sent, QByteArray("XY   "));
}

TEST(OverlayControls, HiddenWhenWindowsControlsAreOff)
{
    ViewFixture f;
    f.view->SetUseWindowsControls(false);
    const int i = f.view->CreateOverlayControl(Field(1, {10, 5, 20, 6}, 10, 4));
    // The switch affects visibility only: the control is created and gets its index, and turning
    // the option on shows the same one.
    ASSERT_EQ(i, 0);
    EXPECT_FALSE(f.view->overlays().at(i).window->widget()->isVisible());
    f.view->SetUseWindowsControls(true);
    EXPECT_TRUE(f.view->overlays().at(i).window->widget()->isVisible());
}

TEST(OverlayControls, FocusFollowsTheHostCursorAndTypedValuesLeaveOnTab)
{
    ViewFixture f;
    f.view->activateWindow();
    f.view->setFocus();
    // Qt reports a focused widget only in the active window, so the focus checks below mean
    // nothing before this wait has succeeded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get()));
    OverlayControls& o = f.view->overlays();
    const int i = f.view->CreateOverlayControl(Field(1, {10, 5, 16, 6}, 10, 4));
    QWidget* edit = o.at(i).window->widget();

    // The host puts its cursor on the field: the control takes the focus.
    f.Feed(At(5, 10));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(o.currentControl(), i);

    // The user types and leaves with Tab: the value goes to the host,
    // padded to the field, and the view has the focus again.
    f.connection.sent.clear();
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(f.view->hasFocus());
    EXPECT_EQ(f.connection.sent, QByteArray("abc   "));

    // The host moves on: the view keeps the focus.
    f.Feed(At(9, 0));
    EXPECT_TRUE(f.view->hasFocus());
}

TEST(OverlayControls, ReportingEditSendsEveryChange)
{
    ViewFixture f;
    const int i = f.view->CreateOverlayControl(Field(5, {10, 5, 16, 6}, 10, 4));
    auto* edit = qobject_cast<QLineEdit*>(f.view->overlays().at(i).window->widget());
    ASSERT_TRUE(edit);
    Cursor(f, 10, 5);
    f.connection.sent.clear();
    QTest::keyClick(edit, Qt::Key_A);
    // Each edit sends the whole text followed by a CR, without waiting for the focus to leave.
    EXPECT_EQ(f.connection.sent, QByteArray("a\r"));
    // Away from its top-left the change stays in the control.
    Cursor(f, 0, 20);
    f.connection.sent.clear();
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_TRUE(f.connection.sent.isEmpty());
}

TEST(OverlayControls, CheckBoxKeysCheckAndUncheck)
{
    ViewFixture f;
    auto check = Field(2, {10, 7, 11, 8}, 10, 6);
    check.checkedText = "Y";
    check.uncheckedText = "N";
    const int i = f.view->CreateOverlayControl(check);
    QWidget* box = f.view->overlays().at(i).window->widget();
    // The key goes straight to the widget, with the host cursor left where it was, so checking by
    // key does not depend on the cursor.
    QTest::keyClick(box, 'Y');
    EXPECT_TRUE(f.view->overlays().at(i).window->isChecked());
    QTest::keyClick(box, 'N');
    EXPECT_FALSE(f.view->overlays().at(i).window->isChecked());
}
