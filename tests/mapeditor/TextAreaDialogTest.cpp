/*
 * Checks the property dialog of a text area against one CLvText that SetUp puts in a known state
 * before each test. Edit runs the dialog while callbacks queued in steps act as the user, one for
 * each dialog run. The colour and font choosers take their answers from the colors and fonts
 * queues. Afterwards the tests look at what was stored, including pairs of fields that have to
 * change together, such as a colour and its index.
 */
#include "ControlIds.h"
#include "DialogDriver.h"
#include "LvText.h"
#include "ObjectProperties.h"

using namespace ControlId;

namespace {

class TextAreaDialog : public DialogDriver
{
protected:
    CLvText text;

    void SetUp() override
    {
        DialogDriver::SetUp();
        text.ID = 12;
        text.rect = {60, 40, 10, 20}; // stored inverted
        text.text = "Ward";
        text.hastext = 1;
        text.weight = 2;
        // Remembers the thickness while weight drops to 0 when the border is switched off.
        text.taweight = 2;
        text.transparent = 1;
        // Bit flags: 4 is the text and 1 the background, so ticking PrintBackground gives 1 | 4.
        text.printoption = 4;
        text.horzalign = 1;
        text.vertalign = 2;
        // -1 means no default font, so UseDefaultFont starts unticked.
        text.defaultfont = -1;
        text.bordercolor = 1;
        text.color = theDefaultColors[1].GetColor();
    }
    bool Edit(int mode = 0)
    {
        PropertyContext context = Context(&text);
        return EditObjectProperties(text, context, mode);
    }
};

} // namespace

TEST_F(TextAreaDialog, ShowsTheObjectsValues)
{
    // Gathered into maps and compared in one go, so a failure prints the whole set. Sorting the
    // corners 60,40 and 10,20 gives X 10, Y 20, width 60 - 10 = 50 and height 40 - 20 = 20.
    std::map<int, QString> texts;
    std::map<int, bool> ticks;
    steps.push_back([&](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Rectangle Properties");
        for (int id : {Id, X, Y, Width, Height, Weight, ItemText, BorderColor})
            texts[id] = Text(d, id);
        for (int id : {Border, Background, TextOn, Print, PrintBackground, PrintText, HorzCenter, VertBottom,
                       UseDefaultFont, LeftClick})
            ticks[id] = Checked(d, id);
        Cancel(d);
    });
    EXPECT_FALSE(Edit());
    // the rectangle is shown normalised
    const std::map<int, QString> expectedTexts{
        {Id, "12"},         {X, "10"},
        {Y, "20"},          {Width, "50"},
        {Height, "20"},     {Weight, "2"},
        {ItemText, "Ward"}, {BorderColor, QString::fromLatin1(theDefaultColors[1].GetName())}};
    EXPECT_EQ(texts, expectedTexts);
    const std::map<int, bool> expectedTicks{
        {Border, true},           {Background, false}, {TextOn, true},     {Print, false},
        {PrintBackground, false}, {PrintText, true},   {HorzCenter, true}, {VertBottom, true},
        {UseDefaultFont, false},  {LeftClick, false}};
    EXPECT_EQ(ticks, expectedTicks);
    // cancelled: the stored rectangle keeps its orientation
    EXPECT_EQ(text.rect, (MapRect{60, 40, 10, 20}));
}

