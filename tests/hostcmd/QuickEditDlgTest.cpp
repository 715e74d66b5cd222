/*
 * Checks the line editor from its text rules up to its window. Two free functions, one turning
 * editor lines into host bytes and one finding the next match, run over tables of cases. The
 * dialog is then driven by key presses and button clicks, with the fixture recording message box
 * texts and answering them so that no box blocks the run. Dialog tests fill the public fields
 * first, then call OnInitDialog, which builds the editor from them, and only then show the window.
 */
#include "MessageBox.h"
#include "QuickEditDlg.h"
#include "REditCtrl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

TEST(QuickEditResultText, EveryLineEndsInLineFeed)
{
    // A line is cut before its LF is added: 1100 characters give 1024 bytes plus LF, 1025 in all.
    // A line that already ends in LF gets no second one, but a final CR does not count as an end.
    struct Case
    {
        QStringList lines;
        QByteArray text;
    } cases[] = {
        {{""}, "\n"},                                 // an empty editor
        {{"abc", ""}, "abc\n\n"},                     // the empty line after a final Enter
        {{"a\tb", "c"}, "a b\nc\n"},                  // a tab comes back as a blank
        {{QString(QChar(1)) + "x\x1f"}, " x \n"},     // control characters become blanks
        {{"keeps\r"}, "keeps\r\n"},                   // CR and LF stay
        {{"done\n"}, "done\n"},                       // no second LF
        {{QString(1100, 'z')}, QByteArray(1024, 'z') + "\n"},
        {{QString::fromUtf8("caf\u00e9")}, "caf\xe9\n"}, // Windows-1252 for the host
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuickEditResultText(c.lines), c.text) << c.lines.join('|').toStdString();
}

TEST(QuickEditFindNext, SearchesOnWrapsOrSaysWhy)
{
    QTextDocument doc("one two One twofold one");
    struct Case
    {
        // The initialisers are, in order, the text, match case, whole word and wrap.
        QuickEditSearch search;
        // Start of the previous match, or -1 before the first search. The matches of "one" in the
        // text start at 0, 8 and 20.
        int lastFound;
        int start;
        QString message;
    } cases[] = {
        {{"one"}, -1, 0, ""},
        {{"one"}, 0, 8, ""},                       // case ignored
        {{"one", true}, 0, 20, ""},                // match case skips "One"
        {{"one"}, 20, -1, "No more matches"},
        {{"one", false, false, true}, 20, 0, ""}, // wrap restarts at the beginning
        {{"two", false, true}, 4, -1, "No more matches"}, // "twofold" is no whole word
        {{"zzz"}, -1, -1, "No matches"},
        {{"zzz", false, false, true}, 5, -1, "No matches"},
    };
    for (const Case& c : cases) {
        // In these rows a search that starts at -1 or wraps has covered the whole text, so failing
        // gives "No matches". One that goes on from an earlier match without wrapping gives "No
        // more matches".
        const QuickEditFound found = QuickEditFindNext(doc, c.search, c.lastFound);
        EXPECT_EQ(found.start, c.start) << c.search.what.toStdString() << " after " << c.lastFound;
        EXPECT_EQ(found.message, c.message);
        if (found.start >= 0)
            EXPECT_EQ(found.end - found.start, c.search.what.size());
    }
}

class QuickEditDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Answering at once with IdOk lets the click that raised the box return, and the test then
        // compares the collected texts.
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            boxes << r.text;
            return int(MessageBox::IdOk);
        });
    }
    // The responder captures this, so it must be removed before the fixture object is destroyed.
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // Buttons carry their command id in decimal as object name, which is the key for the lookup.
    QPushButton* button(CQuickEditDlg& dlg, int id)
    {
        return dlg.findChild<QPushButton*>(QString::number(id));
    }

    QStringList boxes;
};

TEST_F(QuickEditDlgTest, LimitedEditorRefusesAndReturnsTheText)
{
    CQuickEditDlg dlg(nullptr);
    dlg.title = "Progress note";
    dlg.text = "first\nsecond";
    dlg.maxRows = 3;
    dlg.maxColumns = 10;
    // The limits checked below, 3 lines and 10 columns, come from the fields set above, so the
    // call has to follow them.
    dlg.OnInitDialog();
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Progress note");
    EXPECT_FALSE(dlg.noLineLimit());
    CREditCtrl* editor = dlg.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "1296");
    EXPECT_EQ(editor->limits().maxLines, 3);
    EXPECT_EQ(editor->limits().maxColumns, 10);
    EXPECT_EQ(editor->geometry().topLeft(), QPoint(10, 10));
    // With the editor at (10, 10), the 25 extra pixels of width leave 15 on the right. The buttons
    // start 5 below the editor and are 20 high, so 30 of the 65 extra pixels of height remain
    // under them.
    EXPECT_EQ(dlg.size(), editor->size() + QSize(25, 65));
    for (int id : {CQuickEditDlg::IdOk, CQuickEditDlg::IdAbort, CQuickEditDlg::IdFind}) {
        ASSERT_NE(button(dlg, id), nullptr) << id;
        EXPECT_EQ(button(dlg, id)->size(), QSize(80, 20));
        EXPECT_EQ(button(dlg, id)->y(), editor->height() + 15);
    }
    EXPECT_EQ(button(dlg, CQuickEditDlg::IdOk)->text(), "&Ok");
    EXPECT_EQ(button(dlg, CQuickEditDlg::IdAbort)->text(), "&Abort");
    EXPECT_EQ(button(dlg, CQuickEditDlg::IdFind)->text(), "&Find");

    // The caret sits after the last character and its position is shown.
    EXPECT_EQ(editor->textCursor().position(), editor->toPlainText().size());
    auto* caret = dlg.findChild<QLabel*>("1182");
    ASSERT_NE(caret, nullptr);
    // Only the part before the comma, the line, is compared here.
    EXPECT_EQ(caret->text().section(',', 0, 0), "2");

    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(caret->text(), "3,1");
    QTest::keyClicks(editor, "x\ty");
    QTest::keyClick(editor, Qt::Key_Return); // a fourth line is refused
    button(dlg, CQuickEditDlg::IdOk)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // OK writes the editor's three lines back to the field. The typed tab has become a blank, and
    // the refused Return has left no empty fourth line.
    EXPECT_EQ(dlg.text, "first\nsecond\nx y\n");
    EXPECT_TRUE(boxes.isEmpty());
}

