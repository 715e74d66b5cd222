/*
 * Tests the tables that describe an object's properties once for several uses: XML attributes,
 * copying between objects and property dialogs. A small Sample with a nested Face stands in for a
 * real object, and its rows cover the kinds of entry a table can hold. Writing, copying and form
 * binding all work from those same rows. The last two tests then run over the real tables of the
 * map objects and look for names used twice.
 */
#include <gtest/gtest.h>

#include <QList>
#include <set>
#include <string>
#include <vector>

#include "LvBrowser.h"
#include "LvButton.h"
#include "LvCombo.h"
#include "LvDatePicker.h"
#include "LvEditCtrl.h"
#include "LvImage.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvMap.h"
#include "LvRadioButton.h"
#include "LvTab.h"
#include "LvText.h"
#include "LvTreeCtrl.h"
#include "ObjectPropertyTables.h"
#include "PropertyBinding.h"

namespace {

// A small object with a nested struct of per-state arrays.
struct Face
{
    std::array<int, 3> borders{};
    std::array<QByteArray, 3> files;
    std::array<QPoint, 3> resolutions{};
    int raised = 0;
};

struct Sample
{
    int width = 0;
    ColorRef color = 0;
    QByteArray name;
    Face face;
    QList<int> hidden;
};

// Serves as the condition of the name and color rows, so both vanish from the XML when width is 0.
bool Wide(const Sample& s)
{
    return s.width > 0;
}

// The order of the rows is the order of the attributes. A row marked kCopied also takes part in
// CopyProperties, a Copied row does so without being written to the XML, and an Edited row serves
// form binding. "border" picks element 1 of the array while "borders" stands for the whole array,
// so the two names must differ. The 2 on the "file" row names the state whose element leaves that
// attribute out.
struct SampleProperties : PropertiesOf<Sample>
{
    static constexpr std::tuple rows{
        Attribute<&Sample::width>("width", kCopied),
        Attribute<&Sample::name>("name", 0, Wide),
        Attribute<&Sample::face, &Face::raised>("raised", kCopied),
        Attribute<&Sample::face, &Face::borders, 1>("border"),
        Attribute<&Sample::color>("color", 0, Wide),
        Copied<&Sample::hidden>("hidden"),
        PerState<&Sample::face, &Face::files>("file", kCopied, 2),
        PerState<&Sample::face, &Face::resolutions>("res"),
        Edited<&Sample::face, &Face::borders>("borders"),
    };
};

PropertyTable<Sample> SampleTable()
{
    return RowsOf<Sample, SampleProperties::rows>();
}

// Every member gets a value that differs from its default, so a row that was not handled can be
// told apart. The name holds an ampersand and quotes to exercise XML escaping.
Sample Filled()
{
    Sample s;
    s.width = 5;
    s.color = 0xFFEEDD;
    s.name = "a&\"b\"";
    s.face.borders = {7, 8, 9};
    s.face.files = {"f0", "f1", "f2"};
    s.face.resolutions = {QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)};
    s.face.raised = 1;
    s.hidden = {4, 2};
    return s;
}

} // namespace

// The narrow sample still writes width="0": the condition belongs to the name and color rows, not
// to width. Border shows 8, the middle one of 7, 8 and 9, and the colour 0xFFEEDD appears in
// decimal as 16772829.
TEST(PropertyTable, AttributesFollowTheTableOrderAndTheirConditions)
{
    Sample narrow = Filled();
    narrow.width = 0;
    const struct
    {
        Sample sample;
        QByteArray xml;
    } cases[] = {
        {Filled(), "width=\"5\" name=\"a&amp;&quot;b&quot;\" raised=\"1\" border=\"8\" color=\"16772829\" "},
        {narrow, "width=\"0\" raised=\"1\" border=\"8\" "},
    };
    for (const auto& c : cases) {
        // Starting from "<" shows that the attributes are appended and that existing text is kept.
        QByteArray out = "<";
        AppendXmlAttributes(out, SampleTable(), c.sample);
        EXPECT_EQ(out, "<" + c.xml);
    }
}

