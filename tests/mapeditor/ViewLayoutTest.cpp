/*
 * Checks the arithmetic behind the map view: scroll extent, centring, conversion between client
 * and map coordinates, auto-scrolling, display scaling, and the options and window placement kept
 * in the registry. The layout tests set plain fields on a ViewLayout and compare what it computes,
 * so no window is needed. The profile test writes to a registry file in a temporary directory, and
 * the scaling test passes a document through Serialize and Deserialize to see what would be saved.
 */
#include <gtest/gtest.h>

#include "DisplayScaling.h"
#include "EditDocument.h"
#include "EditorProfile.h"
#include "LvObList.h"
#include "LvRect.h"
#include "Registry.h"
#include "ViewLayout.h"

#include <QTemporaryDir>
#include <climits>

namespace {

// The rectangle is set before the move, since the list owns the object afterwards and o is empty.
void AddRect(CLvObList& list, MapRect r)
{
    auto o = std::make_unique<CLvRect>();
    o->rect = r;
    list.AddTail(std::move(o));
}

} // namespace

TEST(ViewLayout, ScrollExtentFromObjectsBackdropAndDrags)
{
    CLvObList objects;
    AddRect(objects, {0, 0, 300, 100});
    AddRect(objects, {500, 400, 100, 200}); // stored inverted: far corner 500, 400
    // The margins add to the far corner: 500 + 10 + 30 = 540 across and 400 + 20 + 40 = 460 down.
    // A backdrop counts per axis, so one of 640 by 300 widens the extent to 640 but leaves the
    // height at the objects' 400.
    const struct
    {
        const char* name;
        MapRect margins;
        QSize backdrop;
        QSize extent;
    } cases[] = {
        {"objects", {0, 0, 0, 0}, {}, {500, 400}},
        {"margins", {10, 20, 30, 40}, {}, {540, 460}},
        {"larger backdrop", {0, 0, 0, 0}, {640, 300}, {640, 400}},
    };
    for (const auto& c : cases) {
        ViewLayout layout;
        layout.margins = c.margins;
        layout.UpdateScrollSizes(objects, c.backdrop);
        EXPECT_EQ(layout.extent, c.extent) << c.name;
    }
    ViewLayout layout;
    layout.margins = {10, 20, 30, 40};
    // The return value tells whether the extent changed, so the same call repeated gives false.
    EXPECT_TRUE(layout.UpdateScrollSizes(objects, {}));
    EXPECT_FALSE(layout.UpdateScrollSizes(objects, {}));
    // The dragged point counts like an object corner: 700 + 10 + 30 = 740 across, while its y of
    // 100 stays below the objects' 400 and leaves the height at 460.
    const QPoint dragged(700, 100);
    EXPECT_TRUE(layout.UpdateScrollSizes(objects, {}, &dragged));
    EXPECT_EQ(layout.extent, QSize(740, 460));
    CLvObList none;
    layout.UpdateScrollSizes(none, {});
    // Without objects or backdrop only the margins remain, 10 + 30 by 20 + 40.
    EXPECT_EQ(layout.extent, QSize(40, 60));
}

