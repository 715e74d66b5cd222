/*
 * Builds the host blocks that lay controls over the terminal view and checks the way from argument
 * to working widget. An argument has fixed-width fields for rectangle and value position, ten
 * style characters, texts with a length in front, and option letters; the browser pane has no
 * style field. The tests go from the bare parser to the created controls, then to their contents,
 * fonts, keys and focus. Host rows lie one lower in the view while the 25th-line mode is on, so
 * expected rows often differ from those in the block.
 */
#include "HostCommandSetFixture.h"

#include <ControlArgument.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rectangle top 03, left 010, bottom 04, right 020, value at row 02,
// column 010.
const QByteArray Place = "0301004020" "02010";
const QByteArray Style = "0000000000";

// Puts a three-digit length before the text, so "AB" becomes "002AB". Padding does not shorten a
// longer number, so a text must stay below 1000 bytes.
QByteArray Text(const QByteArray& t)
{
    return QByteArray::number(t.size()).rightJustified(3, '0') + t;
}

// ESC = row col: the cursor to a view row (below the label line in
// 25th-line mode).
QByteArray At(int row, int col)
{
    // Both bytes are offset by 32. The row counts from one and the column from zero, so At(4, 10)
    // sends '#' (35) and '*' (42).
    return QByteArray("\x1b=") + char(32 + row - 1) + char(32 + col);
}

