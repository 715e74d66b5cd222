/*
 * Drives the map properties dialog without a user and compares the document header afterwards. A
 * test queues a function in steps, then opens the dialog; the function receives the dialog, types
 * or clicks in it and closes it with Ok or Cancel. SetUp gives the header known values, so every
 * expected result is a change from those. The conversion of font heights to points is checked on
 * its own.
 */
#include <QLabel>
#include <QTextEdit>

#include "ControlIds.h"
#include "DialogDriver.h"
#include "MapPropDlg.h"
#include "PropertiesCommand.h"
#include "UndoStack.h"

using namespace ControlId;

namespace {

class MapProperties : public DialogDriver
{
protected:
    void SetUp() override
    {
        // The base setup runs first, so the header values below are laid over whatever it
        // prepares.
        DialogDriver::SetUp();
        MapHeader& h = document.Header();
        h.view.description = "Menu";
        h.appcode = "CLIN";
        // 14 is 2 + 4 + 8. The tests below show that clicking DefaultServer takes away the 8 and
        // that clicking HelpDisabled replaces the 2 with 1.
        h.helpoption = 14;
        // With no help server stored, the dialog offers tvhelp/default.htm, and Ok then writes
        // that to the header.
        h.helpserver.clear();
        h.mapRect = {1, 2, 3, 4};
    }
    bool Edit()
    {
        PropertyContext context = Context();
        return EditMapProperties(context);
    }
    static QTextEdit* Help(PropertyDialog& d) { return qobject_cast<QTextEdit*>(Find(d, HelpTarget)); }
    // Counts the bold characters at the start of the help text, stopping at the first one that is
    // not bold; an empty text gives 0.
    static int BoldPrefix(PropertyDialog& d)
    {
        QTextCursor cursor(Help(d)->document());
        int n = 0;
        for (int i = 1; i <= Help(d)->toPlainText().size(); ++i) {
            // Without a selection, charFormat describes the character before the cursor, so
            // position i tests character i - 1. That is why the loop starts at 1 and includes the
            // text's length.
            cursor.setPosition(i);
            if (cursor.charFormat().fontWeight() != QFont::Bold)
                break;
            n = i;
        }
        return n;
    }
};

} // namespace

TEST(PointSize, TwipsRoundedUpFromTen)
{
    // The sign of the height does not matter. At 96 dots per inch 16 pixels are 12 points; 15 make
    // 11.25, shown as 11, and 13 make 9.75, shown as 10.
    EXPECT_EQ(PointSizeOf(-16, 96), 12);
    EXPECT_EQ(PointSizeOf(-15, 96), 11);
    EXPECT_EQ(PointSizeOf(13, 96), 10);
    EXPECT_EQ(PointSizeOf(0, 96), 0);
}

TEST_F(MapProperties, HelpPrefixIsShownBoldAndNotStored)
{
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Help(d)->toPlainText(), "http://HelpServer/tvhelp/default.htm");
        EXPECT_EQ(BoldPrefix(d), 18);
        // typing into the prefix is refused
        QTextCursor cursor(Help(d)->document());
        cursor.setPosition(3);
        cursor.insertText("X");
        // Lets pending events run before the text is read again, so a correction made after the
        // insertion is seen as well.
        QCoreApplication::processEvents();
        EXPECT_EQ(Help(d)->toPlainText(), "http://HelpServer/tvhelp/default.htm");
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(document.Header().helpserver, "tvhelp/default.htm");
    EXPECT_EQ(document.Header().helpoption, 14);
}

TEST_F(MapProperties, WithoutDefaultServerSevenProtected)
{
    steps.push_back([](PropertyDialog& d) {
        Click(d, DefaultServer);
        EXPECT_EQ(Help(d)->toPlainText(), "http://tvhelp/default.htm");
        EXPECT_EQ(BoldPrefix(d), 7);
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(document.Header().helpoption, 6);
    EXPECT_EQ(document.Header().helpserver, "tvhelp/default.htm");
}

TEST_F(MapProperties, DisabledHelpGreysTheHelpControls)
{
    steps.push_back([](PropertyDialog& d) {
        Click(d, HelpDisabled);
        for (int id : {HelpTarget, WebPage, DefaultServer})
            EXPECT_FALSE(Enabled(d, id)) << id;
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    // The 4 and the 8 survive although their controls are greyed: 14 - 2 + 1 = 13.
    EXPECT_EQ(document.Header().helpoption, 1 + 4 + 8);
}

TEST_F(MapProperties, RequiredFieldsAndNumbers)
{
    // The first three Ok calls are refused and leave the dialog open, so one step can carry on in
    // it. Each refusal adds one message, and the last Ok passes because a negative margin is a
    // valid integer.
    steps.push_back([](PropertyDialog& d) {
        Type(d, MapDescription, "");
        Ok(d);
        Type(d, MapDescription, "Ward map");
        Type(d, AppCode, "");
        Ok(d);
        Type(d, AppCode, "WARD");
        Type(d, MarginLeft, "x");
        Ok(d);
        Type(d, MarginLeft, "-4");
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(messages, (QStringList{"You must enter a map title/description",
                                     "You must enter an application code", "Please enter an integer."}));
    EXPECT_EQ(document.Header().view.description, "Ward map");
    EXPECT_EQ(document.Header().appcode, "WARD");
    EXPECT_EQ(document.Header().mapRect, (MapRect{-4, 2, 3, 4}));
}

TEST_F(MapProperties, BackdropPrintingNeedsABackdrop)
{
    steps.push_back([](PropertyDialog& d) {
        EXPECT_FALSE(Enabled(d, PrintBackdrop));
        Cancel(d);
    });
    Edit();
    // Changed between two runs of the dialog, as the backdrop width decides the button's state
    // when the dialog opens.
    document.Header().backdropWidth = 640;
    steps.push_back([](PropertyDialog& d) {
        EXPECT_TRUE(Enabled(d, PrintBackdrop));
        Cancel(d);
    });
    Edit();
}

TEST_F(MapProperties, CustomBackgroundColour)
{
    // Queued in advance: choosing the last entry of the background list takes this colour. The
    // index then becomes -1, so the colour value itself counts.
    colors.push_back(0x00ABCDEF);
    steps.push_back([](PropertyDialog& d) {
        auto* combo = qobject_cast<QComboBox*>(Find(d, MapBackground));
        EXPECT_EQ(combo->currentText(), "Custom");
        Choose(d, MapBackground, combo->count() - 1);
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(document.Header().view.backgroundColor, 0x00ABCDEFu);
    EXPECT_EQ(document.Header().view.backgroundColorIndex, -1);
}

TEST_F(MapProperties, FontSizeShownAndOkIsAMapUndoStep)
{
    document.Header().mapFont.height = -16;
    qstrncpy(document.Header().mapFont.faceName, "Arial", 32);
    UndoStack undo(document);
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(qobject_cast<QLabel*>(Find(d, FontName))->text(), "Arial");
        EXPECT_EQ(qobject_cast<QLabel*>(Find(d, FontSize))->text(), "12");
        Click(d, ScrollBars);
        Ok(d);
    });
    PropertyContext context = Context();
    // An empty selection makes the command edit the map itself. Ok is recorded as one undo step
    // and marks the document as modified.
    EXPECT_TRUE(EditSelectionProperties({}, undo, context, false));
    EXPECT_EQ(document.Header().scrollbars, 1);
    EXPECT_EQ(undo.UndoDescription(), "map properties");
    EXPECT_TRUE(document.IsModified());
}
