/*
 * Writes the demo maps to a temporary directory, reads two of them back and checks the menu's
 * controls, first as stored objects and then as windows on a fake view. The objects are looked up
 * by ID and type, and their window accessors are used only after CreateWindowOnce.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "DemoMaps.h"
#include "LvButton.h"
#include "LvCombo.h"
#include "LvEditCtrl.h"
#include "LvListCtrl.h"
#include "LvXListCtrl.h"
#include "MapArchive.h"
#include "MapFakes.h"

namespace {

// Owns the objects of one map. Pointers from Find are borrowed and end with it.
struct ReadMap
{
    CLvObList objects;
    MapHeader header;

    // The first object with the ID decides: if it is of another type the result is null and the
    // search stops, so null means missing or of the wrong type.
    template <typename T>
    T* Find(int id) const
    {
        for (const auto& o : objects)
            if (o->ID == id)
                return dynamic_cast<T*>(o.get());
        return nullptr;
    }
};

// A file that does not open is not parsed, and one that opens counts as read only if its header is
// complete.
bool readMap(const QString& path, ReadMap& map)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && ReadMapArchive(file, map.objects, map.header).headerComplete;
}

// The demo menu shows each kind of control the demo is about, and each
// makes its window the way a map view shows it.
TEST(DemoMaps, MenuHoldsAButtonAGridAPictureFieldAComboAndAnXList)
{
    QTemporaryDir seed;
    QString error;
    ASSERT_TRUE(WriteDemoMaps(seed.path(), &error)) << qPrintable(error);
    ReadMap ward;
    ASSERT_TRUE(readMap(seed.filePath(QStringLiteral("maps/clinical/ward")), ward));
    ReadMap menu;
    ASSERT_TRUE(readMap(seed.filePath(QStringLiteral("maps/clinical/menu")), menu));

    auto* button = menu.Find<CLvButton>(42);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->caption, "Ward list"); // the demo host waits for its click
    auto* beds = menu.Find<CLvListCtrl>(45);
    ASSERT_NE(beds, nullptr);
    EXPECT_EQ(beds->GetTypeName(), "GridListControl");
    EXPECT_TRUE(beds->IsEditable());
    auto* weight = menu.Find<CLvEditCtrl>(47);
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->picclause, "zz9.9");
    auto* choice = menu.Find<CLvCombo>(49);
    ASSERT_NE(choice, nullptr);
    auto* round = menu.Find<CLvXListCtrl>(50);
    ASSERT_NE(round, nullptr);
    // An ASSERT, because the next lines index columns 1 and 2.
    ASSERT_EQ(round->xcolumns.size(), 3);
    EXPECT_EQ(round->ColumnType(1), CNewXColumnHeaders::Check);
    EXPECT_EQ(round->ColumnType(2), CNewXColumnHeaders::Combo);

    FakeMapView view;
    // The casts give the list a single element type. The button is checked only as an object and
    // gets no window here.
    for (CLvObject* o : {static_cast<CLvObject*>(beds), static_cast<CLvObject*>(weight),
                         static_cast<CLvObject*>(choice), static_cast<CLvObject*>(round)})
        ASSERT_EQ(o->CreateWindowOnce(&view, 1), 1) << o->ID;
    ASSERT_NE(beds->GridWindow(), nullptr);
    EXPECT_EQ(beds->GridWindow()->columns().count(), 3);
    ASSERT_NE(weight->PicEdit(), nullptr);
    EXPECT_TRUE(weight->PicEdit()->clause().numeric);
    // With no value set, zz9.9 shows nothing for the two z places and a zero for each 9.
    EXPECT_EQ(weight->PicEdit()->text(), "0.0");
    ASSERT_NE(choice->Window(), nullptr);
    EXPECT_EQ(choice->Window()->count(), 3);
    ASSERT_NE(round->ListWindow(), nullptr);
    EXPECT_EQ(round->ListWindow()->columns().title(1), "Seen");
    EXPECT_TRUE(view.sent.isEmpty()); // showing the map tells the host nothing
}

} // namespace