TEST(ViewLayout, CentringAndCoordinates)
{
    // Half the spare room goes in front, rounded down: (800 - 301) / 2 = 249. A map larger than
    // the client area gets 0, not a negative offset.
    const struct
    {
        QSize extent, client;
        bool vertically;
        QPoint offset;
    } cases[] = {
        {{300, 200}, {800, 600}, false, {250, 0}},
        {{300, 200}, {800, 600}, true, {250, 200}},
        {{301, 201}, {800, 600}, true, {249, 199}},
        {{900, 700}, {800, 600}, true, {0, 0}},
    };
    for (const auto& c : cases) {
        ViewLayout layout;
        layout.extent = c.extent;
        layout.clientSize = c.client;
        layout.centreVertically = c.vertically;
        EXPECT_EQ(layout.CenteringOffset(), c.offset) << c.extent.width();
    }
    // The extent exceeds the client area, so no centring enters here. A client point becomes a map
    // point by adding the scroll position and taking off the left and top margins: 0 + 50 - 10 =
    // 40 and 0 + 70 - 20 = 50.
    ViewLayout layout;
    layout.margins = {10, 20, 0, 0};
    layout.extent = {1000, 900};
    layout.clientSize = {800, 600};
    layout.scrollPosition = {50, 70};
    EXPECT_EQ(layout.ClientToMap({0, 0}), QPoint(40, 50));
    EXPECT_EQ(layout.MapToClient({40, 50}), QPoint(0, 0));
    EXPECT_EQ(layout.MaxScrollPosition(), QPoint(200, 300));
    EXPECT_EQ(layout.ExtentInMap(), (MapRect{-10, -20, 990, 880}));
    EXPECT_EQ(layout.MapAreaInMap(), (MapRect{0, 0, 990, 880}));
    // margins of a damaged map stay within int
    layout.margins = {INT_MIN, INT_MAX, INT_MAX, 0};
    EXPECT_EQ(layout.ClientToMap({0, 0}), QPoint(INT_MAX, 70 - INT_MAX));
    EXPECT_EQ(layout.ExtentInMap(), (MapRect{INT_MAX, -INT_MAX, INT_MAX, 900 - INT_MAX}));
}

TEST(ViewLayout, AutoScrollBeyondEachEdge)
{
    const QSize client(400, 300);
    // A pointer outside is moved to ten pixels beyond the edge it crossed, however far away it is:
    // x = 650 becomes 399 + 10 = 409 and x = -1 becomes -10. Each axis steps by 10 on its own, and
    // the last inside pixel, 399 or 299, does not scroll.
    const struct
    {
        QPoint at, point, step;
    } cases[] = {
        {{200, 150}, {200, 150}, {0, 0}},   {{399, 299}, {399, 299}, {0, 0}},
        {{400, 150}, {409, 150}, {10, 0}},  {{650, 320}, {409, 309}, {10, 10}},
        {{-1, 150}, {-10, 150}, {-10, 0}},  {{100, -40}, {100, -10}, {0, -10}},
        {{-5, 900}, {-10, 309}, {-10, 10}},
    };
    for (const auto& c : cases) {
        const AutoScroll s = AutoScrollAt(c.at, client);
        EXPECT_EQ(s.point, c.point) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(s.step, c.step) << c.at.x() << "," << c.at.y();
    }
    // scrolling back stops at 0
    EXPECT_EQ(ScrolledPosition({5, 30}, {-10, -10}, {100, 100}), QPoint(0, 20));
    // 95 + 10 passes the maximum and is cut to 100.
    EXPECT_EQ(ScrolledPosition({95, 0}, {10, 10}, {100, 100}), QPoint(100, 10));
}

TEST(ViewOptions, AlternateFromEachStart)
{
    // A press while the backdrop shows leaves the map alone; otherwise it leaves the backdrop
    // alone. So from both or neither the first press already shows exactly one, and later presses
    // swap them.
    const struct
    {
        int map, backdrop;
        std::vector<std::pair<int, int>> then; // (map, backdrop) after each press
    } cases[] = {
        {1, 1, {{1, 0}, {0, 1}, {1, 0}}},
        {0, 0, {{0, 1}, {1, 0}}},
        {1, 0, {{0, 1}, {1, 0}}},
        {0, 1, {{1, 0}}},
    };
    for (const auto& c : cases) {
        ViewOptions o;
        o.showMap = c.map;
        o.showBackdrop = c.backdrop;
        for (auto [map, backdrop] : c.then) {
            AlternateMapAndBackdrop(o);
            EXPECT_EQ(o.showMap, map) << c.map << c.backdrop;
            EXPECT_EQ(o.showBackdrop, backdrop) << c.map << c.backdrop;
        }
    }
}