TEST(ControlArgument, FieldsTextsAndOptions)
{
    struct Case
    {
        const char* name;
        QByteArray argument;
        int texts;
        bool browser;
        bool widthOption;
        QByteArrayList expectTexts;
        unsigned char attribute;
        bool chained;
        int width;
    };
    // Options are read letter by letter until one is not accepted for that control. With "L2C", L
    // is unknown where no width option exists, so reading ends there and the C no longer sets
    // chained. The browser takes A and L but stops at C. In "050short" only five bytes remain, so
    // the first text is "short" and the second is empty.
    const Case cases[] = {
        {"two texts and options", Place + Style + Text("AB") + Text("xyz") + "A4C", 2, false, false,
         {"AB", "xyz"}, '4', true, 0},
        {"defaults", Place + Style + Text("") + Text(""), 2, false, false, {"", ""}, '8', false, 0},
        {"list box width", Place + Style + Text("") + "L2A1", 1, false, true, {""}, '1', false, 2},
        {"width letter unknown elsewhere ends the options", Place + Style + Text("a") + Text("b") + "L2C", 2,
         false, false, {"a", "b"}, '8', false, 0},
        {"browser: A and L, stops at C", Place + Text("http://x") + "A2L5C", 1, true, true, {"http://x"}, '2',
         false, 5},
        {"length beyond the data is cut", Place + Style + "050short", 2, false, false, {"short", ""}, '8', false,
         0},
        {"missing length field", Place + Style, 3, false, false, {"", "", ""}, '8', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ControlArgument a = ControlArgument::Parse(c.argument, c.texts, c.browser, c.widthOption);
        EXPECT_EQ(a.rect.left, 10);
        EXPECT_EQ(a.rect.top, 3);
        EXPECT_EQ(a.rect.right, 20);
        EXPECT_EQ(a.rect.bottom, 4);
        EXPECT_EQ(a.valueRow, 2);
        EXPECT_EQ(a.valueColumn, 10);
        EXPECT_EQ(a.texts, c.expectTexts);
        EXPECT_EQ(a.attribute, c.attribute);
        EXPECT_EQ(a.chained, c.chained);
        EXPECT_EQ(a.width, c.width);
    }
}

TEST(ControlCommands, EachCommandMakesItsControl)
{
    struct Case
    {
        const char* name;
        QByteArray block;
        int type;
        QByteArray enter;
        QByteArray unchecked;
        QByteArray checked;
        int width; // the view's default: 1 up to 9 rows
    };
    // Two rows have values that are not plain copies. The list box has an empty text, and its
    // enterText becomes "1". The simple edit has no length fields: the ten characters after the
    // position are skipped, and what follows them is the enter text.
    const Case cases[] = {
        {"edit", Block(0xFA, Place + Style + Text("-") + Text("\r")), OverlayControl::Edit, "\r", "-", "", 1},
        {"reporting edit", Block(0xF4, Place + Style + Text("") + Text("\t")), OverlayControl::ReportingEdit,
         "\t", "", "", 1},
        {"combo box with items", Block(0xF7, Place + Style + Text("\r") + Text("RED\nGREEN\nBLUE")),
         OverlayControl::ComboBox, "\r", "", "RED\nGREEN\nBLUE", 1},
        {"check box", Block(0xF8, Place + Style + Text("\r") + Text("N") + Text("Y")), OverlayControl::CheckBox,
         "\r", "N", "Y", 1},
        {"list box with base 1", Block(0xF5, Place + Style + Text("") + "L2"), OverlayControl::ListBox, "1", "",
         "", 2},
        {"simple edit", Block(0xFC, Place + "ignored!!!" + "\r"), OverlayControl::Edit, "\r", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case keeps the count at one and the control at index 0.
        HandlerSession s;
        s.feed(c.block);
        const OverlayControls& o = s.view->overlays();
        ASSERT_EQ(o.count(), 1);
        const OverlayControl& control = o.at(0);
        EXPECT_EQ(control.type, c.type);
        EXPECT_EQ(control.enterText, c.enter);
        EXPECT_EQ(control.uncheckedText, c.unchecked);
        EXPECT_EQ(control.checkedText, c.checked);
        EXPECT_EQ(control.width, c.width);
        // 25th-line mode: host rows 3 to 4 are view rows 4 to 5.
        EXPECT_EQ(control.rect.top, 4);
        EXPECT_EQ(control.rect.bottom, 5);
        EXPECT_EQ(control.window->widget()->geometry().top(), s.view->cellGeometry().CellToPixel(10, 4).y());
    }
}

TEST(ControlCommands, ShortSimpleEditAndEmptyRectanglesMakeNothing)
{
    HandlerSession s;
    // Nothing follows the ten skipped characters, so there is no enter text and no edit is made.
    s.feed(Block(0xFC, Place + "0123456789"));
    // Left and right are both 010, which gives a rectangle without columns.
    s.feed(Block(0xFA, "0301004010" "02010" + Style + Text("") + Text("")));
    EXPECT_EQ(s.view->overlays().count(), 0);
}

TEST(ControlCommands, ControlsMirrorTheHostsCells)
{
    HandlerSession s;
    // An edit at host row 3, a combo box at host row 5 filled by 0xF6: view
    // rows 4 and 6.
    s.feed(At(4, 10) + "Smith     " + At(6, 10) + "GREEN     ");
    // The value row 02 counts from zero and moves down by one for the label line, giving 3. That
    // is the row At(4, 10) wrote to, since At subtracts one.
    s.feed(Block(0xFA, Place + Style + Text("") + Text("\r")));
    s.feed(Block(0xF7, "0501006020" "04010" + Style + Text("\r") + Text("")));
    s.feed(Block(0xF6, "06011" "RED\nGREEN\nBLUE"));
    s.view->RepaintChanged();
    const OverlayControls& o = s.view->overlays();
    ASSERT_EQ(o.count(), 2);
    EXPECT_EQ(o.at(0).window->text(), QString("Smith"));
    EXPECT_EQ(o.at(1).window->items(), QStringList({"RED", "GREEN", "BLUE"}));
    // The text comes from the host's cells, not from the list, whose first item is RED.
    EXPECT_EQ(o.at(1).window->text(), QString("GREEN"));
}

TEST(ControlCommands, BrowserPaneTakesTheAddress)
{
    HandlerSession s;
    // The address follows the position directly, without a style field, and is kept in enterText.
    s.feed(Block(0xEC, Place + Text("about:blank") + "L3"));
    ASSERT_EQ(s.view->overlays().count(), 1);
    EXPECT_EQ(s.view->overlays().at(0).type, OverlayControl::Browser);
    EXPECT_EQ(s.view->overlays().at(0).enterText, "about:blank");
    EXPECT_EQ(s.view->overlays().at(0).width, 3);
}

} // namespace

namespace {

TEST(ControlCommands, ControlFontsFillTheirCells)
{
    HandlerSession s;
    s.feed(Block(0xFA, Place + Style + Text("") + Text("\r")));
    // Two rows by ten columns, where the edit above has a single row, so the font size is checked
    // for both heights.
    s.feed(Block(0xF5, "0602008030" "05020" + Style + Text("") + "L1"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const OverlayControl& c = s.view->overlays().at(i);
        const QWidget* w = c.window->widget();
        const QFont f = w->font();
        EXPECT_TRUE(QFontInfo(f).fixedPitch());
        const int rows = c.rect.bottom - c.rect.top;
        const int columns = c.rect.right - c.rect.left;
        EXPECT_LE(f.pixelSize() * rows, w->height());
        // The rows must not be taller than the widget, but may leave a few pixels unused: three,
        // plus one for each row because the pixel size is a whole number. One row may leave 4, two
        // rows 5.
        EXPECT_GE(f.pixelSize() * rows, w->height() - 3 - rows);
        const double wide = QFontMetricsF(f).horizontalAdvance(QString(columns, QChar('x')));
        // The tolerance is one pixel per column, so ten characters may miss the inner width by up
        // to ten pixels.
        EXPECT_NEAR(wide, w->width() - 2, columns);
    }
}

TEST(ControlCommands, KeysOfCheckBoxesAndEnter)
{
    HandlerSession s;
    s.feed(Block(0xF8, Place + Style + Text("\r") + Text("N") + Text("Y")));
    s.feed(Block(0xFA, "0501006020" "04010" + Style + Text("") + Text("\r")));
    s.view->activateWindow();
    // A widget reports focus only while its window is active, so the focus checks below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.view.get()));
    QWidget* box = s.view->overlays().at(0).window->widget();
    QWidget* edit = s.view->overlays().at(1).window->widget();
    // The check key and the uncheck key (as typed, case counts).
    const struct
    {
        const char* typed;
        bool checked;
    } steps[] = {{"Y", true}, {"N", false}, {"y", false}, {"Y", true}};
    // The lower-case y comes while the box is unchecked, so a match that ignored case would show
    // up as a checked box. The last Y shows that the key still works afterwards.
    for (const auto& step : steps) {
        QTest::keyClicks(box, step.typed);
        EXPECT_EQ(s.view->overlays().at(0).window->isChecked(), step.checked) << step.typed;
    }
    // Enter in a check box and in a one-row edit gives the focus back to
    // the view.
    // The host cursor stands at each control's first cell, so the control
    // keeps the focus it is given.
    const std::pair<QWidget*, QByteArray> fields[] = {{box, At(4, 10)}, {edit, At(6, 10)}};
    for (const auto& [control, cursor] : fields) {
        s.feed(cursor);
        control->setFocus();
        // Makes sure the focus really was in the control; otherwise the view could already have it
        // and the check after Enter would prove nothing.
        ASSERT_TRUE(control->hasFocus());
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_TRUE(s.view->hasFocus());
    }
}

} // namespace

namespace {

TEST(ControlCommands, ComboItemsCountRowAndColumnFromOne)
{
    // Runs with the label line on and off, because the row shift must affect the control's place
    // but not how 0xF6 finds it.
    for (const int statusLine : {1, 0}) {
        SCOPED_TRACE(statusLine);
        HandlerSession s;
        s.doc().screen.statusLineMode = statusLine;
        // A combo box on the host's first row and column.
        s.feed(Block(0xF7, "0000001010" "00000" + Style + Text("\r") + Text("old")));
        // 0xF6 counts row and column from one while the rectangle counts from zero, so 01 001
        // means the box at 00 000. In the same way 06 011 finds a box at 05 010. The new items
        // replace "old" instead of being added to it.
        s.feed(Block(0xF6, "01001" "one\ntwo"));
        ASSERT_EQ(s.view->overlays().count(), 1);
        // Host row 0 becomes view row 1 with the label line and stays 0 without it, so the
        // expected top equals the mode value.
        EXPECT_EQ(s.view->overlays().at(0).rect.top, statusLine);
        EXPECT_EQ(s.view->overlays().at(0).window->items(), QStringList({"one", "two"}));
    }
}

} // namespace
