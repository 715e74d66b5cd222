/*
 * Turns a stored class name into a new map object through one table that pairs names with creating
 * functions. The same table supplies the list of known names, so lookup and list cannot drift
 * apart. ReadMapArchive hands CreateMapObject to the archive for loading.
 */
#include "MapObjectFactory.h"

#include "LvBrowser.h"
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
#include "LvTreeCtrl.h"
#include "LvXListCtrl.h"
#include "LvText.h"
#include "LvUnknown.h"

namespace {

// Gives the differing constructors one signature, so that their addresses fit the create pointer
// of the table.
template <class T>
std::unique_ptr<ArchiveObject> make()
{
    return std::make_unique<T>();
}

struct MapClass
{
    const char* name;
    std::unique_ptr<ArchiveObject> (*create)();
};

// A new class needs its header above and a row here. The names are matched against stored text, so
// renaming one makes existing archives miss it. Row order sets the order of MapObjectClassNames.
const MapClass kClasses[] = {
    {"CLvObject", make<CLvObject>},
    {"CLvRect", make<CLvRect>},
    {"CLvLine", make<CLvLine>},
    {"CLvText", make<CLvText>},
    {"CLvUnknown", make<CLvUnknown>},
    {"CLvButton", make<CLvButton>},
    {"CLvEditCtrl", make<CLvEditCtrl>},
    {"CLvCombo", make<CLvCombo>},
    {"CLvListCtrl", make<CLvListCtrl>},
    {"CLvRadioButton", make<CLvRadioButton>},
    {"CLvListBox", make<CLvListBox>},
    {"CLvDatePicker", make<CLvDatePicker>},
    {"CLvImage", make<CLvImage>},
    {"CLvTab", make<CLvTab>},
    {"CLvTreeCtrl", make<CLvTreeCtrl>},
    {"CLvMap", make<CLvMap>},
    {"CLvXListCtrl", make<CLvXListCtrl>},
    {"CLvBrowser", make<CLvBrowser>},
};

} // namespace

std::unique_ptr<ArchiveObject> CreateMapObject(const QByteArray& className)
{
    // The match is exact, including case; the caller owns the new object.
    for (const MapClass& c : kClasses)
        if (className == c.name)
            return c.create();
    return nullptr;
}

QByteArrayList MapObjectClassNames()
{
    QByteArrayList names;
    for (const MapClass& c : kClasses)
        names << c.name;
    return names;
}