TEST(EditorProfile, KeysDefaultsAndPlacement)
{
    // The directory starts empty, so the first reads find no keys and must return the defaults.
    QTemporaryDir dir;
    Registry registry(dir.filePath(QStringLiteral("registry.ini")));
    EditorProfile profile(registry);
    const ViewOptions view = profile.ReadViewOptions();
    EXPECT_EQ((std::vector<int>{view.showMargins, view.showBackdrop, view.showMap, view.units}),
              (std::vector<int>{1, 1, 1, 0}));
    const GridOptions grid = profile.ReadGridOptions();
    EXPECT_EQ((std::vector<int>{grid.showGrid, grid.markEvery, grid.snapToGrid, grid.snapPixels,
                                grid.centerGrid, grid.gridOption}),
              (std::vector<int>{0, 25, 0, 4, 0, 1}));
    EXPECT_FALSE(ReadWindowPlacement(profile).has_value());

    ViewOptions changed = view;
    changed.showMap = 0;
    profile.WriteViewOptions(changed);
    EXPECT_EQ(registry.value("HKEY_CURRENT_USER\\Software\\TORV Map Editor\\LvEdit\\Options", "ShowMap"),
              QByteArray("0"));
    EXPECT_EQ(profile.ReadViewOptions().showMap, 0);
    // a value that is no number reads as the default
    registry.setValue("HKEY_CURRENT_USER\\Software\\TORV Map Editor\\LvEdit\\Options", "ShowMargins", "x");
    EXPECT_EQ(profile.ReadViewOptions().showMargins, 1);

    // The normal position is stored as edges, not as a size: 810 - 10 and 620 - 20 give the 800 by
    // 600 of NormalRect().
    WindowPlacement p;
    p.showCmd = WindowPlacement::ShowMaximized;
    p.minPosition = {-1, -1};
    p.maxPosition = {-8, -8};
    p.normalLeft = 10;
    p.normalTop = 20;
    p.normalRight = 810;
    p.normalBottom = 620;
    WriteWindowPlacement(profile, p);
    const auto read = ReadWindowPlacement(profile);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->showCmd, 3);
    EXPECT_EQ(read->maxPosition, QPoint(-8, -8));
    EXPECT_EQ(read->NormalRect(), QRect(10, 20, 800, 600));
    // Clearing PosSaved alone makes the reader report no placement, although the other values are
    // still stored.
    profile.WriteInt("WindowPos", "PosSaved", 0);
    EXPECT_FALSE(ReadWindowPlacement(profile).has_value());
}

TEST(DisplayScaling, MapsLaidOutOnAnotherScreenAreScaledAndSavedAsLaidOutHere)
{
    // The far edges come out as if the last pixel inside were scaled: (110 - 1) * 2 + 1 = 219, and
    // halving gives (220 - 1) / 2 + 1 = 110 in whole numbers. An empty display size changes
    // nothing.
    const struct
    {
        QSize design, display;
        MapRect before, after;
    } cases[] = {
        {{800, 600}, {1600, 1200}, {10, 20, 110, 70}, {20, 40, 219, 139}},
        {{800, 600}, {800, 600}, {10, 20, 110, 70}, {10, 20, 110, 70}},
        {{1600, 1200}, {800, 600}, {20, 40, 220, 140}, {10, 20, 110, 70}},
        {{800, 600}, {}, {10, 20, 110, 70}, {10, 20, 110, 70}},
    };
    for (const auto& c : cases) {
        EditDocument doc;
        doc.Header().view.designWidth = c.design.width();
        doc.Header().view.designHeight = c.design.height();
        auto o = std::make_unique<CLvRect>();
        o->rect = c.before;
        doc.AddObject(std::move(o), nullptr);
        ScaleMapToDisplay(doc, c.display);
        EXPECT_EQ(doc.Objects().GetAt(0)->rect, c.after) << c.display.width();
        // After scaling, the document must record the display as its design size, or the next load
        // would scale it again. With an empty display the old design size stays.
        const QSize recorded = c.display.isEmpty() ? c.design : c.display;
        EditDocument saved;
        ASSERT_TRUE(saved.Deserialize(doc.Serialize()));
        EXPECT_EQ(saved.Header().view.designWidth, recorded.width());
        EXPECT_EQ(saved.Header().view.designHeight, recorded.height());
        EXPECT_EQ(saved.Header().view.version, 5);
    }
}
