/*
 * Runs the property dialogs of edit fields and date pickers and checks which options switch each
 * other on or off, which input is refused, which warnings appear and what is stored in the object.
 * A test prepares the object, queues a step for the dialog and calls Edit, which returns true when
 * the changes were taken over and false after a cancel or a refused OK. Expectations inside a step
 * look at the open dialog; those after Edit look at the object and the recorded messages.
 */
#include <QFontMetrics>

#include "ControlIds.h"
#include "DialogDriver.h"
#include "LvDatePicker.h"
#include "LvEditCtrl.h"
#include "ObjectFont.h"
#include "ObjectProperties.h"
#include "RightJustifiedWidth.h"

using namespace ControlId;

namespace {

class EditFieldDialog : public DialogDriver
{
protected:
    CLvEditCtrl edit;
    void SetUp() override
    {
        DialogDriver::SetUp();
        // The tests start from a plain one-line field with the rich edit options off; a test that
        // needs another state sets it before calling Edit.
        edit.rect = {0, 0, 200, 24};
        edit.helptext = "help";
        edit.richedit = 0;
        edit.pctx = 0;
        edit.multiline = 0;
    }
    bool Edit(CLvObject& object)
    {
        PropertyContext context = Context(&object);
        return EditObjectProperties(object, context, 0);
    }
};

constexpr const char* kPctxWarning = "WARNING: Data exchange between Unix and edit controls\nvia PCTX/PCRX "
                                     "is unreliable.  Update your program to\n"
                                     "handle an event per line ASAP and uncheck this option";

} // namespace

TEST(PictureCharacters, LengthOrRepeatCount)
{
    EXPECT_EQ(PictureCharacters("xxxx"), 4);
    EXPECT_EQ(PictureCharacters("9(10)"), 10);
    // The repeat count gives 10 and the three characters of ".99" count one each, so the sum is
    // 13.
    EXPECT_EQ(PictureCharacters("9(10).99"), 13);
    EXPECT_EQ(PictureCharacters(""), 0);
}

TEST_F(EditFieldDialog, OptionRules)
{
    steps.push_back([](PropertyDialog& d) {
        // plain field: the rich edit options are off
        for (int id : {DetectUrl, Multiline, LimitCols, RowLimit, Font})
            EXPECT_FALSE(Enabled(d, id)) << id;
        // Masked and RichEdit lock each other out, so Masked is cleared again before RichEdit is
        // ticked.
        Click(d, Masked);
        EXPECT_FALSE(Enabled(d, RichEdit));
        EXPECT_TRUE(Enabled(d, ControlId::InputMask));
        Click(d, Masked);
        Click(d, RichEdit);
        EXPECT_FALSE(Enabled(d, Masked));
        EXPECT_FALSE(Enabled(d, PicClause));
        // without Multiline, no row limit
        EXPECT_FALSE(Enabled(d, RowLimit));
        Click(d, Multiline);
        EXPECT_TRUE(Enabled(d, RowLimit));
        // Ticking the row limit also ticks the column limit. The dependence works backwards too:
        // clearing LimitCols below clears RowLimit and disables MaxLines.
        Click(d, RowLimit);
        EXPECT_TRUE(Checked(d, LimitCols));
        EXPECT_TRUE(Enabled(d, MaxLines));
        Click(d, LimitCols);
        EXPECT_FALSE(Checked(d, RowLimit));
        EXPECT_FALSE(Enabled(d, MaxLines));
        // Password and Enter = Tab exclude each other
        Click(d, RichEdit);
        Click(d, EnterTab);
        EXPECT_FALSE(Enabled(d, Password));
        Click(d, EnterTab);
        Click(d, Password);
        EXPECT_FALSE(Checked(d, EnterTab));
        EXPECT_FALSE(Enabled(d, EnterTab));
        Ok(d);
    });
    EXPECT_TRUE(Edit(edit));
    EXPECT_EQ(edit.style, 32);
    EXPECT_EQ(edit.entertab, 0);
    EXPECT_EQ(edit.richedit, 0);
    // Multiline was ticked while RichEdit was on. Switching RichEdit off again does not clear it,
    // so it is stored as 1.
    EXPECT_EQ(edit.multiline, 1);
    EXPECT_EQ(edit.limitcols, 0);
    EXPECT_EQ(edit.limitrows, 0);
}

