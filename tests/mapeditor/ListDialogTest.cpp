/*
 * Drives the property dialogs of combo box, list box, list control and extended list control, and
 * checks what reaches the object. A test fills an object, queues functions in steps and calls
 * Edit, which opens the dialog; the queued functions then work its controls by id. The steps must
 * be queued before Edit, in the order in which the dialogs open, since a column editor opened from
 * a dialog uses a step of its own. Edit returns true if the dialog was accepted, and the object is
 * compared afterwards. Prompts shown on the way are collected in messages.
 */
#include <QListWidget>
#include <QTableWidget>

#include "ComboPropDlg.h"
#include "ControlIds.h"
#include "DialogDriver.h"
#include "LvCombo.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvXListCtrl.h"
#include "ObjectProperties.h"

using namespace ControlId;

namespace {

class ListDialogs : public DialogDriver
{
protected:
    void SetUp() override
    {
        DialogDriver::SetUp();
        // All four objects get a help text because OK is refused without one, which would make the
        // other tests fail for the wrong reason.
        for (CLvObject* o : std::initializer_list<CLvObject*>{&combo, &listBox, &listCtrl, &xlist}) {
            o->rect = {0, 0, 100, 80};
            o->helptext = "help";
        }
    }
    bool Edit(CLvObject& object)
    {
        PropertyContext context = Context(&object);
        return EditObjectProperties(object, context, 0);
    }
    static QStringList Options(PropertyDialog& d)
    {
        QStringList out;
        auto* list = qobject_cast<QListWidget*>(Find(d, OptionList));
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // A cell without an item reads as an empty string, so a row can be compared as a whole,
    // whichever cells the dialog filled.
    static QStringList Row(PropertyDialog& d, int row)
    {
        QStringList out;
        auto* grid = qobject_cast<QTableWidget*>(Find(d, ColumnGrid));
        for (int c = 0; c < grid->columnCount(); ++c)
            out << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return out;
    }
    static void SelectRow(PropertyDialog& d, int row)
    {
        auto* grid = qobject_cast<QTableWidget*>(Find(d, ColumnGrid));
        // Sets the current cell as well as the row selection, so that the buttons see the row by
        // either route.
        grid->setCurrentCell(row, 1);
        grid->selectRow(row);
    }

    CLvCombo combo;
    CLvListBox listBox;
    CLvListCtrl listCtrl;
    CLvXListCtrl xlist;
};

} // namespace

// The scan stops at the first entry that is greater, ignoring case, and returns its index, or the
// length if there is none. The entries need not be sorted, so an early large entry decides:
// "apple" after "pear" is never reached for "banana".
TEST(SortedPosition, CaseInsensitiveFirstGreater)
{
    const QStringList entries{"pear", "apple", "Plum"};
    EXPECT_EQ(SortedPosition(entries, "banana"), 0); // before "pear": the list is scanned from the top
    EXPECT_EQ(SortedPosition(entries, "zebra"), 3);
    EXPECT_EQ(SortedPosition({}, "x"), 0);
    EXPECT_EQ(SortedPosition({"a", "c"}, "B"), 1);
}

TEST_F(ListDialogs, ComboOptionsKeepTheirOrderAndAdditionsAreSorted)
{
    // Deliberately unsorted, as the dialog must not reorder existing options. Bravo goes before
    // Zulu, the first greater entry; zz is greater than all of them and goes to the end.
    combo.items = {"Alpha", "Zulu", "Mike"};
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Combo Box Properties");
        EXPECT_EQ(Options(d), (QStringList{"Alpha", "Zulu", "Mike"}));
        // Add depends on the text field: disabled while it is empty, and the field is emptied
        // again after each addition.
        EXPECT_FALSE(Enabled(d, Add));
        Type(d, OptionText, "Bravo");
        EXPECT_TRUE(Enabled(d, Add));
        Click(d, Add);
        EXPECT_EQ(Text(d, OptionText), "");
        Type(d, OptionText, "zz");
        QTest::keyClick(Find(d, OptionText), Qt::Key_Return); // Enter means Add here
        Ok(d);
    });
    EXPECT_TRUE(Edit(combo));
    EXPECT_EQ(combo.items, (QByteArrayList{"Alpha", "Bravo", "Zulu", "Mike", "zz"}));
}

