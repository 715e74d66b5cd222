/*
 * Checks the edit control from its stored record to its live window in the plain, rich and masked
 * forms. The record tests fill EditFields, turn them into bytes with editRecord and read those
 * into a control, whose fields, bytes or XML are then compared. The window tests share the
 * EditWindow fixture: make builds a control, the test sets its form before CreateWindowOnce, and
 * show activates the map window. A field reports when it loses the focus, so those tests use a
 * second field to move to and then read view.sent.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "ArchiveHelpers.h"
#include "LvEditCtrl.h"
#include "MapFakes.h"
#include "MapFixtures.h"
#include "MessageBox.h"
#include "ObjectFont.h"
#include "ObjectXmlGolden.h"

namespace {

// Values such as maxlines 3 and maxcols 20 differ from the control's own defaults of 1 and 40, so
// a test can tell a field that was read from one that was left alone.
struct EditFields
{
    QByteArray picclause = "9(3).99";
    int justify = 1, style = 0x80, richedit = 0, detectURL = 1, multiline = 0, maxlines = 3, pctx = 0;
    int limitcols = 1, maxcols = 20, entertab = 1, trackloc = 1, limitrows = 1, masked = 0;
    QByteArray inputmask = "##/##";
    int autotab = 1, allowspaces = 0, startmodified = 0;
};

// The edit control's class part of a version, by hand.
QByteArray editRecord(int version, const EditFields& e = {}, CommonFields c = {})
{
    ByteBuilder b;
    BeginRecord(b, c);
    RectPart(b, 0, 0x00FFFFFF);
    b.Open().Int(version).Int(0);
    // Each block from here on adds to the ones before it, so a version 9 record also holds
    // everything of versions 4 to 8. The order is the stored order; a field put in elsewhere would
    // shift all that follow.
    if (version >= 4)
        b.Str(e.picclause).Int(e.justify);
    if (version >= 5)
        b.Int(e.style);
    if (version >= 6)
        b.Int(e.richedit);
    if (version >= 7)
        b.Ints({e.detectURL, e.multiline, e.maxlines});
    if (version >= 8)
        b.Int(e.pctx);
    // The font is fixed here and not part of EditFields. Records from version 9 on must give
    // Arial, older ones leave the control on Courier New.
    if (version >= 9)
        b.Ints({e.limitcols, e.maxcols}).Font(-13, 700, "Arial");
    if (version >= 10)
        b.Int(e.entertab);
    if (version >= 11)
        b.Int(e.trackloc);
    if (version >= 12)
        b.Int(e.limitrows);
    if (version >= 13)
        b.Int(e.masked).Str(e.inputmask);
    if (version >= 14)
        b.Int(e.autotab);
    if (version >= 15)
        b.Int(e.allowspaces);
    if (version >= 16)
        b.Int(e.startmodified);
    return b.Close().Close().bytes;
}

} // namespace

TEST(EditControl, Version16RecordRoundTrips)
{
    const QByteArray bytes = editRecord(16);
    CLvEditCtrl e;
    EXPECT_EQ(ReadRecord(bytes, e), bytes.size());
    EXPECT_EQ(e.picclause, "9(3).99");
    EXPECT_EQ(e.justify, 1);
    EXPECT_EQ(e.style, 0x80);
    EXPECT_EQ(e.detectURL, 1);
    EXPECT_EQ(e.multiline, 0);
    EXPECT_EQ(e.maxlines, 3);
    EXPECT_EQ(e.pctx, 0);
    EXPECT_EQ(e.limitcols, 1);
    EXPECT_EQ(e.fixedWidth, 1); // a column-limited field takes its width from its limit
    EXPECT_EQ(e.maxcols, 20);
    EXPECT_EQ(e.logFont.height, -13);
    EXPECT_STREQ(e.logFont.faceName, "Arial");
    EXPECT_EQ(e.entertab, 1);
    EXPECT_EQ(e.trackloc, 1);
    EXPECT_EQ(e.limitrows, 1);
    EXPECT_EQ(e.inputmask, "##/##");
    EXPECT_EQ(e.autotab, 1);
    EXPECT_EQ(e.allowspaces, 0);
    EXPECT_EQ(e.startmodified, 0);
    // Compared as hex, so that a failure prints readable bytes.
    EXPECT_EQ(WriteRecord(e).toHex(), bytes.toHex());
}

TEST(EditControl, EachVersionReadsItsFields)
{
    // Each row lists what a control holds after reading that version: the values of EditFields as
    // far as the record goes, and defaults for the rest. For example pctx is 1 up to version 7 and
    // 0 from version 8, and allowspaces turns from 1 to 0 only at version 15.
    const struct
    {
        int version;
        QByteArray picclause;
        int style, richedit, maxlines, pctx, maxcols, entertab, limitrows, masked, allowspaces, startmodified;
    } cases[] = {
        {3, "", 0, 0, 1, 1, 40, 0, 0, 0, 1, 1}, // only the reserved int
        {4, "9(3).99", 0, 0, 1, 1, 40, 0, 0, 0, 1, 1},
        {5, "9(3).99", 0x80, 0, 1, 1, 40, 0, 0, 0, 1, 1},
        {7, "9(3).99", 0x80, 0, 3, 1, 40, 0, 0, 0, 1, 1},
        {8, "9(3).99", 0x80, 0, 3, 0, 40, 0, 0, 0, 1, 1},
        {9, "9(3).99", 0x80, 0, 3, 0, 20, 0, 0, 0, 1, 1},
        {10, "9(3).99", 0x80, 0, 3, 0, 20, 1, 0, 0, 1, 1},
        {12, "9(3).99", 0x80, 0, 3, 0, 20, 1, 1, 0, 1, 1},
        {15, "9(3).99", 0x80, 0, 3, 0, 20, 1, 1, 0, 0, 1},
    };
    for (const auto& t : cases) {
        const QByteArray bytes = editRecord(t.version);
        CLvEditCtrl e;
        // The result must be the whole length: an old record is used up exactly, with no attempt
        // to read fields it lacks.
        EXPECT_EQ(ReadRecord(bytes, e), bytes.size()) << t.version;
        EXPECT_EQ(e.picclause, t.picclause) << t.version;
        EXPECT_EQ(e.style, t.style) << t.version;
        EXPECT_EQ(e.maxlines, t.maxlines) << t.version;
        EXPECT_EQ(e.pctx, t.pctx) << t.version;
        EXPECT_EQ(e.maxcols, t.maxcols) << t.version;
        EXPECT_EQ(e.entertab, t.entertab) << t.version;
        EXPECT_EQ(e.limitrows, t.limitrows) << t.version;
        EXPECT_EQ(e.allowspaces, t.allowspaces) << t.version;
        EXPECT_EQ(e.startmodified, t.startmodified) << t.version;
        EXPECT_STREQ(e.logFont.faceName, t.version >= 9 ? "Arial" : "Courier New") << t.version;
    }
}

TEST(EditControl, XmlOfEachFormMatchesItsGoldenText)
{
    CommonFields c;
    c.description = "";
    EditFields plain;
    // The markup characters here and the quotes in the mask below make the golden texts cover
    // escaping.
    plain.picclause = "x(5)<&>";
    EditFields masked;
    masked.masked = 1;
    masked.inputmask = "\"##\"";
    // Copied after the mask is set, so that this one carries both flags.
    EditFields rich = masked; // a field with both is a rich edit field
    rich.richedit = 1;
    const struct
    {
        const char* file;
        EditFields fields;
    } cases[] = {{"editplain.xml", plain}, {"editmasked.xml", masked}, {"editrich.xml", rich}};
    for (const auto& t : cases) {
        CLvEditCtrl e;
        ReadRecord(editRecord(16, t.fields, c), e);
        ExpectGolden(t.file, ObjectXmlElement(e));
    }
}

// Holds the fake view and the controls of one test. The references that make returns stay valid as
// the vector grows, since only the owning pointers move. Members are destroyed in reverse order,
// so the controls go while the view still exists.
class EditWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.widget.resize(500, 400);
        // Message boxes are answered with OK at once, so that none waits for a user.
        MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
    }
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // Sets the view here already, so that a test can also call a control that never gets a window,
    // as the font fitting test does. With startmodified 0 an untouched field has nothing to
    // report.
    CLvEditCtrl& make(int id, MapRect rect = {10, 10, 210, 34})
    {
        auto e = std::make_unique<CLvEditCtrl>();
        e->ID = id;
        e->rect = rect;
        e->accessLevel = 2;
        e->startmodified = 0;
        e->view = &view;
        edits.push_back(std::move(e));
        return *edits.back();
    }
    // Call this before moving the focus or typing: Qt gives a widget the keyboard focus only in an
    // active window.
    void show()
    {
        view.widget.show();
        view.widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view.widget));
    }

    FakeMapView view;
    std::vector<std::unique_ptr<CLvEditCtrl>> edits;
};

TEST_F(EditWindow, PlainFieldReportsItsChangeOnLeaving)
{
    CLvEditCtrl& e = make(21);
    e.picclause = "9(3).99";
    CLvEditCtrl& next = make(22, {10, 50, 210, 74});
    ASSERT_EQ(e.CreateWindowOnce(&view, 1), 1);
    next.CreateWindowOnce(&view, 1);
    show();
    ASSERT_NE(e.PicEdit(), nullptr);
    EXPECT_EQ(e.window->objectName(), "21");
    // An empty value under 9(3).99 shows one zero before the point and both after it.
    EXPECT_EQ(e.PicEdit()->text(), "0.00");

    e.window->setFocus();
    next.window->setFocus(); // unchanged: nothing to report
    EXPECT_TRUE(view.sent.isEmpty());

    e.window->setFocus();
    // The cursor goes behind the leading 0 of 0.00. Typing 42 there gives 42.00, without that
    // zero.
    e.PicEdit()->setCursorPosition(1);
    QTest::keyClicks(e.window, "42");
    next.window->setFocus();
    EXPECT_EQ(view.sent, QByteArrayList{"0002100002" "42.00\r"});
    EXPECT_EQ(e.GetValue(), "42.00");

    // The host sets the text; that is no change of the user's.
    view.sent.clear();
    // The trailing blanks are dropped: the report further down carries 7.50 alone.
    EXPECT_EQ(e.SetText("7.50  ", 0), 0);
    e.window->setFocus();
    next.window->setFocus();
    EXPECT_TRUE(view.sent.isEmpty());
    // Marks the field as changed by hand, so leaving it reports the text although nothing was
    // typed.
    e.SetModified(1);
    e.window->setFocus();
    next.window->setFocus();
    EXPECT_EQ(view.sent, QByteArrayList{"0002100002" "7.50\r"});

    e.SetReadOnly(1);
    EXPECT_TRUE(e.PicEdit()->isReadOnly());
    e.Enable(0);
    EXPECT_EQ(e.SetText("1", 0), 1); // a disabled window asks for a repaint
}

TEST_F(EditWindow, FieldDestroyedWhileFocusedAndChangedReportsNothing)
{
    // Each kind of field, gone with its object or before it.
    const struct
    {
        int richedit, masked;
    } kinds[] = {{0, 0}, {1, 0}, {0, 1}};
    int id = 50;
    // Three kinds in two orders of destruction make six controls, each with an ID of its own from
    // 50 to 55.
    for (const auto& kind : kinds)
        for (bool windowFirst : {false, true}) {
            CLvEditCtrl& e = make(id++);
            e.richedit = kind.richedit;
            e.masked = kind.masked;
            e.inputmask = "999";
            e.CreateWindowOnce(&view, 1);
            show();
            e.window->setFocus();
            // Leaves a change that losing the focus would normally report. Destroying a focused
            // widget also takes its focus away, and that must not send anything.
            QTest::keyClicks(e.window, "12");
            view.sent.clear();
            if (windowFirst)
                delete e.window.data();
            // Destroys the control, so e must not be used after this; the message below names the
            // kind instead.
            edits.pop_back();
            EXPECT_TRUE(view.sent.isEmpty()) << kind.richedit << kind.masked << windowFirst;
        }
}

TEST_F(EditWindow, EnterTabMovesToTheNextField)
{
    CLvEditCtrl& e = make(23);
    e.entertab = 1;
    e.CreateWindowOnce(&view, 1);
    CLvEditCtrl& next = make(24, {10, 50, 210, 74});
    next.CreateWindowOnce(&view, 1);
    show();
    e.window->setFocus();
    QTest::keyClick(e.window, Qt::Key_Return);
    // The count shows that the move went through the view, the next check that it arrived at the
    // other field.
    EXPECT_EQ(view.focusMoves, 1);
    EXPECT_TRUE(next.window->hasFocus());
}

TEST_F(EditWindow, RichFieldSendsItsLinesInABracket)
{
    CLvEditCtrl& e = make(30, {10, 10, 300, 120});
    e.richedit = 1;
    e.multiline = 1;
    // With pctx off the text goes out as lines; with it on it goes as a file, as
    // RichTextByFileTransfer shows.
    e.pctx = 0;
    CLvEditCtrl& next = make(31, {10, 150, 210, 174});
    e.CreateWindowOnce(&view, 1);
    next.CreateWindowOnce(&view, 1);
    show();
    ASSERT_NE(e.RichEdit(), nullptr);
    e.window->setFocus();
    // The typed text covers three cases: trailing blanks are cut from a line, an empty line is
    // still sent, and a tab goes out as blanks, five of them here.
    QTest::keyClicks(e.window, "first  ");
    QTest::keyClick(e.window, Qt::Key_Return);
    QTest::keyClick(e.window, Qt::Key_Return);
    QTest::keyClicks(e.window, "a\tb");
    next.window->setFocus();
    // There is one comma, so two messages are expected: the opening 0003000106 alone, then one
    // that repeats it and carries all three lines up to the closing 0003000107. Another comma
    // would change the test.
    EXPECT_EQ(view.sent, (QByteArrayList{"0003000106", "0003000106"
                                                        "0003000002first\r"
                                                        "0003000002\r"
                                                        "0003000002a     b\r"
                                                        "0003000107"}));
    // A rich field of several lines does not answer its text; the single-line one in the next test
    // does.
    EXPECT_EQ(e.GetValue(), "UNSUPPORTED");

    // 999 lies far past the few characters typed, and the cursor stops at the end of the text.
    e.SelectString("999");
    EXPECT_EQ(e.RichEdit()->textCursor().position(), e.RichEdit()->toPlainText().size());
    e.SetCurSel(2);
    EXPECT_EQ(e.RichEdit()->textCursor().position(), 2);

    // The trailing blank and line end of the host's text are removed.
    e.SetText("host text \n", 0);
    EXPECT_EQ(e.RichEdit()->toPlainText(), "host text");
}

TEST_F(EditWindow, SingleLineRichFieldAnswersItsText)
{
    CLvEditCtrl& e = make(32);
    e.richedit = 1;
    e.multiline = 0;
    e.CreateWindowOnce(&view, 1);
    e.SetText("one line", 0);
    EXPECT_EQ(e.GetValue(), "one line");
}

TEST_F(EditWindow, RichFieldTakesTheSizeOfItsLimits)
{
    CLvEditCtrl& e = make(33, {10, 10, 30, 30});
    e.richedit = 1;
    e.multiline = 1;
    e.limitcols = 1;
    e.maxcols = 40;
    e.limitrows = 1;
    e.maxlines = 3;
    e.CreateWindowOnce(&view, 1);
    // Null brings no new font, so the size below is measured with the control's own logFont.
    e.SetFont(nullptr);
    const QFontMetrics m(MakeFont(e.logFont, false));
    const int w = m.averageCharWidth(), h = m.height();
    // The limits replace the 20 by 20 rectangle given above. Width is 40 average characters, 2
    // pixels on each side and half a character: 8 pixels a character would give 320 + 4 + 4 = 328.
    // Height works the same way with 3 lines. The half is an integer division, which must match
    // the control's rounding.
    EXPECT_EQ(e.rect.Width(), w * 40 + 2 * 2 + w / 2);
    EXPECT_EQ(e.rect.Height(), h * 3 + 2 * 2 + h / 2);
    EXPECT_EQ(e.window->geometry(), e.rect.ToQRect());
    EXPECT_EQ(e.RichEdit()->limits().maxLines, 3);
    EXPECT_EQ(e.RichEdit()->limits().maxColumns, 40);
    const int height = e.logFont.height;
    LogFont other = e.logFont;
    other.height = -30;
    e.SetFont(&other); // a limited rich field keeps its own font
    EXPECT_EQ(e.logFont.height, height);

    // For contrast, a plain field takes the font it is given, even before it has a window.
    CLvEditCtrl& plain = make(34);
    plain.SetFont(&other);
    EXPECT_EQ(plain.logFont.height, -30);
}

TEST_F(EditWindow, MaskedFieldTakesItsMask)
{
    CLvEditCtrl& e = make(40);
    e.masked = 1;
    e.inputmask = "##-##";
    e.autotab = 1;
    CLvEditCtrl& next = make(41, {10, 50, 210, 74});
    e.CreateWindowOnce(&view, 1);
    next.CreateWindowOnce(&view, 1);
    show();
    ASSERT_NE(e.MaskedEdit(), nullptr);
    // Each # of the mask is an empty position shown as a blank, while the hyphen is shown as it
    // is.
    EXPECT_EQ(e.MaskedEdit()->text(), "  -  ");
    e.window->setFocus();
    e.MaskedEdit()->setCursorPosition(0);
    QTest::keyClicks(e.window, "1234"); // the last position tabs on, which reports the field
    EXPECT_EQ(view.focusMoves, 1);
    EXPECT_EQ(view.sent, QByteArrayList{"0004000002" "12-34\r"});
    EXPECT_EQ(e.GetValue(), ""); // a masked field answers no value
    // The trailing blanks and tab are cut before the mask reaches the editor.
    e.SetInputMask("(##)  \t");
    EXPECT_EQ(e.MaskedEdit()->maskText(), "(##)");
    EXPECT_EQ(e.inputmask, "##-##"); // the stored mask stays
    e.MaskedEdit()->setCursorPosition(0);
    // Position 0 holds the bracket, so the first place that takes input is 1.
    EXPECT_EQ(e.NextMaskPosition(), 1);

    CLvEditCtrl& plain = make(42);
    EXPECT_EQ(plain.NextMaskPosition(), 0);
    plain.SetInputMask("##"); // nothing on a field that is not masked
}

TEST(EditControl, CharactersAFieldMustShow)
{
    // A clause is counted by what it shows: 9(5).99 is 5 + 1 + 2 = 8, and an unclosed x(3 still
    // counts 3. The widths matter only without a clause: 26 letters in 130 pixels are 5 each, so
    // 260 pixels hold 52. An alphabet width of 0 gives 0.
    const struct
    {
        QByteArray clause;
        int width, alphabet, characters;
    } cases[] = {
        {"9(5).99", 0, 0, 8}, {"x(12)", 0, 0, 12}, {"999", 0, 0, 3}, {"x(3", 0, 0, 3},
        {"", 260, 130, 52},   {"", 100, 0, 0},     // an unmeasured font never divides
    };
    for (const auto& t : cases)
        EXPECT_EQ(CLvEditCtrl::CharactersToShow(t.clause, t.width, t.alphabet), t.characters) << t.clause.constData();
}

TEST_F(EditWindow, FontFitShrinksTheMapFontAndEnds)
{
    CLvEditCtrl& e = make(50, {0, 0, 400, 40});
    e.picclause = "x(30)";
    e.justify = 1;
    view.document.fontInUse.height = -40;
    view.document.designFont.height = -11;
    e.ScaleToResolution(800, 600, 200, 150, 0); // a quarter of the size
    // Heights are negative here, so a smaller font has the greater number.
    EXPECT_GT(view.document.fontInUse.height, -40);
    EXPECT_FALSE(view.viewFonts.isEmpty());
    const QFontMetrics fitted(MakeFont(view.document.fontInUse, false));
    // The fit ends when the font is no higher than the field, or when its height is down to 1 and
    // cannot shrink further.
    EXPECT_TRUE(fitted.height() <= e.rect.Height() || std::abs(view.document.fontInUse.height) <= 1);

    // A font that can never fit still ends.
    view.viewFonts.clear();
    // From this height a font would need very many small steps to fit a field a few pixels in
    // size, so the limit on steps has to end the loop.
    view.document.fontInUse.height = 1000000;
    CLvEditCtrl& tiny = make(51, {0, 0, 4, 2});
    tiny.justify = 1;
    tiny.picclause = "x(99)";
    tiny.ScaleToResolution(800, 600, 400, 300, 0);
    EXPECT_LE(view.viewFonts.size(), CLvEditCtrl::kMaxFontFitSteps);

    CLvEditCtrl& rich = make(52, {0, 0, 400, 40});
    rich.richedit = 1;
    // Emptied again, so that fonts from the field before are not counted against the rich one.
    view.viewFonts.clear();
    rich.ScaleToResolution(800, 600, 200, 150, 0);
    EXPECT_TRUE(view.viewFonts.isEmpty()); // rich fields are not fitted
}

TEST_F(EditWindow, RichTextByFileTransfer)
{
    CLvEditCtrl& e = make(35, {10, 10, 300, 120});
    e.richedit = 1; // pctx is on by default
    CLvEditCtrl& next = make(36, {10, 150, 210, 174});
    e.CreateWindowOnce(&view, 1);
    next.CreateWindowOnce(&view, 1);
    show();
    view.hostFile = QByteArray("from the host\nline two");
    // With pctx on, an empty text tells the field to take the waiting host file as its content.
    EXPECT_EQ(e.SetText("", 0), 0);
    EXPECT_EQ(e.RichEdit()->toPlainText(), "from the host\nline two");
    e.SetText("", 0); // the file was used up: the field empties
    EXPECT_EQ(e.RichEdit()->toPlainText(), "");

    e.window->setFocus();
    QTest::keyClicks(e.window, "typed");
    next.window->setFocus();
    // The message holds no text of its own; what was typed travels in the transfer, checked on the
    // next line.
    EXPECT_EQ(view.sent, QByteArrayList{"0003500013"});
    EXPECT_EQ(view.transferTexts, QByteArrayList{"typed"});

    view.hostFile = QByteArray("unused");
    e.SetText("shown", 0); // a text: the file is dropped
    EXPECT_EQ(e.RichEdit()->toPlainText(), "shown");
    // The file must be gone although it was not shown, or a later empty SetText would bring it up.
    EXPECT_FALSE(view.hostFile.has_value());
}
