/*
 * Checks what map objects share through their base class: access levels, calls from the host,
 * creation, scaling and painting, together with the distance functions. Most tests set public
 * fields of a CLvObject, call one or two methods and read the resulting state. Where an object
 * needs its surroundings, a FakeMapView, its document or a scoped FakeMapApplication takes their
 * place. The last test runs over the factory's class names and compares each object's kind.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "LvObject.h"
#include "LvRect.h"
#include "MapDistances.h"
#include "MapFakes.h"
#include "MapObjectFactory.h"

#include <map>

TEST(ObjectAccess, LevelsEnableAndShow)
{
    FakeMapApplication app;
    ScopedMapApplication scope(&app);
    FakeMapView view;
    // Level 0 hides and disables, 1 shows without enabling and 2 does both. An exempt object is
    // raised from 0 to 2.
    const struct
    {
        int level;
        int exempt;
        int enabledNow, visibleNow, accessLevel;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {1, 0, 0, 1, 1},
        {2, 0, 1, 1, 2},
        {0, 1, 1, 1, 2},
    };
    for (const auto& t : cases) {
        CLvObject o;
        o.view = &view;
        o.securityexempt = t.exempt;
        o.SetAccess(t.level);
        EXPECT_EQ(o.accessLevel, t.accessLevel) << t.level;
        EXPECT_EQ(o.enabledNow, t.enabledNow) << t.level;
        EXPECT_EQ(o.visibleNow, t.visibleNow) << t.level;
    }
}

TEST(ObjectAccess, RestrictedObjectStaysHiddenUntilSetUpMode)
{
    FakeMapApplication app;
    ScopedMapApplication scope(&app);
    CLvObject o;
    o.SetAccess(0);
    // At level 0 requests to show or enable have no effect. The set-up flag lifts this for later
    // calls, so both requests are repeated below.
    o.Show(1, 0);
    o.Enable(1);
    EXPECT_EQ(o.visibleNow, 0);
    EXPECT_EQ(o.enabledNow, 0);
    app.settingSecurity = true;
    o.Show(1, 0);
    o.Enable(1);
    EXPECT_EQ(o.visibleNow, 1);
    EXPECT_EQ(o.enabledNow, 1);
}

TEST(ObjectAccess, OverrideAccessRestoresTheState)
{
    CLvObject o;
    o.SetAccess(1);
    EXPECT_EQ(o.enabledNow, 0);
    // The override enables an object of level 1; taking it away must bring back the disabled state
    // that the level asks for.
    o.OverrideAccess(1);
    EXPECT_EQ(o.enabledNow, 1);
    EXPECT_EQ(o.visibleNow, 1);
    o.OverrideAccess(0);
    EXPECT_EQ(o.enabledNow, 0);
    EXPECT_EQ(o.accessOverride, 0);
}

TEST(ObjectAccess, SessionLockFreezesShow)
{
    FakeMapApplication app;
    ScopedMapApplication scope(&app);
    CLvObject o;
    o.accessLevel = 2;
    app.sessionLocked = true;
    // While the session is locked the request is ignored, so visibleNow keeps its initial 1. The
    // same call takes effect after the lock is lifted.
    o.Show(0, 0);
    EXPECT_EQ(o.visibleNow, 1);
    app.sessionLocked = false;
    o.Show(0, 0);
    EXPECT_EQ(o.visibleNow, 0);
}

TEST(ObjectAccess, TabPageDecidesVisibleNow)
{
    CLvObject o;
    o.accessLevel = 2;
    o.pageVisible = 0;
    // With second argument 0 the call stores the object's own wish in requestedVisible, and
    // visibleNow does not follow while the page is hidden.
    o.SetVisibleState(1, 0);
    EXPECT_EQ(o.requestedVisible, 1);
    EXPECT_EQ(o.visibleNow, 1); // kept from before: the page is hidden
    // With second argument 1 visibleNow changes at once and the stored wish stays, so hiding an
    // object this way does not lose it.
    o.SetVisibleState(0, 1);
    EXPECT_EQ(o.visibleNow, 0);
    EXPECT_EQ(o.requestedVisible, 1);
    o.SetVisibleState(1, 1);
    EXPECT_EQ(o.visibleNow, 1);
}

TEST(ObjectHost, SetTextCollectsLinesIntoTheWindow)
{
    CLvObject o;
    auto label = std::make_unique<QLabel>();
    o.window = label.get();
    o.SetText("first", 0);
    EXPECT_EQ(label->text(), "first");
    // Option 1 starts collecting and 2 ends it, and the text passed with either is dropped. Lines
    // sent with 0 in between leave the window alone until the end, when they appear joined by line
    // breaks.
    o.SetText("ignored", 1);
    o.SetText("one", 0);
    // The trailing blanks are gone from the text shown at the end.
    o.SetText("two  ", 0);
    EXPECT_EQ(label->text(), "first");
    o.SetText("also ignored", 2);
    EXPECT_EQ(label->text(), "one\ntwo");
    EXPECT_EQ(o.collecting, 0);
    EXPECT_TRUE(o.collectedText.isEmpty());
    o.SetText("", 1);
    o.SetText("", 2);
    EXPECT_EQ(label->text(), "");
}

TEST(ObjectHost, EnableDrivesTheWindow)
{
    FakeMapView view;
    CLvObject o;
    o.accessLevel = 2;
    o.view = &view;
    auto label = std::make_unique<QLabel>();
    o.window = label.get();
    o.Enable(0);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_EQ(view.invalidated, QList<CLvObject*>{&o});
    // Level 1 allows showing but not enabling, so the next request must leave the label disabled.
    o.accessLevel = 1;
    o.Enable(1);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_EQ(o.enabledNow, 0);
}

TEST(ObjectHost, SetColorsReportsChanges)
{
    CLvObject o;
    o.color = 5;
    EXPECT_EQ(o.SetColors(5, 0, 0, 1), 0);
    // A last argument of 0 keeps the old colours even if others are given, and the return value 0
    // reports no change.
    EXPECT_EQ(o.SetColors(6, 0, 0, 0), 0);
    EXPECT_EQ(o.color, 5u);
    EXPECT_EQ(o.SetColors(6, 0, 0, 1), 1);
    ColorRef fore = 0, back = 0, third = 0;
    EXPECT_EQ(o.GetColors(&fore, &back, &third), 1);
    EXPECT_EQ(fore, 6u);
}

TEST(ObjectHost, SetFontFromHost)
{
    // Style 1 gives italic, but 3, which adds 2 to it, does not. 4 and 16 together give underline
    // and strike-out, and with all six low bits set none of the three is on.
    const struct
    {
        int style;
        int italic, underline, strikeOut;
    } cases[] = {{1, 1, 0, 0}, {3, 0, 0, 0}, {4 | 16, 0, 1, 1}, {0x3F, 0, 0, 0}};
    for (const auto& t : cases) {
        CLvObject o;
        o.SetFontFromHost(12, 700, t.style, "");
        EXPECT_EQ(o.logFont.italic, t.italic) << t.style;
        EXPECT_EQ(o.logFont.underline, t.underline) << t.style;
        EXPECT_EQ(o.logFont.strikeOut, t.strikeOut) << t.style;
        // 12 points are stored as 120 tenths, with fontInPoints marking the unit.
        EXPECT_EQ(o.logFont.height, 120);
        EXPECT_EQ(o.logFont.weight, 700);
        EXPECT_EQ(o.fontInPoints, 1);
        EXPECT_STREQ(o.logFont.faceName, "Arial");
        EXPECT_EQ(o.appliedFont, o.logFont);
    }
    CLvObject o;
    // A size of 0 gives the height -11 and clears fontInPoints. The face name is cut to 31
    // characters, which leaves room for the terminating zero in a 32-character field.
    o.SetFontFromHost(0, 0, 0, QByteArray(40, 'F'));
    EXPECT_EQ(QByteArray(o.logFont.faceName), QByteArray(31, 'F'));
    EXPECT_EQ(o.logFont.height, -11);
    EXPECT_EQ(o.fontInPoints, 0);
}

TEST(ObjectHost, SmallAccessors)
{
    CLvObject o;
    o.SetClickOption(7);
    // 7 is out of range and comes back as 3.
    EXPECT_EQ(o.GetClickOption(), 3);
    EXPECT_EQ(o.HitTestHandles(0, 0), -1);
    EXPECT_EQ(o.HitTest(0, 0), -1);
    o.helptext = "help";
    // The help text serves as the description until the object has one of its own.
    EXPECT_EQ(o.GetDescription(), "help");
    o.description = "desc";
    EXPECT_EQ(o.GetDescription(), "desc");
}

TEST(ObjectRuntime, CreateTakesTheDisplayResolution)
{
    FakeMapView view;
    CLvObject o;
    // The object has no resolution yet and takes the view's display size. The second call creates
    // nothing and returns 0.
    EXPECT_EQ(o.CreateWindowOnce(&view, 1), 1);
    EXPECT_EQ(o.origresX, 1024);
    EXPECT_EQ(o.origresY, 768);
    EXPECT_EQ(o.CreateWindowOnce(&view, 1), 0);
    CLvObject loaded;
    // A resolution that came with a loaded object is kept, as it says what its coordinates refer
    // to.
    loaded.origresX = 800;
    loaded.origresY = 600;
    loaded.Create(&view, 1);
    EXPECT_EQ(loaded.origresX, 800);
}

TEST(ObjectRuntime, ResumedDrawingRepaintsThroughTheDocument)
{
    FakeMapView view;
    CLvObject o;
    o.view = &view;
    o.SetDrawSuspended(1);
    EXPECT_TRUE(view.document.updates.isEmpty());
    // Suspending asked for no repaint. Resuming switches partial update on and off again and names
    // this object as the hint.
    o.SetDrawSuspended(0);
    EXPECT_EQ(view.partialUpdates, (QList<bool>{true, false}));
    EXPECT_EQ(view.document.updates, QList<CLvObject*>{&o});
}

TEST(ObjectRuntime, FetchObjectImageAsksTheDocument)
{
    FakeMapView view;
    view.document.items.insert("logo.bmp", "BM");
    CLvObject o;
    o.view = &view;
    o.resolutuionopt = 1;
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    // Three calls but two logged fetches: this one returns before the document is asked.
    EXPECT_EQ(o.FetchObjectImage(file, "", nullptr), 0);
    EXPECT_EQ(o.FetchObjectImage(file, "logo.bmp", nullptr), 1);
    EXPECT_EQ(o.FetchObjectImage(file, "other.bmp", nullptr), 0);
    ASSERT_EQ(view.document.fetches.size(), 2);
    EXPECT_EQ(view.document.fetches[0].type, 2);
    // The option handed to the document is the object's resolutuionopt.
    EXPECT_EQ(view.document.fetches[0].option, 1);
    EXPECT_EQ(file.data(), "BM");
}

TEST(ObjectGeometry, Distances)
{
    EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
    // The exact distance is about 1.41, so the result is a whole number.
    EXPECT_EQ(PointDistance(0, 0, 1, 1), 1);
    // Beyond an end the distance is taken to that end: from (130, 40) to (100, 0) it is 30 across
    // and 40 down, so 50. A segment whose ends coincide has no direction and counts as a point.
    const struct
    {
        int x1, y1, x2, y2, px, py, d;
    } cases[] = {
        {0, 0, 100, 0, 50, 0, 0},    // on the segment
        {0, 0, 100, 0, 50, 7, 7},    // beside it
        {0, 0, 100, 0, 130, 40, 50}, // beyond an end
        {0, 0, 100, 0, -3, -4, 5},
        {5, 5, 5, 5, 8, 9, 5},       // a point segment
    };
    for (const auto& t : cases)
        EXPECT_EQ(SegmentDistance(t.x1, t.y1, t.x2, t.y2, t.px, t.py), t.d);
    // Far coordinates neither overflow nor wrap.
    EXPECT_GT(PointDistance(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 0);
}

TEST(ObjectGeometry, OffsetMovesTheNeighbours)
{
    CLvObject o;
    o.rect = {10, 20, 30, 40};
    o.Offset(5, -5);
    EXPECT_EQ(o.rect, (MapRect{15, 15, 35, 35}));
    // The four -1 values mark a missing neighbour and must not be shifted, or it would look like a
    // real one.
    EXPECT_EQ(o.neighbor, (MapRect{-1, -1, -1, -1}));
    // In a real neighbour the first two values are a position and move along; 3 and 4 stay.
    o.neighbor = {100, 200, 3, 4};
    o.Offset(1, 2);
    EXPECT_EQ(o.neighbor, (MapRect{101, 202, 3, 4}));
    // The corner asked for with true is the right bottom one: 35 + 1 and 35 + 2.
    EXPECT_EQ(o.GetCorner(true), QPoint(36, 37));
}

TEST(ObjectScaling, RectangleToResolution)
{
    // Right and bottom lie one past the last pixel, and that pixel is scaled: 110 becomes 109 * 2
    // + 1 = 219, and 70 becomes 139. An empty rectangle stays empty. With a neighbour at 120, 80
    // the edges follow it instead: 240 - 10 + 1 = 231 and 160 - 10 + 1 = 151. A resolution of 0
    // changes nothing.
    const struct
    {
        MapRect rect;
        MapRect neighbor;
        int fromX, fromY, toX, toY;
        MapRect expected;
    } cases[] = {
        {{10, 20, 110, 70}, {-1, -1, -1, -1}, 800, 600, 1600, 1200, {20, 40, 219, 139}},
        {{10, 20, 10, 20}, {-1, -1, -1, -1}, 800, 600, 1600, 1200, {20, 40, 20, 40}},
        {{10, 20, 110, 70}, {120, 80, 10, 10}, 800, 600, 1600, 1200, {20, 40, 231, 151}},
        {{10, 20, 110, 70}, {-1, -1, -1, -1}, 800, 600, 800, 600, {10, 20, 110, 70}},
        {{10, 20, 110, 70}, {-1, -1, -1, -1}, 0, 0, 1600, 1200, {10, 20, 110, 70}},
    };
    for (const auto& t : cases) {
        CLvObject o;
        o.rect = t.rect;
        o.neighbor = t.neighbor;
        o.ScaleToResolution(t.fromX, t.fromY, t.toX, t.toY, 1);
        EXPECT_EQ(o.rect, t.expected);
        EXPECT_EQ(o.designRect, t.expected);
    }
}

TEST(ObjectScaling, ZoomReturnsToTheDesignRectangle)
{
    CLvObject o;
    o.rect = {10, 20, 110, 70};
    o.Zoom(200); // never scaled: starts from the current rectangle
    EXPECT_EQ(o.rect, (MapRect{20, 40, 219, 139}));
    // The last argument 1 makes the result the design rectangle, which later zooms start from.
    o.ScaleToResolution(800, 600, 1600, 1200, 1);
    const MapRect design = o.rect;
    o.Zoom(50);
    EXPECT_NE(o.rect, design);
    // 100 percent is taken from the design rectangle, not from the halved one, so rounding does
    // not build up over several zooms.
    o.Zoom(100);
    EXPECT_EQ(o.rect, design);
}

TEST(ObjectScaling, FontSize)
{
    CLvObject o;
    o.logFont.height = -11;
    o.logFont.width = 4;
    // Both resolutions double, so -11 becomes -22; the sign of the height is kept.
    o.ScaleFontSize(800, 600, 1600, 1200, 1);
    EXPECT_EQ(o.logFont.height, -22);
    EXPECT_EQ(o.logFont.width, 8);
    o.designSaved = 1;
    // Halving the resolution takes -22 back to -11.
    o.ScaleFontSize(100, 100, 50, 50, 0);
    EXPECT_EQ(o.logFont.height, -11);
    o.ScaleFontSize(0, 600, 1600, 1200, 1); // a zero resolution scales nothing
    EXPECT_EQ(o.logFont.height, -11);
}

TEST(ObjectPainting, WindowIsPaintedInPlace)
{
    FakeMapView view;
    CLvObject o;
    o.view = &view;
    o.rect = {20, 30, 60, 50};
    auto label = std::make_unique<QLabel>();
    // With auto fill the label paints its palette's Window colour, the red that the pixel checks
    // look for.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::red);
    label->setPalette(palette);
    label->resize(40, 20);
    o.window = label.get();
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a block of its own, so it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        MapDC dc{painter, false};
        o.Draw(dc);
    }
    // The label is 40 by 20 and must land at 20, 30, so 25, 35 is red while points left of it and
    // beyond its corner stay white. The mask drops the top byte, which holds no colour.
    EXPECT_EQ(image.pixel(25, 35) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(15, 35) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(65, 55) & 0xFFFFFF, 0xFFFFFFu);
    // A suspended object draws nothing, so the image, filled with white again, must stay white.
    o.drawSuspended = 1;
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        MapDC dc{painter, false};
        o.Draw(dc);
    }
    EXPECT_EQ(image.pixel(25, 35) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ObjectKinds, EveryClassNamesItsKind)
{
    // The date picker and the tree keep the rectangle's kind.
    const std::map<QByteArray, QByteArray> kinds = {
        {"CLvObject", "object"},         {"CLvRect", "rectangle"},       {"CLvLine", "line"},
        {"CLvText", "text object"},      {"CLvButton", "button"},        {"CLvEditCtrl", "edit control"},
        {"CLvCombo", "combo box"},       {"CLvImage", "image"},          {"CLvListBox", "list box"},
        {"CLvRadioButton", "radio button"}, {"CLvTab", "tab control"},  {"CLvMap", "map object"},
        {"CLvListCtrl", "list control"}, {"CLvDatePicker", "rectangle"}, {"CLvXListCtrl", "xlist control"},
        {"CLvTreeCtrl", "rectangle"},    {"CLvUnknown", "unknown object"}, {"CLvBrowser", "browser"},
    };
    // Goes by the factory's names, so a class added there fails below until its kind is entered in
    // the table.
    for (const QByteArray& name : MapObjectClassNames()) {
        std::unique_ptr<ArchiveObject> made = CreateMapObject(name);
        auto* object = dynamic_cast<CLvObject*>(made.get());
        ASSERT_NE(object, nullptr) << name.constData();
        const auto kind = kinds.find(name);
        ASSERT_NE(kind, kinds.end()) << name.constData();
        EXPECT_EQ(object->kindText, kind->second) << name.constData();
    }
}