TEST_F(ListDialogs, ComboDropListRangeAndRemove)
{
    combo.items = {"a", "b"};
    steps.push_back([](PropertyDialog& d) {
        // The refused OK leaves the dialog open, so the same step can correct the value and go on.
        // The single entry in messages shows that 25 then passed.
        Type(d, DropListItems, "1000");
        Ok(d);
        Type(d, DropListItems, "25");
        EXPECT_FALSE(Enabled(d, Remove));
        // Remove needs a selected row. Row 0 is "a", so "b" is what remains.
        qobject_cast<QListWidget*>(Find(d, OptionList))->setCurrentRow(0);
        EXPECT_TRUE(Enabled(d, Remove));
        Click(d, Remove);
        Ok(d);
    });
    EXPECT_TRUE(Edit(combo));
    EXPECT_EQ(messages, QStringList{"Please enter an integer between 1 and 999."});
    EXPECT_EQ(combo.droplistitems, 25);
    EXPECT_EQ(combo.items, QByteArrayList{"b"});
}

TEST_F(ListDialogs, ListBoxKeyEmptiesAndDisablesTheOptions)
{
    listBox.items = {"one", "two"};
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "List Box Properties");
        EXPECT_TRUE(Find(d, MultiSelect)->isVisible());
        // The list box shares the option controls with the combo box but has no drop list, so the
        // control doesn't exist at all rather than being hidden.
        EXPECT_EQ(d.Control(DropListItems), nullptr);
        // Choosing this entry empties the list at once, in the dialog only; the object's items go
        // when OK is pressed.
        Choose(d, SendOption, 2);
        EXPECT_TRUE(Options(d).isEmpty());
        for (int id : {OptionText, OptionList, Add, Remove})
            EXPECT_FALSE(Enabled(d, id)) << id;
        Ok(d);
    });
    EXPECT_TRUE(Edit(listBox));
    EXPECT_EQ(listBox.sendoption, 2);
    EXPECT_TRUE(listBox.items.isEmpty());
}

// Counterpart to the test before: the same choice empties the list on the screen, but neither
// items nor sendoption may reach the object.
TEST_F(ListDialogs, CancelLeavesTheOptions)
{
    listBox.items = {"one"};
    steps.push_back([](PropertyDialog& d) {
        Choose(d, SendOption, 2);
        Cancel(d);
    });
    EXPECT_FALSE(Edit(listBox));
    EXPECT_EQ(listBox.items, QByteArrayList{"one"});
    EXPECT_EQ(listBox.sendoption, 0);
}

TEST_F(ListDialogs, NamedFontTakesItsColour)
{
    steps.push_back([](PropertyDialog& d) {
        // The list index is also the index into theDefaultFonts, and the object takes over both
        // colour and font description from that entry.
        Choose(d, FontList, 2);
        Ok(d);
    });
    EXPECT_TRUE(Edit(combo));
    EXPECT_EQ(combo.defaultfont, 2);
    EXPECT_EQ(combo.color, theDefaultFonts[2].GetColor());
    EXPECT_EQ(combo.logFont, theDefaultFonts[2].GetLogFont());
}

TEST_F(ListDialogs, CustomFontStartsAsArialAndCancelPutsTheOldOneBack)
{
    const LogFont before = listBox.logFont;
    LogFont seen;
    // Stands in for the font picker: it notes the font it is offered, changes the weight and
    // accepts. The change gives Cancel something to undo, so a font left behind would differ from
    // before.
    pickers.chooseFont = [&](LogFont& font, ColorRef&, bool, QWidget*) {
        seen = font;
        font.weight = 700;
        return true;
    };
    steps.push_back([](PropertyDialog& d) {
        // The custom entry is the last one, after the named fonts, hence count() - 1. Choosing it
        // calls the picker straight away.
        Choose(d, FontList, qobject_cast<QComboBox*>(Find(d, FontList))->count() - 1);
        EXPECT_EQ(Text(d, FontList), "Custom");
        Cancel(d);
    });
    EXPECT_FALSE(Edit(listBox));
    EXPECT_STREQ(seen.faceName, "Arial");
    EXPECT_EQ(seen.height, -13);
    EXPECT_EQ(seen.pitchAndFamily, 34);
    EXPECT_EQ(listBox.logFont, before);
}

