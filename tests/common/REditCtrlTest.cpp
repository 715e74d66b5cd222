/*
 * Tests a text control limited in lines and columns, from the plain rules up to the widget.
 * EditLines counts lines as they would wrap, EditLimits decides from those counts what is refused,
 * and CREditCtrl applies the decisions to keys and pastes and emits refused() when it drops one.
 * The widget tests send real key events and share the application's clipboard, so those that
 * depend on its content set or clear it first.
 */
#include "REditCtrl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// A line break ends a line and each such line is then cut into pieces of the column count: 25
// characters in 10 columns give 10, 10 and 5. A line that is exactly full opens no new one, but a
// break after it does, which gives 10 and 0. Empty text is still one line. A column count of zero
// or less turns wrapping off.
TEST(EditLines, WrapsEveryColumnsCharacters)
{
    struct Case
    {
        QString text;
        int columns;
        QList<int> lengths;
    } cases[] = {
        {"", 10, {0}},
        {"abc", 10, {3}},
        {"0123456789", 10, {10}},
        {"0123456789A", 10, {10, 1}},
        {"0123456789\n", 10, {10, 0}},
        {"a\n\nb", 10, {1, 0, 1}},
        {QString(25, 'x'), 10, {10, 10, 5}},
        {QString(25, 'x'), 0, {25}},
        {"ab\ncd", -1, {2, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditLines::lineLengths(c.text, c.columns), c.lengths) << c.text.toStdString();
        EXPECT_EQ(EditLines::lineCount(c.text, c.columns), c.lengths.size());
    }
}

TEST(EditLines, ReplacesTheSelectionInEitherDirection)
{
    EXPECT_EQ(EditLines::replaced("abcdef", 1, 3, "X"), "aXdef");
    EXPECT_EQ(EditLines::replaced("abcdef", 3, 1, "X"), "aXdef");
    EXPECT_EQ(EditLines::replaced("abc", 3, 3, "\n"), "abc\n");
    // Positions past the end are brought back to it, so replacing 9 to 12 in three characters
    // appends.
    EXPECT_EQ(EditLines::replaced("abc", 9, 12, "d"), "abcd");
}

// Enter is refused as soon as the last permitted line exists, since it would begin a fourth. A
// character is refused when that last line is also full: with "012" on the third line there is
// room for seven more.
TEST(EditLimits, ThreeLinesOfTenColumns)
{
    const EditLimits limits{3, 10};
    const QString full = "0123456789\n0123456789\n0123456789";
    const QString twoAndShort = "0123456789\n0123456789\n012";
    struct Case
    {
        const char* what;
        QString text;
        bool refusesCharacter, refusesEnter;
    } cases[] = {
        {"empty", "", false, false},
        {"third line full", full, true, true},
        {"third line short", twoAndShort, false, true},
        {"two lines", "a\nb", false, false},
        {"one full line", "0123456789", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(limits.refusesCharacter(c.text), c.refusesCharacter) << c.what;
        EXPECT_EQ(limits.refusesEnter(c.text), c.refusesEnter) << c.what;
    }
    EXPECT_TRUE(limits.fits(full));
    // One more character wraps the third line into a fourth, though the text still has just two
    // line breaks.
    EXPECT_FALSE(limits.fits(full + "x"));
    EXPECT_FALSE(limits.fits("a\nb\nc\nd"));
    EXPECT_TRUE(limits.fits("a\nb\nc"));
}

TEST(EditLimits, NoLineLimitRefusesNothing)
{
    // A line limit of zero or less switches every check off, whatever the column count is.
    for (const EditLimits limits : {EditLimits{0, 10}, EditLimits{-1, 10}, EditLimits{0, 0}}) {
        const QString many = "1\n2\n3\n4\n5\n6\n" + QString(50, 'x');
        EXPECT_FALSE(limits.refusesCharacter(many));
        EXPECT_FALSE(limits.refusesEnter(many));
        EXPECT_TRUE(limits.fits(many));
    }
    // Lines without a column limit: only hard lines count.
    const EditLimits lines{2, 0};
    // Without columns the 80 characters stay one line. The text is on its second and last line,
    // which can never be full.
    EXPECT_FALSE(lines.refusesCharacter("a\n" + QString(80, 'b')));
    EXPECT_TRUE(lines.refusesEnter("a\nb"));
}

TEST(CaretPositionText, LineAndColumnFromPixels)
{
    struct Case
    {
        int firstVisible, x, y, charWidth, lineHeight, columns;
        QString text;
    } cases[] = {
        {0, 0, 0, 7, 14, 40, "1,1"},
        {0, 14, 28, 7, 14, 40, "3,3"},
        {5, 20, 13, 7, 14, 40, "6,3"},
        {0, 7 * 39, 0, 7, 14, 40, "2,1"}, // the last column shows as the next line
        {0, 0, 0, 0, 0, 40, "1,1"},       // an unmeasured cell never divides by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaretPositionText(c.firstVisible, c.x, c.y, c.charWidth, c.lineHeight, c.columns), c.text);
}

namespace {

// A visible control of three lines by ten columns inside its own parent. The parent owns the
// control once it is created, so the plain pointer is not deleted here and is valid as long as the
// fixture.
struct EditorFixture
{
    QWidget parent;
    CREditCtrl* edit = new CREditCtrl;

    explicit EditorFixture(bool showCaret = false)
    {
        parent.resize(400, 300);
        edit->CreateWithPosition(EditStyle::Multiline | EditStyle::WantReturn | EditStyle::Visible |
                                     EditStyle::TabStop,
                                 QRect(10, 10, 300, 120), &parent, 1296, showCaret);
        edit->SetLimits(3, 10);
        parent.show();
        edit->setFocus();
    }
};

} // namespace

TEST(CREditCtrl, CreateGivesIdGeometryAndWrapping)
{
    EditorFixture f;
    EXPECT_EQ(f.edit->objectName(), "1296");
    EXPECT_EQ(f.edit->geometry(), QRect(10, 10, 300, 120));
    EXPECT_EQ(f.edit->lineWrapMode(), QTextEdit::FixedColumnWidth);
    EXPECT_EQ(f.edit->lineWrapColumnOrWidth(), 10);
    EXPECT_TRUE(f.edit->toPlainText().isEmpty());
    EXPECT_TRUE(f.edit->isVisible());

    // The parent is declared before the control, so the control is destroyed first and takes
    // itself off the parent's list of children. In the other order the parent would delete an
    // object on the stack.
    QWidget parent;
    CREditCtrl hidden;
    hidden.Create(EditStyle::Disabled | EditStyle::ReadOnly, QRect(0, 0, 50, 20), &parent, 7);
    EXPECT_FALSE(hidden.isVisibleTo(&parent));
    EXPECT_FALSE(hidden.isEnabled());
    EXPECT_TRUE(hidden.isReadOnly());
    // No limits were set on this one, so it does not wrap.
    EXPECT_EQ(hidden.lineWrapMode(), QTextEdit::NoWrap);
}

TEST(CREditCtrl, TypingStopsAtTheLimits)
{
    EditorFixture f;
    QSignalSpy refused(f.edit, &CREditCtrl::refused);
    QTest::keyClicks(f.edit, "0123456789");
    QTest::keyClick(f.edit, Qt::Key_Return);
    QTest::keyClicks(f.edit, "0123456789");
    QTest::keyClick(f.edit, Qt::Key_Return);
    QTest::keyClicks(f.edit, "0123456789");
    // Exactly filling the control, with Enter after a full line, counts as no refusal.
    EXPECT_EQ(refused.count(), 0);
    EXPECT_EQ(f.edit->lineCount(), 3);

    QTest::keyClicks(f.edit, "A"); // the eleventh character of the third line
    EXPECT_EQ(refused.count(), 1);
    QTest::keyClick(f.edit, Qt::Key_Return); // Enter on the third line
    EXPECT_EQ(refused.count(), 2);
    EXPECT_EQ(f.edit->toPlainText(), "0123456789\n0123456789\n0123456789");

    // Deleting makes room again.
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    // Backspace left nine characters on the last line, so one fits again.
    QTest::keyClicks(f.edit, "Z");
    EXPECT_EQ(f.edit->toPlainText(), "0123456789\n0123456789\n012345678Z");
    EXPECT_EQ(refused.count(), 2);
}

TEST(CREditCtrl, CharacterThatWouldWrapAFullControlIsRefused)
{
    EditorFixture f;
    // The last line has room, so a check of that line alone would let a character in. The refusal
    // has to come from the text as it would be after the key: X makes the first line eleven long,
    // which gives lines of 10, 1, 10 and 3.
    f.edit->setPlainText("0123456789\n0123456789\n012");
    QTextCursor c = f.edit->textCursor();
    c.setPosition(0);
    f.edit->setTextCursor(c);
    QSignalSpy refused(f.edit, &CREditCtrl::refused);
    QTest::keyClicks(f.edit, "X"); // the first line would wrap into a fourth
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(f.edit->toPlainText(), "0123456789\n0123456789\n012");
}

TEST(CREditCtrl, PasteThatMakesFourLinesIsRefused)
{
    EditorFixture f;
    f.edit->setPlainText("a\nb");
    // Setting the text leaves the caret at the start; the paste is meant to go after "b".
    f.edit->moveCursor(QTextCursor::End);
    QSignalSpy refused(f.edit, &CREditCtrl::refused);

    QApplication::clipboard()->setText("\nc\nd");
    // The fit is judged on the whole result, "a\nb\nc\nd" with four lines. A paste that does not
    // fit is dropped entirely, not shortened to the part that would.
    EXPECT_FALSE(f.edit->pasteFits());
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(f.edit->toPlainText(), "a\nb");

    QApplication::clipboard()->setText("\nc");
    EXPECT_TRUE(f.edit->pasteFits());
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->toPlainText(), "a\nb\nc");

    QApplication::clipboard()->clear();
    // An empty clipboard counts as not fitting, so a true answer also means that there is
    // something to paste.
    EXPECT_FALSE(f.edit->pasteFits());
}

TEST(CREditCtrl, WithoutLineLimitEverythingGoesIn)
{
    EditorFixture f;
    f.edit->SetLimits(0, 10);
    QSignalSpy refused(f.edit, &CREditCtrl::refused);
    for (int i = 0; i < 6; ++i) {
        QTest::keyClicks(f.edit, "0123456789x");
        QTest::keyClick(f.edit, Qt::Key_Return);
    }
    EXPECT_EQ(refused.count(), 0);
    // The column limit still wraps: eleven characters take two lines, six rounds make twelve, and
    // the last Enter adds an empty thirteenth.
    EXPECT_EQ(f.edit->lineCount(), 13);
}

TEST(CREditCtrl, SingleLineControlLeavesEnterToItsParent)
{
    QWidget parent;
    CREditCtrl edit;
    // Neither Multiline nor WantReturn is given, so Return leaves the text as it is.
    edit.Create(EditStyle::Visible, QRect(0, 0, 100, 20), &parent, 5);
    parent.show();
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.toPlainText(), "ab");
}

TEST(CREditCtrl, CommandMenuFollowsTheState)
{
    EditorFixture f;
    QApplication::clipboard()->clear();
    // Builds a new menu for each question, because the enabled state is worked out when the menu
    // is made. The menu has no parent, so the unique_ptr must delete it.
    const auto enabled = [&](int id) {
        std::unique_ptr<QMenu> menu(f.edit->createCommandMenu(nullptr));
        for (QAction* a : menu->actions())
            if (a->objectName() == QString::number(id))
                return a->isEnabled();
        // Reports a missing id as a failure; otherwise it would pass for a disabled command.
        ADD_FAILURE() << "no command " << id;
        return false;
    };
    {
        std::unique_ptr<QMenu> menu(f.edit->createCommandMenu(nullptr));
        QStringList captions;
        for (QAction* a : menu->actions())
            captions << (a->isSeparator() ? QString("-") : a->text());
        EXPECT_EQ(captions, QStringList({"Undo", "-", "Cut", "Copy", "Paste", "Delete", "-", "Select All"}));
    }
    // Empty control: nothing but nothing.
    for (int id : {CREditCtrl::IdUndo, CREditCtrl::IdCut, CREditCtrl::IdCopy, CREditCtrl::IdPaste,
                   CREditCtrl::IdDelete, CREditCtrl::IdSelectAll})
        EXPECT_FALSE(enabled(id)) << id;

    QTest::keyClicks(f.edit, "abc");
    EXPECT_TRUE(enabled(CREditCtrl::IdUndo));
    EXPECT_TRUE(enabled(CREditCtrl::IdSelectAll));
    // Copy needs a selection, and typing leaves none.
    EXPECT_FALSE(enabled(CREditCtrl::IdCopy));

    f.edit->selectAll();
    for (int id : {CREditCtrl::IdCut, CREditCtrl::IdCopy, CREditCtrl::IdDelete})
        EXPECT_TRUE(enabled(id)) << id;

    // Copy, then Delete, then Paste back through the menu's commands.
    const auto run = [&](int id) {
        std::unique_ptr<QMenu> menu(f.edit->createCommandMenu(nullptr));
        for (QAction* a : menu->actions())
            if (a->objectName() == QString::number(id))
                a->trigger();
    };
    run(CREditCtrl::IdCopy);
    EXPECT_EQ(QApplication::clipboard()->text(), "abc");
    run(CREditCtrl::IdDelete);
    EXPECT_EQ(f.edit->toPlainText(), "");
    EXPECT_TRUE(enabled(CREditCtrl::IdPaste));
    run(CREditCtrl::IdPaste);
    // The first paste leaves the caret behind the pasted text, so the second adds to it and
    // replaces nothing.
    run(CREditCtrl::IdPaste);
    EXPECT_EQ(f.edit->toPlainText(), "abcabc");
    run(CREditCtrl::IdSelectAll);
    run(CREditCtrl::IdCut);
    EXPECT_EQ(f.edit->toPlainText(), "");
    // Undo takes back the cut in one step and brings the whole text back.
    run(CREditCtrl::IdUndo);
    EXPECT_EQ(f.edit->toPlainText(), "abcabc");
}

TEST(CREditCtrl, ShowsTheCaretPositionBelowItself)
{
    EditorFixture f(true);
    // The caret position is computed from pixels, so the font has to be of fixed width and the
    // cell measured after the font is set. Without limits no wrapping disturbs the count.
    f.edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    f.edit->MeasureCharCell();
    f.edit->SetLimits(0, 0);
    EXPECT_GT(f.edit->charWidth(), 1);
    EXPECT_GT(f.edit->lineHeight(), 1);
    auto* box = f.parent.findChild<QLabel*>("1296-caret");
    ASSERT_NE(box, nullptr);
    // QRect::bottom() is the last row inside, 10 + 120 - 1 = 129. The box starts at 132, which
    // leaves two rows free, and it is set in by one pixel on the left.
    EXPECT_EQ(box->geometry().top(), f.edit->geometry().bottom() + 3);
    EXPECT_EQ(box->geometry().left(), 11);
    EXPECT_EQ(f.edit->caretPositionShown(), "1,1");
    QTest::keyClicks(f.edit, "XX");
    QTest::keyClick(f.edit, Qt::Key_Return);
    QTest::keyClicks(f.edit, "XXX");
    // The column is the one the next character will take: after three characters it is 4.
    EXPECT_EQ(f.edit->caretPositionShown(), "2,4");
    f.edit->move(20, 40);
    // Moving the control takes the box along, with the same one-pixel inset.
    EXPECT_EQ(box->geometry().left(), 21);

    EditorFixture plain(false);
    EXPECT_EQ(plain.edit->caretPositionShown(), "");
    EXPECT_EQ(plain.parent.findChild<QLabel*>(), nullptr);
}
