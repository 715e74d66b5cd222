/*
 * Tests the behaviour that the property dialogs share: reading number fields, refusing IDs in use,
 * the nested text dialogs and undo. Each entry in steps drives one dialog in the order they open,
 * so a step that opens another dialog has the following entry run inside it. Edits go through a
 * context for the document, either straight to one object, with an ID check that can reopen the
 * dialog, or through the selection with an undo stack. The driver's messages and titles record
 * what the user would have seen.
 */
#include "ControlIds.h"
#include "DialogDriver.h"
#include "FieldReading.h"
#include "LvLine.h"
#include "LvText.h"
#include "ObjectProperties.h"
#include "PropertiesCommand.h"
#include "UndoStack.h"

using namespace ControlId;

namespace {

// One text typed into a number field and the outcome the rule must give; prompt is compared only
// when value is empty.
struct FieldCase
{
    const char* text;
    NumberRule rule;
    std::optional<int> value; // nullopt: refused with prompt
    const char* prompt;
};

} // namespace

TEST(FieldReading, NumbersAndPrompts)
{
    // Range ends are inclusive, so 10000 passes when it is the maximum. Text that is no number is
    // refused before the range is looked at, which is why 12a gets the general prompt and not the
    // one for 1 to 9999.
    const FieldCase cases[] = {
        {"42", NumberRule::Between(1, 9999), 42, ""},
        {" 7 ", NumberRule::Unsigned(), 7, ""},
        {"0", NumberRule::Between(1, 9999), std::nullopt, "Please enter an integer between 1 and 9999."},
        {"10000", NumberRule::Between(0, 9999), std::nullopt, "Please enter an integer between 0 and 9999."},
        {"10000", NumberRule::Between(0, 10000), 10000, ""},
        // a negative number reads as a large unsigned one: the range refuses it
        {"-5", NumberRule::Between(0, 9999), std::nullopt, "Please enter an integer between 0 and 9999."},
        {"-5", NumberRule::Signed(), -5, ""},
        {"0", NumberRule::Unsigned(), 0, ""},
        {"", NumberRule::Unsigned(), std::nullopt, "Please enter a positive integer."},
        {"12a", NumberRule::Between(1, 9999), std::nullopt, "Please enter a positive integer."},
        {"x", NumberRule::Signed(), std::nullopt, "Please enter an integer."},
        {"256", NumberRule::Between(0, 255), std::nullopt, "Please enter an integer between 0 and 255."},
    };
    for (const FieldCase& c : cases) {
        // A value that no case yields, so the check below can tell that a refused text leaves the
        // output untouched.
        int value = -999;
        const std::optional<QString> prompt = ReadNumberField(QString::fromLatin1(c.text), c.rule, &value);
        if (c.value) {
            EXPECT_FALSE(prompt) << c.text;
            EXPECT_EQ(value, *c.value) << c.text;
        } else {
            ASSERT_TRUE(prompt) << c.text;
            EXPECT_EQ(*prompt, QString::fromLatin1(c.prompt)) << c.text;
            EXPECT_EQ(value, -999) << c.text;
        }
    }
}

TEST(FieldReading, IntPairs)
{
    // The comma is required but the numbers beside it are not: a lone comma reads as 0,0, while 15
    // is refused.
    EXPECT_EQ(ParseIntPair(QStringLiteral("10,20")), std::make_pair(10, 20));
    EXPECT_EQ(ParseIntPair(QStringLiteral("-3, 4")), std::make_pair(-3, 4));
    EXPECT_EQ(ParseIntPair(QStringLiteral(",")), std::make_pair(0, 0));
    EXPECT_EQ(ParseIntPair(QStringLiteral("15")), std::nullopt);
    EXPECT_EQ(FormatIntPair(5, -6), QStringLiteral("5,-6"));
}

class PropertyCommon : public DialogDriver
{
protected:
    // The document's list owns the new object. The returned pointer is only for use in the test
    // and must not be deleted.
    CLvText* AddText(int id, MapRect r)
    {
        auto text = std::make_unique<CLvText>();
        text->rect = r;
        CLvText* raw = text.get();
        document.Objects().AddTail(std::move(text));
        raw->ID = id;
        return raw;
    }
};

TEST_F(PropertyCommon, IdInUseReopensOnTheIdFieldUntilFree)
{
    AddText(1, {0, 0, 50, 20});
    CLvText* second = AddText(2, {0, 40, 50, 60});
    QStringList focused;
    // ID 1 belongs to the other object, so confirming it brings a message and a second dialog.
    // Three steps therefore serve one call.
    steps.push_back([](PropertyDialog& d) {
        Type(d, Id, "1");
        Ok(d);
    });
    steps.push_back([&](PropertyDialog& d) {
        // Read before anything is typed, so it shows where the reopened dialog put the focus on
        // its own.
        focused << d.focusWidget()->objectName();
        Type(d, Id, "1");
        Ok(d);
    });
    steps.push_back([&](PropertyDialog& d) {
        focused << d.focusWidget()->objectName();
        Type(d, Id, "3");
        Ok(d);
    });
    PropertyContext context = Context(second);
    EXPECT_TRUE(EditPropertiesCheckId(*second, context, 0));
    EXPECT_EQ(messages, (QStringList{"ID in use", "ID in use"}));
    EXPECT_EQ(focused, (QStringList{"41020", "41020"}));
    EXPECT_EQ(second->ID, 3);
}