// The caret position shown when the editor opens, and after moves, in the
// fonts a workstation may give the dialog (advances of fractional pixels,
// a window laid out only when it shows).
TEST_F(QuickEditDlgTest, CaretPositionHoldsInEveryFontSize)
{
    for (int points : {9, 11, 14, 20}) {
        SCOPED_TRACE(points);
        CQuickEditDlg dlg(nullptr);
        QFont font = dlg.font();
        font.setPointSize(points);
        dlg.setFont(font);
        // The first two lines are exactly ten characters long, the full width allowed. If
        // fractional character widths made either one wrap, the caret would report a line beyond
        // 3.
        dlg.text = "Resting ok\r\n and eatin\r\ng";
        dlg.maxRows = 5;
        dlg.maxColumns = 10;
        dlg.OnInitDialog();
        auto* caret = dlg.findChild<QLabel*>("1182");
        dlg.show();
        // Lets the events posted by showing the window run, so the label is read after the layout
        // has settled.
        QTest::qWait(20);
        EXPECT_EQ(caret->text(), "3,2");
        CREditCtrl* editor = dlg.editor();
        editor->setFocus();
        QTest::keyClicks(editor, "ood day");
        // Columns count from 1: after the single "g" the caret is at 2, and seven more characters
        // bring it to 9.
        EXPECT_EQ(caret->text(), "3,9");
    }
}

TEST_F(QuickEditDlgTest, TooManyLinesKeepTheDialogOpen)
{
    CQuickEditDlg dlg(nullptr);
    // Text handed in may exceed the limit, as these four lines do against three. It is OK that
    // refuses them, before the field is written.
    dlg.text = "1\n2\n3\n4";
    dlg.maxRows = 3;
    dlg.maxColumns = 10;
    dlg.OnInitDialog();
    dlg.show();
    button(dlg, CQuickEditDlg::IdOk)->click();
    EXPECT_EQ(boxes, QStringList{"You have exceeded the maximum allowed number of lines.\n"});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.text, "1\n2\n3\n4");
    button(dlg, CQuickEditDlg::IdAbort)->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.text, "1\n2\n3\n4");
}

TEST_F(QuickEditDlgTest, NoRowsMeansTwentyRowsAndNoLimit)
{
    CQuickEditDlg dlg(nullptr);
    QByteArray many;
    for (int i = 0; i < 30; ++i)
        many += "line\n";
    dlg.text = many;
    dlg.maxRows = 0;
    dlg.maxColumns = 20;
    dlg.OnInitDialog();
    dlg.show();
    EXPECT_TRUE(dlg.noLineLimit());
    // The field itself now holds 20, so noLineLimit is what tells this editor from one truly
    // limited to 20 lines.
    EXPECT_EQ(dlg.maxRows, 20);
    EXPECT_FALSE(dlg.editor()->limits().hasLineLimit());
    EXPECT_EQ(dlg.editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // A long line wraps at the columns and comes back as two lines.
    dlg.editor()->moveCursor(QTextCursor::End);
    // The last LF of the given text leaves an empty line for the caret. The 25 characters typed
    // there split into 20 and 5.
    QTest::keyClicks(dlg.editor(), QString(25, 'w'));
    button(dlg, CQuickEditDlg::IdOk)->click();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.text, many + QByteArray(20, 'w') + "\nwwwww\n");
}

TEST_F(QuickEditDlgTest, FindSelectsMatchesAndReportsTheEnd)
{
    CQuickEditDlg dlg(nullptr);
    dlg.text = "alpha beta alpha";
    dlg.maxColumns = 30;
    dlg.OnInitDialog();
    dlg.show();
    button(dlg, CQuickEditDlg::IdFind)->click();
    QuickEditFindDlg* find = dlg.findDialog();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->windowTitle(), "Find");
    button(dlg, CQuickEditDlg::IdFind)->click(); // brought to the front, not a second one
    EXPECT_EQ(dlg.findChildren<QuickEditFindDlg*>().size(), 1);

    find->whatEdit->setText("alpha");
    find->findNextButton->click();
    EXPECT_EQ(dlg.editor()->textCursor().selectionStart(), 0);
    find->findNextButton->click();
    // The second "alpha" starts at 11, behind "alpha beta ".
    EXPECT_EQ(dlg.editor()->textCursor().selectionStart(), 11);
    EXPECT_EQ(dlg.editor()->textCursor().selectedText(), "alpha");
    find->findNextButton->click();
    EXPECT_EQ(boxes, QStringList{"No more matches"});
    find->wrapCheck->setChecked(true);
    // Without wrap the previous click ended in a message. With wrap the same search starts over
    // and selects position 0 again.
    find->findNextButton->click();
    EXPECT_EQ(dlg.editor()->textCursor().selectionStart(), 0);

    find->close();
    // Closing only schedules the deletion of the find window. No event loop runs here to carry it
    // out, so the deferred delete is delivered by hand before findDialog is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dlg.findDialog(), nullptr);
}