// State n writes element n of each per-state array. For state 2 the file attribute is left out,
// though "f2" is set, while res is still written as "5,6".
TEST(PropertyTable, StateElementsTakeTheirOwnElementAndLeaveOutTheSkippedState)
{
    const Sample s = Filled();
    const QByteArray expected[] = {"file=\"f0\" res=\"1,2\" ", "file=\"f1\" res=\"3,4\" ", "res=\"5,6\" "};
    for (int state = 0; state < 3; ++state) {
        QByteArray out;
        AppendStateXmlAttributes(out, SampleTable(), s, state);
        EXPECT_EQ(out, expected[state]) << state;
    }
}

TEST(PropertyTable, CopyTakesTheCopiedRowsWholeAndLeavesTheRest)
{
    const Sample from = Filled();
    Sample to;
    // The target's own name and resolutions must survive, since their rows are not marked as
    // copied.
    to.name = "own";
    to.face.resolutions = {QPoint(9, 9), QPoint(9, 9), QPoint(9, 9)};
    CopyProperties(SampleTable(), to, from);
    EXPECT_EQ(to.width, 5);
    EXPECT_EQ(to.face.raised, 1);
    EXPECT_EQ(to.hidden, (QList<int>{4, 2}));
    // every state's file, the skipped state's too: skipping is the XML's
    EXPECT_EQ(to.face.files, from.face.files);
    EXPECT_EQ(to.name, "own");
    EXPECT_EQ(to.color, 0u);
    // Neither the "border" nor the "borders" row is marked as copied, so the array keeps its
    // zeros.
    EXPECT_EQ(to.face.borders, (std::array<int, 3>{}));
    EXPECT_EQ(to.face.resolutions[0], QPoint(9, 9));
}

namespace {

// Plays the part of a dialog's data. The start values -1 and 42 differ from everything in Filled,
// so a loaded field and an unbound one can both be recognised.
struct SampleForm
{
    int width = -1;
    QByteArray label;
    std::array<int, 3> borders{};
    int untouched = 42;
};

using SampleField = PropertyBinding<SampleForm, Sample>;
// A binding finds its row by the row's name, not by the form member's: label is bound to "name".
// As the array is constexpr, the bindings are built at compile time.
constexpr SampleField kSampleFields[] = {
    SampleField::Of<&SampleForm::width, SampleProperties::rows, "width">(),
    SampleField::Of<&SampleForm::label, SampleProperties::rows, "name">(),
    SampleField::Of<&SampleForm::borders, SampleProperties::rows, "borders">(),
};

} // namespace