// Only the ID goes back when the reopened dialog is cancelled. The X of 7 was accepted with the
// first OK and stays, so the call still reports a change.
TEST_F(PropertyCommon, CancellingTheReopenedDialogPutsTheOldIdBack)
{
    AddText(1, {0, 0, 50, 20});
    CLvText* second = AddText(2, {0, 40, 50, 60});
    steps.push_back([](PropertyDialog& d) {
        Type(d, Id, "1");
        Type(d, X, "7");
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) { Cancel(d); });
    PropertyContext context = Context(second);
    EXPECT_TRUE(EditPropertiesCheckId(*second, context, 0));
    EXPECT_EQ(second->ID, 2);
    EXPECT_EQ(second->rect.left, 7);
}

TEST_F(PropertyCommon, OwnIdAndOutOfMapIdsRaiseNoClash)
{
    // The line is never added to the document, so the search for another object with ID 5 finds
    // none.
    CLvLine line;
    line.rect = {1, 2, 3, 4};
    line.ID = 5;
    steps.push_back([](PropertyDialog& d) { Ok(d); });
    PropertyContext context = Context(&line);
    EXPECT_TRUE(EditPropertiesCheckId(line, context, 0));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PropertyCommon, HelpTextButtonStoresAtOnceAndCancelPutsItBack)
{
    CLvText* text = AddText(1, {0, 0, 50, 20});
    // Adding the object is not part of what is tested; the flag has to start clear for the last
    // check to mean anything.
    document.SetModifiedFlag(false);
    QByteArray whileOpen;
    steps.push_back([&](PropertyDialog& d) {
        // The click returns only after the nested dialog has closed, so the help text can be read
        // while the outer dialog is still open.
        Click(d, HelpTextButton); // runs the item text dialog as the next step
        whileOpen = text->GetHelpText();
        Cancel(d);
    });
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Item Help Text");
        Type(d, ItemText, "Opens the chart");
        Ok(d);
    });
    PropertyContext context = Context(text);
    EXPECT_FALSE(EditObjectProperties(*text, context, 0));
    EXPECT_EQ(whileOpen, "Opens the chart");
    // Cancelling the outer dialog also takes back what the inner one had confirmed.
    EXPECT_EQ(text->GetHelpText(), "");
    EXPECT_FALSE(document.IsModified());
}

TEST_F(PropertyCommon, DescriptionButtonUsesItsOwnDialog)
{
    CLvText* text = AddText(1, {0, 0, 50, 20});
    text->description = "old";
    steps.push_back([](PropertyDialog& d) {
        // The second step runs during this click and sees the old description before typing the
        // new one.
        Click(d, DescriptionButton);
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Item Description");
        EXPECT_EQ(Text(d, Description), "old");
        Type(d, Description, "new");
        Ok(d);
    });
    PropertyContext context = Context(text);
    EXPECT_TRUE(EditObjectProperties(*text, context, 0));
    EXPECT_EQ(text->description, "new");
}

TEST_F(PropertyCommon, ValidationFailureKeepsTheDialogOpenAndTheObjectUnchanged)
{
    CLvText* text = AddText(1, {10, 10, 60, 30});
    bool stillOpen = false;
    QString focus;
    steps.push_back([&](PropertyDialog& d) {
        // Both fields are out of range, yet one message is expected because checking stops at the
        // first bad field.
        Type(d, X, "10000");
        Type(d, Width, "0");
        Ok(d);
        stillOpen = d.isVisible();
        focus = d.focusWidget() ? d.focusWidget()->objectName() : QString();
        // The refused OK left the dialog open, so the step must close it or the edit call would
        // not return.
        Cancel(d);
    });
    PropertyContext context = Context(text);
    EXPECT_FALSE(EditObjectProperties(*text, context, 0));
    EXPECT_TRUE(stillOpen);
    // the fields are checked in order: the X first
    EXPECT_EQ(messages, QStringList{"Please enter an integer between 0 and 9999."});
    EXPECT_EQ(focus, "41070");
    EXPECT_EQ(text->rect, (MapRect{10, 10, 60, 30}));
}

TEST_F(PropertyCommon, ConfirmedEditIsOneUndoStepAndCancelNone)
{
    CLvText* text = AddText(1, {10, 10, 60, 30});
    UndoStack undo(document);
    steps.push_back([](PropertyDialog& d) { Cancel(d); });
    PropertyContext context = Context();
    // A cancelled dialog must leave neither an undo entry nor the modified flag behind.
    EXPECT_FALSE(EditSelectionProperties({text}, undo, context, false));
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(document.IsModified());

    steps.push_back([](PropertyDialog& d) {
        Type(d, Y, "25");
        Ok(d);
    });
    EXPECT_TRUE(EditSelectionProperties({text}, undo, context, false));
    EXPECT_EQ(undo.UndoDescription(), "text object properties");
    EXPECT_EQ(undo.EntryCount(), 1);
    EXPECT_TRUE(document.IsModified());
    // Changing Y moves the object and keeps its height of 20, so top and bottom go from 10 and 30
    // to 25 and 45. It is looked up by ID, and the check does not depend on the old pointer after
    // an undo.
    EXPECT_EQ(document.FindObject(1)->rect, (MapRect{10, 25, 60, 45}));
    undo.Undo();
    EXPECT_EQ(document.FindObject(1)->rect, (MapRect{10, 10, 60, 30}));
}

TEST_F(PropertyCommon, MoreThanOneSelectedOpensNothing)
{
    CLvText* a = AddText(1, {0, 0, 5, 5});
    CLvText* b = AddText(2, {9, 9, 15, 15});
    UndoStack undo(document);
    PropertyContext context = Context();
    EXPECT_FALSE(EditSelectionProperties({a, b}, undo, context, false));
    EXPECT_EQ(messages, QStringList{"You have more than one object selected."});
    // No title was recorded, so no dialog opened at all.
    EXPECT_TRUE(titles.isEmpty());
    // Enter with nothing selected opens nothing either
    EXPECT_FALSE(EditSelectionProperties({}, undo, context, true));
    EXPECT_TRUE(titles.isEmpty());
}