TEST_F(ListDialogs, ListControlColumns)
{
    // Title, width and a flag that shows as the check mark in grid column 0. The column without a
    // title checks that empty titles survive editing and also appear in titleList.
    listCtrl.columns = {{"Name", 120, 0}, {"", 33, 0}, {"Born", 80, 1}};
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Row(d, 0), (QStringList{"", "Name", "120"}));
        EXPECT_EQ(Row(d, 1), (QStringList{"", "", "33"}));
        auto* grid = qobject_cast<QTableWidget*>(Find(d, ColumnGrid));
        EXPECT_EQ(grid->item(2, 0)->checkState(), Qt::Checked);
        Type(d, ColumnTitle, "Ward");
        Click(d, Add); // empty size: title length + 20
        // "Ward" has 4 letters: 4 + 20 = 24.
        EXPECT_EQ(Row(d, 3), (QStringList{"", "Ward", "24"}));
        SelectRow(d, 0);
        EXPECT_FALSE(Enabled(d, MoveUp));
        EXPECT_TRUE(Enabled(d, MoveDown));
        // The order is now "", Name, Born, Ward. Row 3 is the last and can't go further down, and
        // removing row 2 takes out Born.
        Click(d, MoveDown);
        SelectRow(d, 3);
        EXPECT_FALSE(Enabled(d, MoveDown));
        SelectRow(d, 2);
        Click(d, Remove);
        Ok(d);
    });
    EXPECT_TRUE(Edit(listCtrl));
    const QList<CColumnHeaders2> expected{{"", 33, 0}, {"Name", 120, 0}, {"Ward", 24, 0}};
    EXPECT_EQ(listCtrl.columns, expected);
    EXPECT_EQ(listCtrl.titleList, (QByteArrayList{"", "Name", "Ward"}));
}

TEST_F(ListDialogs, ListControlEditColumn)
{
    listCtrl.columns = {{"Name", 120, 1}};
    // This click opens the column editor and returns only when that has closed. The second step
    // runs in between, and the OK below then accepts the outer dialog with the edited column.
    steps.push_back([](PropertyDialog& d) {
        SelectRow(d, 0);
        Click(d, EditColumnButton);
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Column Headers");
        EXPECT_EQ(Text(d, ColumnEditorTitle), "Name");
        Type(d, ColumnEditorTitle, "Patient");
        Type(d, ColumnEditorSize, "abc"); // not a number: width 0
        Ok(d);
    });
    EXPECT_TRUE(Edit(listCtrl));
    // The flag 1 isn't touched in the editor and must come through unchanged.
    EXPECT_EQ(listCtrl.columns, (QList<CColumnHeaders2>{{"Patient", 0, 1}}));
}

TEST_F(ListDialogs, ListControlFlagRules)
{
    listCtrl.sortheader = 1;
    listCtrl.savesort = 1;
    listCtrl.sortOnLoad = 1;
    steps.push_back([](PropertyDialog& d) {
        EXPECT_FALSE(Enabled(d, SortOnLoad)); // remembered sorts always sort on load
        Click(d, SaveSort);
        EXPECT_TRUE(Enabled(d, SortOnLoad));
        // The other two sort options depend on sortable headers, so switching those off unchecks
        // both.
        Click(d, SortHeader);
        EXPECT_FALSE(Checked(d, SaveSort));
        EXPECT_FALSE(Checked(d, SortOnLoad));
        EXPECT_FALSE(Enabled(d, Editable));
        // Grid mode swaps two options: it makes Editable available and takes MultiSelect away.
        Click(d, GridControl);
        EXPECT_TRUE(Enabled(d, Editable));
        EXPECT_FALSE(Enabled(d, MultiSelect));
        Ok(d);
    });
    EXPECT_TRUE(Edit(listCtrl));
    EXPECT_EQ(listCtrl.sortheader, 0);
    EXPECT_EQ(listCtrl.savesort, 0);
    EXPECT_EQ(listCtrl.sortOnLoad, 0);
    EXPECT_EQ(listCtrl.grid, 1);
}

TEST_F(ListDialogs, XListColumnsKeepImageTypeAndTypeRule)
{
    CNewXColumnHeaders image;
    image.title = "Pic";
    image.pixels = 40;
    image.type = CNewXColumnHeaders::Image;
    image.justify = 2;
    // The Image column is never edited here; it has to pass through the dialog with type and
    // justification intact while another column is added.
    xlist.xcolumns = {image};
    xlist.rect = {0, 0, 0, 0};
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Row(d, 0), (QStringList{"Pic", "40", "Image", "center", ""}));
        Type(d, ColumnTitle, "Dose");
        // The type has to be chosen before the picture clause is typed, as the field is enabled
        // only for edit columns.
        Choose(d, XColumnType, 3); // "Edit Control"
        EXPECT_TRUE(Enabled(d, PicClause));
        Type(d, PicClause, "9(4)");
        Click(d, Add);
        // From here on only the input fields change. Without another Add nothing of it becomes a
        // column, so two columns remain.
        Type(d, PicClause, "");
        Choose(d, XColumnType, 3);
        Type(d, PicClause, "x(2)");
        Choose(d, XColumnType, 1); // not an edit column: the clause goes
        EXPECT_EQ(Text(d, PicClause), "");
        EXPECT_FALSE(Enabled(d, PicClause));
        Ok(d);
    });
    EXPECT_TRUE(Edit(xlist)); // no ranges: a zero width passes
    ASSERT_EQ(xlist.xcolumns.size(), 2);
    EXPECT_EQ(xlist.xcolumns[0].type, CNewXColumnHeaders::Image);
    EXPECT_EQ(xlist.xcolumns[0].justify, 2);
    EXPECT_EQ(xlist.xcolumns[1].title, "Dose");
    EXPECT_EQ(xlist.xcolumns[1].type, CNewXColumnHeaders::Edit);
    EXPECT_EQ(xlist.xcolumns[1].pic, "9(4)");
    // No size was typed, so the width is again title length plus 20.
    EXPECT_EQ(xlist.xcolumns[1].pixels, 24);
}

