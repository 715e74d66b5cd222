/*
 * Checks the two kinds of formatted input, picture clauses and input masks, first as plain logic
 * and then in their edit widgets. PictureClause::Parse expands a clause and analyses its sign and
 * digits; Format, ReformatPicture, PictureCharacter and PictureKey then decide on texts, carets
 * and keystrokes. InputMask does similar work position by position. The widget tests type real key
 * events, and the PicEditWindow fixture collects message boxes instead of letting them open.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "InputMask.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "PicEdit.h"
#include "PictureClause.h"

// A sign of 0 means no sign position, 1 a leading and 2 a trailing one. In "9(5).99" the repeat
// expands to five nines, giving 5 integer and 2 fraction digits. Faulty clauses still yield a
// usable result: "S9(3)V99" reports s and v, and since v is no decimal point all five nines count
// as integer digits. A count of 0 drops its character, so "x(0)9" becomes the numeric "9".
TEST(PictureClause, ExpandsAndAnalyses)
{
    const struct
    {
        QByteArray clause;
        QByteArray picture;
        bool numeric;
        int sign, integerDigits, fractionDigits;
        char positive;
        QList<QByteArray> errors;
        QString zero;
    } cases[] = {
        {"9(5).99", "99999.99", true, 0, 5, 2, ' ', {}, "0.00"},
        {"-9(3).9", "-999.9", true, 1, 3, 1, ' ', {}, " 0.0"},
        {"999.99+", "999.99+", true, 2, 3, 2, '+', {}, "0.00+"},
        {"x(8)", "xxxxxxxx", false, 0, 0, 0, ' ', {}, ""},
        {"X(8)", "xxxxxxxx", false, 0, 0, 0, ' ', {}, ""},
        {"99.9.9", "99.9.9", true, 0, 2, 2, ' ', {"too many decimals"}, "0.00"},
        {"(3)9", "9", true, 0, 1, 0, ' ', {"First character is ("}, "0"},
        {"9(3", "9(3", true, 0, 1, 0, ' ',
         {"picture missing )", "Unrecognized character: (", "Unrecognized character: 3"}, "0"},
        {"S9(3)V99", "s999v99", true, 0, 5, 0, ' ',
         {"Unrecognized character: s", "Unrecognized character: v"}, "0"},
        {"9-9", "9-9", true, 2, 2, 0, ' ', {"sign moved"}, "0 "},
        {"9)(2", "9)(2", true, 0, 1, 0, ' ',
         {"picture missing )", "Unrecognized character: )", "Unrecognized character: (",
          "Unrecognized character: 2"}, "0"},
        {"x(0)9", "9", true, 0, 1, 0, ' ', {}, "0"},
        {"x(abc)", "", false, 0, 0, 0, ' ', {}, ""},
        {"", "", false, 0, 0, 0, ' ', {}, ""},
    };
    for (const auto& c : cases) {
        const PictureClause p = PictureClause::Parse(c.clause);
        EXPECT_EQ(p.picture, c.picture) << c.clause.constData();
        EXPECT_EQ(p.numeric, c.numeric) << c.clause.constData();
        EXPECT_EQ(p.signPosition, c.sign) << c.clause.constData();
        EXPECT_EQ(p.integerDigits, c.integerDigits) << c.clause.constData();
        EXPECT_EQ(p.fractionDigits, c.fractionDigits) << c.clause.constData();
        EXPECT_EQ(p.positiveSign, c.positive) << c.clause.constData();
        EXPECT_EQ(p.errors, c.errors) << c.clause.constData();
        // The zero text is compared for numeric clauses only; the text rows leave it empty.
        if (p.numeric)
            EXPECT_EQ(p.Format(0), c.zero) << c.clause.constData();
    }
}

// A count beyond the 32-bit range, two counts at the 32-bit maximum, and two repeats that add up
// to 1200 must all stay within kMaxLength. The last check makes sure that the bound does not cut a
// clause of 1024 characters.
TEST(PictureClause, RepeatCountsAreBounded)
{
    for (const QByteArray clause : {"x(99999999999)", "9(2147483647).9(2147483647)", "x(600)x(600)"}) {
        const PictureClause p = PictureClause::Parse(clause);
        EXPECT_LE(p.picture.size(), PictureClause::kMaxLength) << clause.constData();
    }
    EXPECT_EQ(PictureClause::Parse("x(1024)").picture.size(), 1024);
}

// A leading sign position shows a blank for positive values, while a trailing + shows + or -.
// Without a sign position -3 prints as "3.00". 1.005 gives "1.00" because the nearest double lies
// slightly below 1.005.
TEST(PictureClause, FormatsSignsAndDecimals)
{
    const struct
    {
        QByteArray clause;
        double value;
        QString text;
    } cases[] = {
        {"-9(3).9", -12.5, "-12.5"}, {"-9(3).9", 12.5, " 12.5"}, {"999.99+", -3, "3.00-"},
        {"999.99+", 3, "3.00+"},     {"999.99", -3, "3.00"},     {"9(3).99", 1.005, "1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureClause::Parse(c.clause).Format(c.value), c.text) << c.clause.constData() << c.value;
}

// The caret is judged by its distance from the decimal point, not from the start. In "-12.00"
// caret and point are both at 3; once the minus is gone the point is at 2, and so is the caret.
TEST(PictureClause, ReformatKeepsTheCaretByTheDecimalPoint)
{
    const PictureClause p = PictureClause::Parse("9(5).99");
    const struct
    {
        QString text;
        int caret;
        QString result;
        int resultCaret;
    } cases[] = {
        {"10.00", 1, "10.00", 1},     // "1" typed before "0.00"
        {"1230.00", 4, "1230.00", 4},
        {"12.050", 5, "12.05", 5},    // a third decimal is cut, the caret stays by the point
        {"-12.00", 3, "12.00", 2},    // no sign position: the value loses its minus
        {"abc", 0, "0.00", 0},
        {"", 0, "0.00", 1},
    };
    for (const auto& c : cases) {
        const PictureEdit e = ReformatPicture(p, c.text, c.caret);
        EXPECT_EQ(e.action, PictureEdit::Replace);
        EXPECT_EQ(e.text, c.result) << c.text.toStdString();
        EXPECT_EQ(e.caret, c.resultCaret) << c.text.toStdString();
    }
    const PictureClause signed_ = PictureClause::Parse("-9(3).9");
    const PictureEdit e = ReformatPicture(signed_, "-12.5", 3);
    EXPECT_EQ(e.text, "-12.5");
    EXPECT_EQ(ReformatPicture(signed_, " 12.5", 0).caret, 1); // never before the number
}

// Pass lets the edit field handle the key itself, Refuse drops it, and MoveCaret changes just the
// caret. The integer part of "999.99" is full at three digits, so a fourth is refused unless a
// selection makes room for it.
TEST(PictureClause, CharactersAndKeys)
{
    const PictureClause p = PictureClause::Parse("999.99");
    const struct
    {
        QString text;
        int caret;
        bool selection;
        QChar c;
        PictureEdit::Action action;
        int caretAfter;
    } cases[] = {
        {"123.00", 3, false, u'4', PictureEdit::Refuse, 0},   // a fourth integer digit
        {"123.00", 3, true, u'4', PictureEdit::Pass, 0},      // replaces the selection
        {"12.00", 2, false, u'4', PictureEdit::Pass, 0},
        {"123.00", 6, false, u'1', PictureEdit::Refuse, 0},   // behind the last decimal
        {"123.00", 5, false, u'1', PictureEdit::Pass, 0},
        {"123.00", 1, false, u'.', PictureEdit::MoveCaret, 4}, // jumps behind the point
        {"123.00", 1, false, u'x', PictureEdit::Refuse, 0},
        {"123.00", 1, false, u'-', PictureEdit::Refuse, 0},    // no sign position
    };
    for (const auto& c : cases) {
        const PictureEdit e = PictureCharacter(p, c.text, c.caret, c.selection, c.c);
        EXPECT_EQ(e.action, c.action) << c.text.toStdString() << " " << c.c.toLatin1();
        // caretAfter has a meaning for MoveCaret rows alone; the other rows carry 0 as a filler.
        if (c.action == PictureEdit::MoveCaret)
            EXPECT_EQ(e.caret, c.caretAfter);
    }
    // The minus key toggles the sign.
    const PictureClause s = PictureClause::Parse("-9(3).9");
    // The result of the first minus is fed back in, so the second one turns "-12.5" into " 12.5"
    // again. A plus on a negative value clears the minus as well.
    PictureEdit once = PictureCharacter(s, " 12.5", 2, false, u'-');
    EXPECT_EQ(once.text, "-12.5");
    EXPECT_EQ(PictureCharacter(s, once.text, 2, false, u'-').text, " 12.5");
    EXPECT_EQ(PictureCharacter(s, "-12.5", 2, false, u'+').text, " 12.5");

    // An integer field showing 0 takes a digit wherever the caret is.
    const PictureClause whole = PictureClause::Parse("999");
    EXPECT_EQ(PictureCharacter(whole, "0", 1, false, u'5').action, PictureEdit::Pass);

    // With true the key takes the character before the caret, with false the one behind it. At
    // caret 1 that is the sign position, at caret 2 the digit 1.
    EXPECT_EQ(PictureKey(" 12.5", 1, true).action, PictureEdit::Refuse); // not into the sign
    EXPECT_EQ(PictureKey(" 12.5", 2, true).action, PictureEdit::Pass);
    EXPECT_EQ(PictureKey("12.50", 2, false).action, PictureEdit::Refuse); // Delete at the point
    EXPECT_EQ(PictureKey("12.50", 1, false).action, PictureEdit::Pass);
}

class PicEditWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The responder answers OK at once, so no box blocks the test, and keeps the text for
        // comparison. It captures this, so TearDown must remove it before the fixture is
        // destroyed.
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            boxes << r.text;
            return int(MessageBox::IdOk);
        });
    }
    void TearDown() override { MessageBox::setResponder(nullptr); }
    QStringList boxes;
};

TEST_F(PicEditWindow, NumericFieldFollowsItsClause)
{
    QWidget parent;
    CPicEdit edit(&parent);
    edit.Create(QRect(0, 0, 100, 20), nullptr, 7, "999.99", 1, 0);
    parent.show();
    EXPECT_EQ(edit.text(), "0.00");
    EXPECT_EQ(edit.objectName(), "7");
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.setFocus();
    edit.setCursorPosition(1); // behind the 0
    // The digits push out the placeholder zero: "0.00" becomes "1.00", "12.00" and then "123.00",
    // with the caret staying in front of the point.
    QTest::keyClicks(&edit, "123");
    EXPECT_EQ(edit.text(), "123.00");
    // Created after the first three digits, so it counts the refusal of the 4 alone.
    QSignalSpy refused(&edit, &CPicEdit::refused);
    QTest::keyClicks(&edit, "4");
    EXPECT_EQ(refused.count(), 1);
    // The point moves the caret behind the existing one. The 5 then goes in front of the two zeros
    // and the surplus third decimal is cut, which leaves "123.50".
    QTest::keyClicks(&edit, ".5");
    EXPECT_EQ(edit.text(), "123.50");
    EXPECT_TRUE(edit.isModified());
    EXPECT_TRUE(boxes.isEmpty());
}

// Each fault of a clause brings its own box, in the order of the characters. The prefix uses the
// id given to Create, not the 0 set before; ParsePictureClause with a null second argument shows
// the bare message and returns false.
TEST_F(PicEditWindow, ClauseFaultsAreShownWithTheId)
{
    CPicEdit edit;
    edit.objectId = 0;
    edit.Create(QRect(0, 0, 100, 20), nullptr, 31, "S9(3)V99", 0, 0);
    EXPECT_EQ(boxes, (QStringList{"ID 31: Unrecognized character: s", "ID 31: Unrecognized character: v"}));
    boxes.clear();
    EXPECT_FALSE(ParsePictureClause("99.9.9", nullptr));
    EXPECT_EQ(boxes, QStringList{"too many decimals"});
    EXPECT_TRUE(ParsePictureClause("9(3)", nullptr));
}

// Eleven letters are typed against eight places, so the last three are lost. An empty clause sets
// no length limit.
TEST_F(PicEditWindow, TextClauseLimitsTheLength)
{
    QWidget parent;
    CPicEdit edit(&parent);
    edit.Create(QRect(0, 0, 100, 20), nullptr, 2, "X(8)", 0, 0);
    parent.show();
    QTest::keyClicks(&edit, "abcdefghijk");
    EXPECT_EQ(edit.text(), "abcdefgh");

    CPicEdit free(&parent);
    free.Create(QRect(0, 30, 100, 20), nullptr, 3, "", 0, 0);
    QTest::keyClicks(&free, "no limit at all");
    EXPECT_EQ(free.text(), "no limit at all");
}

// The mask has 13 positions: digits at 1 to 3, letters at 6 and 7, a letter or digit at 9, a freer
// one at 10 and an optional digit at 12. The backslash makes the # at 11 a literal and takes up no
// position itself. NextInputPosition includes its starting point, so 4 leads over ")" and the
// blank to 6, and 13 is past the end and gives -1.
TEST(InputMask, PositionsAndCharacters)
{
    const InputMask mask("(###) ?" "?-A&\\#9"); // split so that no trigraph forms
    EXPECT_EQ(mask.EmptyText(), "(   )   -  # ");
    EXPECT_EQ(mask.NextInputPosition(0), 1);
    EXPECT_EQ(mask.NextInputPosition(4), 6);
    EXPECT_EQ(mask.NextInputPosition(11), 12);
    EXPECT_EQ(mask.NextInputPosition(13), -1);
    EXPECT_FALSE(mask.IsInputPosition(11)); // the escaped '#'
    const struct
    {
        int at;
        QChar c;
        bool accepted;
    } cases[] = {
        {1, u'5', true}, {1, u'x', false}, {6, u'q', true}, {6, u'1', false}, {9, u'z', true},
        {9, u'7', true}, {9, u'-', false}, {10, u'-', true}, {12, u'4', true}, {0, u'(', false},
        {1, u' ', true}, // blanks allowed
    };
    for (const auto& c : cases)
        EXPECT_EQ(mask.Accepts(c.at, c.c), c.accepted) << c.at << " " << c.c.toLatin1();
    // The third argument turns blanks off for the # positions.
    const InputMask strict("##9", u' ', false);
    EXPECT_FALSE(strict.Accepts(0, u' '));
    EXPECT_TRUE(strict.Accepts(2, u' ')); // 9 takes a blank anyway
    // The x does not fit the third digit position and is skipped without using it up, so 3 still
    // lands there and a and b go to 6 and 7. InputOf reverses this, leaving out literals and
    // unfilled positions.
    EXPECT_EQ(mask.Fill("12x3ab"), "(123) ab-  # ");
    EXPECT_EQ(mask.InputOf("(123) ab-  # "), "123ab");
}

// The digits land at 0, 1, 3 and 4, with the slash at 2 stepped over. The x is refused once, and
// filling the last position sends the auto tab signal.
TEST(MaskedEditWindow, TypingFillsTheInputPositions)
{
    QWidget parent;
    CMaskedEdit edit(&parent);
    edit.SetPromptSymbol(u' ');
    edit.SetAutoTab(1);
    edit.SetInputMask("##/##");
    parent.show();
    edit.setFocus();
    QSignalSpy refused(&edit, &CMaskedEdit::refused);
    QSignalSpy tabbed(&edit, &CMaskedEdit::autoTabbed);
    QTest::keyClicks(&edit, "12x34");
    EXPECT_EQ(edit.text(), "12/34");
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(tabbed.count(), 1);
    EXPECT_TRUE(edit.isModified());
    // Backspace puts the prompt blank in place of the 4 instead of shortening the text, so the
    // mask keeps its length.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "12/3 ");
    edit.setCursorPosition(0);
    EXPECT_TRUE(edit.NextMaskPosition());
    EXPECT_EQ(edit.cursorPosition(), 1);
    EXPECT_TRUE(edit.NextMaskPosition()); // over the literal
    EXPECT_EQ(edit.cursorPosition(), 3);
    edit.setCursorPosition(4);
    // Position 4 is the last input position, so there is nowhere left to go.
    EXPECT_FALSE(edit.NextMaskPosition());
}