TEST(PropertyBinding, FieldsLoadFromTheirPropertiesAndStoreBack)
{
    const Sample source = Filled();
    SampleForm form;
    LoadFields(kSampleFields, form, source);
    EXPECT_EQ(form.width, 5);
    EXPECT_EQ(form.label, source.name);
    EXPECT_EQ(form.borders, source.face.borders);
    EXPECT_EQ(form.untouched, 42);

    // The target already holds the Filled values, so raised and color, which no field binds, show
    // that storing leaves other members alone.
    form.width = 11;
    form.label = "edited";
    form.borders = {1, 2, 3};
    Sample target = Filled();
    StoreFields(kSampleFields, target, form);
    EXPECT_EQ(target.width, 11);
    EXPECT_EQ(target.name, "edited");
    EXPECT_EQ(target.face.borders, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(target.face.raised, 1);
    EXPECT_EQ(target.color, 0xFFEEDDu);
}

namespace {

// The names of the rows taking part in `part` (every row without it).
template <class Object> std::vector<std::string> NamesOf(PropertyTable<Object> table, unsigned part = ~0u)
{
    std::vector<std::string> names;
    // The test against ~0u is needed besides the mask: a row whose use has no bit set would fail
    // the mask and drop out of the full list.
    for (const auto& row : table)
        if ((row.use & part) || part == ~0u)
            names.push_back(row.name);
    return names;
}

// Object rows and rectangle rows end up in one XML element, so their names are joined before they
// are searched for repeats.
std::vector<std::string> RectAttributes()
{
    std::vector<std::string> names = NamesOf(ObjectPropertyTable(), kXml);
    const std::vector<std::string> rect = NamesOf(RectPropertyTable(), kXml);
    names.insert(names.end(), rect.begin(), rect.end());
    return names;
}

// The attributes of a class built on the rectangle.
template <class Object> std::vector<std::string> AttributesOf(PropertyTable<Object> table)
{
    std::vector<std::string> names = RectAttributes();
    const std::vector<std::string> own = NamesOf(table, kXml);
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

// insert reports false for a name already seen, and that name goes into the result. A name found
// three times is still listed once, and an empty result means that all names differ.
std::set<std::string> Repeated(const std::vector<std::string>& names)
{
    std::set<std::string> seen, repeated;
    for (const std::string& name : names)
        if (!seen.insert(name).second)
            repeated.insert(name);
    return repeated;
}

} // namespace

// Any combination of conditions can write every row, so an element is well
// formed only while no two of its rows, its bases' included, share a name.
TEST(PropertyTables, NoElementNamesAnAttributeTwice)
{
    // The button state rows are checked alone and by kStateXml, because they are written to an
    // element of their own and cannot clash with the button's attributes. A new object class needs
    // a row here to be covered.
    const struct
    {
        const char* element;
        std::vector<std::string> names;
    } cases[] = {
        {"rectangle", RectAttributes()},
        {"text area", AttributesOf(TextPropertyTable())},
        {"button", AttributesOf(ButtonPropertyTable())},
        {"button state", NamesOf(ButtonStatePropertyTable(), kStateXml)},
        {"radio button", AttributesOf(RadioButtonPropertyTable())},
        {"edit", AttributesOf(EditCtrlPropertyTable())},
        {"combo box", AttributesOf(ComboPropertyTable())},
        {"list box", AttributesOf(ListBoxPropertyTable())},
        {"list control", AttributesOf(ListCtrlPropertyTable())},
        {"tab control", AttributesOf(TabPropertyTable())},
        {"image", AttributesOf(ImagePropertyTable())},
        {"date picker", AttributesOf(DatePickerPropertyTable())},
        {"tree control", AttributesOf(TreeCtrlPropertyTable())},
        {"map control", AttributesOf(MapPropertyTable())},
        {"browser", AttributesOf(BrowserPropertyTable())},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Repeated(c.names), std::set<std::string>{}) << c.element;
}

// A property dialog finds its properties by name: a second row of the same
// name in one table would never be reached.
TEST(PropertyTables, EachTableNamesEachPropertyOnce)
{
    // Without a use mask the rows kept out of the XML count too. Tables are checked one by one, so
    // the same name in two different tables is no fault here.
    const struct
    {
        const char* table;
        std::vector<std::string> names;
    } cases[] = {
        {"object", NamesOf(ObjectPropertyTable())},
        {"rectangle", NamesOf(RectPropertyTable())},
        {"text area", NamesOf(TextPropertyTable())},
        {"button", NamesOf(ButtonPropertyTable())},
        {"button state", NamesOf(ButtonStatePropertyTable())},
        {"radio button", NamesOf(RadioButtonPropertyTable())},
        {"edit", NamesOf(EditCtrlPropertyTable())},
        {"combo box", NamesOf(ComboPropertyTable())},
        {"list box", NamesOf(ListBoxPropertyTable())},
        {"list control", NamesOf(ListCtrlPropertyTable())},
        {"tab control", NamesOf(TabPropertyTable())},
        {"image", NamesOf(ImagePropertyTable())},
        {"date picker", NamesOf(DatePickerPropertyTable())},
        {"tree control", NamesOf(TreeCtrlPropertyTable())},
        {"map control", NamesOf(MapPropertyTable())},
        {"browser", NamesOf(BrowserPropertyTable())},
    };
    // Comparing with an empty set, rather than testing for emptiness, makes a failure print the
    // repeated names.
    for (const auto& c : cases)
        EXPECT_EQ(Repeated(c.names), std::set<std::string>{}) << c.table;
}
