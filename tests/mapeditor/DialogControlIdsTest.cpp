#include <QPushButton>
#include <QTableWidget>

#include "ControlIds.h"
#include "DialogDriver.h"
#include "LvButton.h"
#include "LvCombo.h"
#include "LvDatePicker.h"
#include "LvEditCtrl.h"
#include "LvImage.h"
#include "LvLine.h"
#include "LvListBox.h"
#include "LvListCtrl.h"
#include "LvMap.h"
#include "LvRadioButton.h"
#include "LvRect.h"
#include "LvTab.h"
#include "LvText.h"
#include "LvTreeCtrl.h"
#include "LvXListCtrl.h"
#include "MapPropDlg.h"
#include "ObjectProperties.h"

namespace {

// The dialog a control belongs to: the nearest dialog above it.
const QWidget* OwningDialog(const QWidget* w)
{
    for (w = w->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QDialog*>(w))
            return w;
    return nullptr;
}

// The controls a dialog holds itself (not those of a dialog inside it), by id.
QList<std::pair<int, QWidget*>> OwnControls(const PropertyDialog& d)
{
    QList<std::pair<int, QWidget*>> controls;
    for (QWidget* w : d.findChildren<QWidget*>()) {
        bool numeric = false;
        const int id = w->objectName().toInt(&numeric);
        // A dialog inside is named by its template id, not a control id.
        if (numeric && !qobject_cast<QDialog*>(w) && OwningDialog(w) == &d)
            controls.append({id, w});
    }
    return controls;
}

// Each control a dialog holds is the one its id finds there: no two of its
// controls share an id.
void ExpectEachControlFoundByItsId(const PropertyDialog& d)
{
    const auto controls = OwnControls(d);
    EXPECT_GT(controls.size(), 2) << d.windowTitle().toStdString() << " has no controls named by id";
    for (const auto& [id, w] : controls)
        EXPECT_EQ(d.Control(id), w) << d.windowTitle().toStdString() << ": control " << id
                                    << " is not the one its id finds";
}

// A dialog another one opened, and that opener: each finds its own controls.
PropertyDialog* ExpectOpenedAndOpenerFindTheirOwn(PropertyDialog& opened)
{
    auto* opener = qobject_cast<PropertyDialog*>(opened.parentWidget());
    EXPECT_NE(opener, nullptr) << opened.windowTitle().toStdString() << " has no opener";
    ExpectEachControlFoundByItsId(opened);
    if (!opener)
        return nullptr;
    ExpectEachControlFoundByItsId(*opener);
    // No control of the opened dialog answers for its opener.
    for (const auto& [id, w] : OwnControls(opened))
        EXPECT_NE(opener->Control(id), w) << opener->windowTitle().toStdString() << " finds control " << id
                                          << " of " << opened.windowTitle().toStdString();
    return opener;
}

class DialogControlIds : public DialogDriver
{
protected:
    void CheckAndCancel()
    {
        steps.push_back([](PropertyDialog& d) {
            ExpectEachControlFoundByItsId(d);
            Cancel(d);
        });
    }
};

} // namespace

TEST_F(DialogControlIds, EveryObjectDialogFindsItsOwnControls)
{
    std::vector<std::unique_ptr<CLvObject>> objects;
    objects.push_back(std::make_unique<CLvLine>());
    objects.push_back(std::make_unique<CLvRect>());
    objects.push_back(std::make_unique<CLvText>());
    objects.push_back(std::make_unique<CLvButton>());
    objects.push_back(std::make_unique<CLvImage>());
    objects.push_back(std::make_unique<CLvEditCtrl>());
    objects.push_back(std::make_unique<CLvCombo>());
    objects.push_back(std::make_unique<CLvListBox>());
    objects.push_back(std::make_unique<CLvListCtrl>());
    objects.push_back(std::make_unique<CLvXListCtrl>());
    objects.push_back(std::make_unique<CLvDatePicker>());
    objects.push_back(std::make_unique<CLvRadioButton>());
    objects.push_back(std::make_unique<CLvTab>());
    objects.push_back(std::make_unique<CLvTreeCtrl>());
    objects.push_back(std::make_unique<CLvMap>());
    for (auto& object : objects) {
        object->ID = 1;
        object->rect = {0, 0, 40, 20};
        CheckAndCancel();
        PropertyContext context = Context(object.get());
        EXPECT_FALSE(EditObjectProperties(*object, context, 0));
    }
    EXPECT_EQ(titles.size(), qsizetype(objects.size()));
}

TEST_F(DialogControlIds, MapPropertiesFindsItsOwnControls)
{
    CheckAndCancel();
    PropertyContext context = Context();
    EXPECT_FALSE(EditMapProperties(context));
    EXPECT_EQ(titles.size(), 1);
}

// A dialog opened from another has ids of its own, some of which its opener
// also uses (the tab item's title and the location's X; the column editor's
// title and the list's Edit button): while it is open each finds its own.
TEST_F(DialogControlIds, AnOpenedDialogAndItsOpenerEachFindTheirOwn)
{
    CLvTab tab;
    tab.ID = 1;
    tab.rect = {0, 0, 40, 20};
    tab.pages = {"One"};
    steps.push_back([](PropertyDialog& d) {
        Click(d, ControlId::AddLeft);
        ExpectEachControlFoundByItsId(d);
        Cancel(d);
    });
    steps.push_back([](PropertyDialog& d) {
        ASSERT_EQ(d.windowTitle(), "Tab Item");
        PropertyDialog* opener = ExpectOpenedAndOpenerFindTheirOwn(d);
        ASSERT_NE(opener, nullptr);
        EXPECT_NE(d.Control(ControlId::X), opener->Control(ControlId::X));
        Cancel(d);
    });
    PropertyContext tabContext = Context(&tab);
    EXPECT_FALSE(EditObjectProperties(tab, tabContext, 0));

    CLvListCtrl list;
    list.ID = 2;
    list.rect = {0, 0, 40, 20};
    list.columns = {{"Name", 120, 1}};
    steps.push_back([](PropertyDialog& d) {
        auto* grid = qobject_cast<QTableWidget*>(Find(d, ControlId::ColumnGrid));
        ASSERT_NE(grid, nullptr);
        grid->setCurrentCell(0, 1);
        grid->selectRow(0);
        Click(d, ControlId::EditColumnButton);
        Cancel(d);
    });
    steps.push_back([](PropertyDialog& d) {
        ASSERT_EQ(d.windowTitle(), "Edit Column Headers");
        PropertyDialog* opener = ExpectOpenedAndOpenerFindTheirOwn(d);
        ASSERT_NE(opener, nullptr);
        EXPECT_TRUE(qobject_cast<QLineEdit*>(d.Control(ControlId::ColumnEditorTitle)));
        EXPECT_TRUE(qobject_cast<QPushButton*>(opener->Control(ControlId::EditColumnButton)));
        Cancel(d);
    });
    PropertyContext listContext = Context(&list);
    EXPECT_FALSE(EditObjectProperties(list, listContext, 0));
}