TEST_F(EditFieldDialog, LimitRanges)
{
    edit.richedit = 1;
    edit.limitcols = 1;
    edit.multiline = 1;
    edit.limitrows = 1;
    // Each text lies just outside its range: 133 is one above 132, and 0 is one below 1. The same
    // field serves both passes, since a refused OK followed by the cancel is expected to store
    // nothing.
    for (auto [field, text, prompt] :
         {std::tuple{MaxCols, "133", "Please enter an integer between 1 and 132."},
          std::tuple{MaxLines, "0", "Please enter an integer between 1 and 66."}}) {
        messages.clear();
        // Names from a structured binding cannot be captured directly in C++17, so they are copied
        // under the same names.
        steps.push_back([field = field, text = text](PropertyDialog& d) {
            Type(d, field, QString::fromLatin1(text));
            Ok(d);
        });
        EXPECT_FALSE(Edit(edit));
        EXPECT_EQ(messages.value(0), QString::fromLatin1(prompt));
    }
}

TEST_F(EditFieldDialog, PctxWithRichEditWarnsAfterOkAndCancel)
{
    steps.push_back([](PropertyDialog& d) {
        Click(d, RichEdit);
        Click(d, Pctx);
        Ok(d);
    });
    EXPECT_TRUE(Edit(edit));
    EXPECT_EQ(messages, QStringList{kPctxWarning});
    messages.clear();
    // The first run stored both options in the field, so this dialog opens with them already set
    // and the warning comes even though nothing is changed and Cancel is clicked.
    steps.push_back([](PropertyDialog& d) { Cancel(d); });
    EXPECT_FALSE(Edit(edit));
    EXPECT_EQ(messages, QStringList{kPctxWarning});
}

TEST_F(EditFieldDialog, RightJustifiedClauseTooWideWarns)
{
    const QFontMetrics metrics(MakeFont(document.Header().mapFont, false));
    // The width of one character depends on the installed fonts, so it is measured from the map's
    // font and the expected message is built from it.
    const int charWidth = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ")) / 26;
    ASSERT_GT(charWidth, 0);
    // Nine character widths are one too few for the clause below, which stands for ten characters.
    edit.rect = {0, 0, charWidth * 9, 20};
    edit.justify = 1;
    edit.picclause = "9(10)";
    steps.push_back([](PropertyDialog& d) { Ok(d); });
    EXPECT_TRUE(Edit(edit));
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("WARNING: This control is not big enough to hold the necessary "
                                         "characters.  Minimum size needed is %1")
                              .arg(charWidth * 10)});
    messages.clear();
    edit.justify = 0; // left-justified clauses never warn
    steps.push_back([](PropertyDialog& d) { Ok(d); });
    EXPECT_TRUE(Edit(edit));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(EditFieldDialog, BadPictureClauseKeepsTheFocus)
{
    QString focus;
    steps.push_back([&](PropertyDialog& d) {
        Type(d, PicClause, "9(3");
        // Moving the focus away is what triggers the check of the clause. The focus is read before
        // Cancel, while the dialog still has a focus widget.
        Find(d, X)->setFocus();
        focus = d.focusWidget()->objectName();
        Cancel(d);
    });
    EXPECT_FALSE(Edit(edit));
    EXPECT_EQ(messages.value(0), "picture missing )");
    // Controls carry their number as object name, so this compares the focused control's number as
    // text.
    EXPECT_EQ(focus, "41067");
}

TEST_F(EditFieldDialog, ValuesRoundTrip)
{
    edit.picclause = "x(8)";
    edit.inputmask = "99/99";
    edit.masked = 1;
    edit.autotab = 1;
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Text(d, PicClause), "x(8)");
        EXPECT_EQ(Text(d, ControlId::InputMask), "99/99");
        Type(d, ControlId::InputMask, "999");
        Click(d, AllowSpaces);
        Ok(d);
    });
    // The test does not set this option itself, so its value is read before the dialog runs and
    // the single click must have flipped it.
    const int before = edit.allowspaces;
    EXPECT_TRUE(Edit(edit));
    EXPECT_EQ(edit.inputmask, "999");
    EXPECT_EQ(edit.allowspaces, before ? 0 : 1);
    EXPECT_EQ(edit.picclause, "x(8)");
}

TEST_F(EditFieldDialog, DatePickerStyles)
{
    CLvDatePicker picker;
    picker.rect = {0, 0, 80, 20};
    picker.helptext = "h";
    picker.style = 0;
    picker.format = "MM'/'dd'/'yy";
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Text(d, Format), "MM'/'dd'/'yy");
        Click(d, MilitaryTime);
        // Clicking a style replaces the format text at once, before OK. The later click on
        // LongDate replaces it again, and that last format is the one stored.
        EXPECT_EQ(Text(d, Format), "HH':'mm':'ss");
        Click(d, LongDate);
        Type(d, Id, "0"); // no ranges in this dialog
        Ok(d);
    });
    EXPECT_TRUE(Edit(picker));
    EXPECT_EQ(picker.style, 1);
    EXPECT_EQ(picker.format, "MM'/'dd'/'yyy");
    EXPECT_EQ(picker.ID, 0);
}