TEST_F(ListDialogs, XListEditColumn)
{
    CNewXColumnHeaders column;
    column.title = "Dose";
    column.pixels = 50;
    column.type = CNewXColumnHeaders::Edit;
    column.pic = "9(3)";
    xlist.xcolumns = {column};
    steps.push_back([](PropertyDialog& d) {
        SelectRow(d, 0);
        Click(d, EditColumnButton);
        Ok(d);
    });
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Text(d, ColumnEditorType), "Edit Control");
        EXPECT_EQ(Text(d, ColumnEditorPicture), "9(3)");
        // Leaving the edit type drops the picture, here too, so that a date column isn't stored
        // with the old "9(3)".
        Choose(d, ColumnEditorType, 4); // "Date/Time"
        EXPECT_EQ(Text(d, ColumnEditorPicture), "");
        Choose(d, XColumnJustify, 1);
        Ok(d);
    });
    EXPECT_TRUE(Edit(xlist));
    ASSERT_EQ(xlist.xcolumns.size(), 1);
    EXPECT_EQ(xlist.xcolumns[0].type, CNewXColumnHeaders::Date);
    EXPECT_EQ(xlist.xcolumns[0].justify, 1);
    EXPECT_EQ(xlist.xcolumns[0].pic, "");
}

TEST_F(ListDialogs, XListImageColumnStaysAnImageColumnInTheColumnEditor)
{
    CNewXColumnHeaders column;
    column.title = "Pic";
    column.pixels = 40;
    column.type = CNewXColumnHeaders::Image;
    xlist.xcolumns = {column};
    steps.push_back([](PropertyDialog& d) {
        SelectRow(d, 0);
        Click(d, EditColumnButton);
        Ok(d);
    });
    // Only the title is changed. The editor must show the stored type and hand it back, or
    // renaming would turn the column into another kind.
    steps.push_back([](PropertyDialog& d) {
        EXPECT_EQ(Text(d, ColumnEditorType), "Image");
        Type(d, ColumnEditorTitle, "Photo");
        Ok(d);
    });
    EXPECT_TRUE(Edit(xlist));
    ASSERT_EQ(xlist.xcolumns.size(), 1);
    EXPECT_EQ(xlist.xcolumns[0].title, "Photo");
    EXPECT_EQ(xlist.xcolumns[0].type, CNewXColumnHeaders::Image);
}

TEST_F(ListDialogs, ListsAlwaysNeedAHelpText)
{
    for (CLvObject* o : std::initializer_list<CLvObject*>{&combo, &listBox, &listCtrl, &xlist}) {
        o->helptext.clear();
        messages.clear();
        // Each Edit uses up two steps: the first presses OK and is refused, the second cancels.
        // With only the first queued there would be nothing to end the dialog.
        steps.push_back([](PropertyDialog& d) { Ok(d); });
        steps.push_back([](PropertyDialog& d) { Cancel(d); });
        EXPECT_FALSE(Edit(*o)) << o->GetClassName();
        EXPECT_EQ(messages, QStringList{"You must setup help text and/or the description for this object"})
            << o->GetClassName();
    }
}

TEST_F(ListDialogs, ComboRanges)
{
    // Control, typed text and expected prompt; an empty prompt means that the value is accepted.
    const std::tuple<int, const char*, const char*> cases[] = {
        {Width, "1", ""},
        {X, "-5", "Please enter an integer between 0 and 9999."},
        {Id, "10000", "Please enter an integer between 1 and 9999."},
    };
    for (auto [field, text, prompt] : cases) {
        messages.clear();
        // The init captures copy the structured bindings, which a lambda can't capture by name
        // before C++20.
        steps.push_back([field = field, text = text](PropertyDialog& d) {
            Type(d, field, QString::fromLatin1(text));
            Ok(d);
        });
        EXPECT_EQ(Edit(combo), *prompt == 0) << text;
        // Joining the messages makes an additional prompt fail the comparison as well.
        EXPECT_EQ(messages.join('|'), QString::fromLatin1(prompt)) << text;
    }
}