TEST_F(TextAreaDialog, OkWritesTheEditedValuesBack)
{
    steps.push_back([](PropertyDialog& d) {
        // The edits apply to the sorted rectangle: left 5 and width 30 give right 35, while the
        // untouched Y 20 and height 20 give bottom 40. OK thus stores sorted corners.
        Type(d, X, "5");
        Type(d, Width, "30");
        Click(d, Background);
        Click(d, Border); // border off: weight 0, thickness kept
        Click(d, HorzRight);
        Click(d, LeftClick);
        Click(d, PrintBackground);
        Type(d, ItemText, "Ward 7");
        Click(d, ShowHelpText);
        Click(d, SendEvent); // excludes "Show help text"
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(text.rect, (MapRect{5, 20, 35, 40}));
    EXPECT_EQ(text.transparent, 0);
    EXPECT_EQ(text.weight, 0);
    EXPECT_EQ(text.taweight, 2);
    EXPECT_EQ(text.horzalign, 2);
    EXPECT_EQ(text.GetClickOption(), 1);
    EXPECT_EQ(text.printoption, 1 | 4);
    EXPECT_EQ(text.text, "Ward 7");
    EXPECT_EQ(text.sendmoevent, 1);
    EXPECT_EQ(text.helptextoption, 3);
}

TEST_F(TextAreaDialog, ThicknessOutsideItsRangeIsRefused)
{
    steps.push_back([](PropertyDialog& d) {
        // One above the limit; the step ends on the refusal, so Edit returns false.
        Type(d, Weight, "21");
        Ok(d);
    });
    EXPECT_FALSE(Edit());
    EXPECT_EQ(messages, QStringList{"Please enter an integer between 1 and 20."});
    EXPECT_EQ(text.taweight, 2);
}

TEST_F(TextAreaDialog, ClickNotificationNeedsHelpTextOrDescription)
{
    // The area's own text would satisfy the rule, so it is emptied first. The three steps serve
    // the refused run, the rerun and the help text dialog opened inside the rerun.
    text.text.clear();
    // ticked: refused until a help text is entered through its button
    steps.push_back([](PropertyDialog& d) {
        Click(d, LeftClick);
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) {
        EXPECT_TRUE(Checked(d, LeftClick)); // the values entered stay
        Click(d, HelpTextButton);
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) {
        // In this nested dialog ItemText is the help text field, not the area's text.
        Type(d, ItemText, "Ward list");
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(messages, QStringList{"You must setup help text and/or the description for this object"});
    EXPECT_EQ(text.GetHelpText(), "Ward list");
    EXPECT_EQ(text.GetClickOption(), 1);
}

TEST_F(TextAreaDialog, WithoutClickNotificationNoTextIsNeeded)
{
    // Empty again, but LeftClick stays off: the rule depends on click notification, so OK passes
    // at once.
    text.text.clear();
    steps.push_back([](PropertyDialog& d) { Ok(d); });
    EXPECT_TRUE(Edit());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(TextAreaDialog, ClearingUseADefaultFontStoresMinusOne)
{
    text.defaultfont = 1;
    steps.push_back([](PropertyDialog& d) {
        // The font list and the Font button exclude each other; UseDefaultFont switches between
        // them.
        EXPECT_TRUE(Checked(d, UseDefaultFont));
        EXPECT_TRUE(Enabled(d, TextFontList));
        EXPECT_FALSE(Enabled(d, Font));
        Click(d, UseDefaultFont);
        EXPECT_FALSE(Enabled(d, TextFontList));
        EXPECT_TRUE(Enabled(d, Font));
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(text.defaultfont, -1);
}

TEST_F(TextAreaDialog, CustomColourCancelledKeepsTheColourWithIndexMinusOne)
{
    const ColorRef before = text.color;
    steps.push_back([](PropertyDialog& d) {
        auto* combo = qobject_cast<QComboBox*>(Find(d, BorderColor));
        // The last entry opens the colour chooser, which counts as cancelled because colors is
        // empty. The colour stays, yet the index becomes -1.
        Choose(d, BorderColor, combo->count() - 1);
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(text.color, before);
    EXPECT_EQ(text.bordercolor, -1);
}

TEST_F(TextAreaDialog, CustomColourChosenIsStoredAndRedrawn)
{
    colors.push_back(0x123456);
    ColorRef shown = 0;
    steps.push_back([&](PropertyDialog& d) {
        auto* combo = qobject_cast<QComboBox*>(Find(d, BgColor));
        Choose(d, BgColor, combo->count() - 1);
        // Read here because the combo is gone once Edit returns. Background is off, so the combo
        // is disabled, yet OK still stores the choice.
        shown = ColorRef(combo->itemData(combo->count() - 1, Qt::UserRole + 1).toUInt());
        EXPECT_EQ(combo->currentText(), "Custom");
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(shown, 0x123456u);
    EXPECT_EQ(text.bgcolor, 0x123456u);
    EXPECT_EQ(text.defaultbg, -1);
}

TEST_F(TextAreaDialog, NamedColourSetsColourAndIndex)
{
    steps.push_back([](PropertyDialog& d) {
        Choose(d, MoBgColor, 3);
        Ok(d);
    });
    EXPECT_TRUE(Edit());
    EXPECT_EQ(text.defmobg, 3);
    EXPECT_EQ(text.mobgcolor, theDefaultColors[3].GetColor());
}

TEST_F(TextAreaDialog, TextFieldSetsTheDescriptionWhenLeftAndCancelPutsItBack)
{
    const QByteArray before = text.description;
    QByteArray whileOpen;
    steps.push_back([&](PropertyDialog& d) {
        Type(d, ItemText, "Lab results");
        // Moving the focus away commits the field: description changes on the object while the
        // dialog is still open, so Cancel has to restore it.
        Find(d, X)->setFocus();
        whileOpen = text.description;
        Cancel(d);
    });
    EXPECT_FALSE(Edit());
    EXPECT_EQ(whileOpen, "Lab results");
    EXPECT_EQ(text.description, before);
    EXPECT_EQ(text.text, "Ward");
}

TEST_F(TextAreaDialog, CustomFontIsTakenOnOkOnly)
{
    LogFont chosen;
    qstrncpy(chosen.faceName, "Courier New", sizeof chosen.faceName);
    chosen.height = -20;
    const LogFont before = text.logFont;
    // The cancelled pass comes first, so logFont still equals before when the accepted pass
    // starts. The chooser opens in both passes, and each needs its own queued font.
    for (bool ok : {false, true}) {
        fonts.push_back(chosen);
        steps.push_back([ok](PropertyDialog& d) {
            Click(d, Font);
            ok ? Ok(d) : Cancel(d);
        });
        EXPECT_EQ(Edit(), ok);
        EXPECT_EQ(text.logFont, ok ? chosen : before) << ok;
    }
}

TEST_F(TextAreaDialog, ModeTwoFocusesTheTextField)
{
    QString focus;
    steps.push_back([&](PropertyDialog& d) {
        focus = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        Cancel(d);
    });
    Edit(2);
    EXPECT_EQ(focus, "41005");
}

TEST_F(TextAreaDialog, SwitchesEnableTheirRows)
{
    steps.push_back([](PropertyDialog& d) {
        EXPECT_FALSE(Enabled(d, BgColor));
        Click(d, Background);
        EXPECT_TRUE(Enabled(d, BgColor));
        // hastext is 1, so this click turns the text off, and the controls below with it.
        Click(d, TextOn);
        for (int id : {HorzLeft, VertTop, ItemText, PrintText, UseDefaultFont})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_FALSE(Enabled(d, MoText));
        Click(d, ChangeColors);
        EXPECT_TRUE(Enabled(d, MoText));
        // MoTextColor follows the tick of MoText, whichever way that starts.
        EXPECT_EQ(Enabled(d, MoTextColor), Checked(d, MoText));
        Cancel(d);
    });
    Edit();
}
