// halvanex against the demo host and the real map server with a map of
// windowed objects: what the user chooses is what the host receives, every
// object paints once, in the view's font, on its own tab page, over the
// map's background.
#include "HalvanexMapFixture.h"

#include <FontFaces.h>
#include <LvCombo.h>
#include <LvObList.h>
#include <LvRadioButton.h>
#include <LvTab.h>
#include <MapArchive.h>
#include <MapComboBox.h>

#include <QAbstractItemView>
#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cstring>

namespace {

constexpr ColorRef kBackground = MakeColorRef(200, 230, 255);

LogFont ViewFont()
{
    LogFont f;
    f.height = -26;
    f.weight = 700;
    std::strncpy(f.faceName, "Liberation Serif", sizeof f.faceName - 1);
    return f;
}

template <typename T>
T& Add(CLvObList& list, int id, MapRect rect)
{
    auto o = std::make_unique<T>();
    o->ID = id;
    o->rect = rect;
    T& ref = *o;
    list.AddTail(std::move(o));
    return ref;
}

CLvRadioButton& AddCheck(CLvObList& list, int id, MapRect rect, const QByteArray& caption, int radio)
{
    CLvRadioButton& box = Add<CLvRadioButton>(list, id, rect);
    box.caption = caption;
    box.radio = radio;
    return box;
}

// The map "clinical/objects": a button (42), a check box (62), a radio
// button (64), a tab control (60) with a check box on each of its two
// pages (65 on "Vitals", 66 on "Notes") and a ward combo box (70), laid out
// on this screen so that nothing is scaled.
QByteArray ObjectsMap()
{
    CLvObList list;
    Add<CLvButton>(list, 42, {10, 10, 210, 50}).caption = "WWW";
    AddCheck(list, 62, {10, 60, 300, 85}, "Seen", 0);
    AddCheck(list, 64, {10, 90, 300, 115}, "Left", 1).group = 1;
    Add<CLvTab>(list, 60, {10, 120, 300, 185}).pages = {"Vitals", "Notes"};
    AddCheck(list, 65, {20, 152, 150, 176}, "Pulse", 0).SetTabPosition(60, 0);
    AddCheck(list, 66, {160, 152, 290, 176}, "Diet", 0).SetTabPosition(60, 1);
    Add<CLvCombo>(list, 70, {10, 195, 210, 220}).items = {"Ward 4A", "Ward 4B", "ICU"};
    MapHeader header;
    header.mapRect = {0, 0, 0, 0};
    header.mapFont = ViewFont();
    header.view.backgroundColor = kBackground;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    header.view.designWidth = screen.width();
    header.view.designHeight = screen.height();
    header.appcode = "CLIN";
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteMapArchive(bytes, list, header));
    return bytes.data();
}

class HalvanexMapObjects : public HalvanexMap
{
protected:
    void SeedMore() override { mapserver.Seed(QStringLiteral("maps/clinical/objects"), ObjectsMap()); }

    // The host shows the map, then plays the further script lines.
    void ShowMap(const QByteArray& more = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*\"\n"
                                            "send \"\\xeb\\xdcclinical/objects\\xdc\\xeb\"\n"
                                            "expect \"\\rclinical/objects\\r\"\n" +
                                            more + "pause 600000\n"));
        CTemporaryViews& views = app->mainWindow()->temporaryViews();
        ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
        map = views.GetMapView();
        doc = views.GetMapDoc();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Window(70) && Window(70)->isVisible(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains(kAck); }, 10000));
    }
    QWidget* Window(int id) const
    {
        CLvObject* o = doc ? doc->FindObject(id) : nullptr;
        return o ? o->window.data() : nullptr;
    }
    // What the host received after the map's acknowledgement.
    QByteArray SentAfterAck() const
    {
        const QByteArray all = host->recorded();
        const qsizetype at = all.indexOf(kAck);
        return at < 0 ? QByteArray() : all.mid(at + kAck.size());
    }
    bool HostGets(const QByteArray& bytes)
    {
        return QTest::qWaitFor([&] { return SentAfterAck() == bytes; }, 5000);
    }

    const QByteArray kAck = "\rclinical/objects\r";
    CLvEditView* map = nullptr;
    CLvEditDoc* doc = nullptr;
};

TEST_F(HalvanexMapObjects, TheHostReceivesWhatTheUserChose)
{
    // The host asks for the button's value (empty) and whether the check
    // box shows, before the user does anything.
    ASSERT_NO_FATAL_FAILURE(ShowMap("send \"\\xeb\\xe000151000420\\xe0\\xeb\"\n"
                                    "send \"\\xeb\\xe000151000622\\xe0\\xeb\"\n"));
    QByteArray expected = "\r1\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();

    // The combo's list, chosen with the mouse: the chosen item is reported.
    auto* combo = qobject_cast<MapComboBox*>(Window(70));
    ASSERT_NE(combo, nullptr);
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    QTest::qWait(QApplication::doubleClickInterval() + 100); // the list ignores a release right after opening
    const QPoint ward4b = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseMove(list->viewport(), ward4b);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ward4b);
    expected += "0007000003Ward 4B\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();

    // ... and with the keyboard.
    combo->setFocus(Qt::TabFocusReason);
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    expected += "0007000003ICU\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
    EXPECT_EQ(combo->currentText(), QStringLiteral("ICU"));

    // A click far right of the check box's caption, inside its rectangle.
    QWidget* seen = Window(62);
    ASSERT_NE(seen, nullptr);
    QTest::mouseClick(seen, Qt::LeftButton, {}, QPoint(seen->width() - 4, seen->height() / 2));
    expected += "0006200100";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
    QWidget* left = Window(64);
    QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(left->width() - 4, left->height() / 2));
    expected += "0006400100";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();

    // The user's page change: the page index goes to the host.
    auto* tab = dynamic_cast<CLvTab*>(doc->FindObject(60));
    ASSERT_TRUE(tab && tab->TabBar());
    QTest::mouseClick(tab->TabBar(), Qt::LeftButton, {}, tab->TabBar()->tabRect(1).center());
    expected += "000600000300001\r";
    ASSERT_TRUE(HostGets(expected)) << SentAfterAck().constData();
}

TEST_F(HalvanexMapObjects, ObjectsShowOnceInTheViewFontOnTheirPage)
{
    ASSERT_NO_FATAL_FAILURE(ShowMap());
    QWidget* pulse = Window(65);
    QWidget* diet = Window(66);
    ASSERT_TRUE(pulse && diet);
    // The first page is the current one from the start.
    EXPECT_TRUE(pulse->isVisible());
    EXPECT_FALSE(diet->isVisible());
    EXPECT_TRUE(doc->FindObject(65)->GetPageVisible());
    EXPECT_FALSE(doc->FindObject(66)->GetPageVisible());

    // Outside the objects' rectangles the canvas shows the background only:
    // no copy of a window anywhere else.
    QWidget* canvas = map->canvas();
    QTest::qWait(200);
    const QImage shown = canvas->grab().toImage();
    QRegion objects;
    for (const auto& o : doc->GetObjects())
        objects += o->rect.ToQRect().normalized().adjusted(-1, -1, 1, 1);
    const QRgb background = ToQColor(kBackground).rgb();
    int stray = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!objects.contains(QPoint(x, y)) && shown.pixel(x, y) != background)
                ++stray;
    EXPECT_EQ(stray, 0);

    // Around the map, the view shows the map's background too.
    ASSERT_LT(canvas->width(), map->width());
    ASSERT_LT(canvas->height(), map->height());
    const QImage view = map->grab().toImage();
    EXPECT_EQ(view.pixel(2, view.height() - 3), background);
    EXPECT_EQ(view.pixel(view.width() - 3, view.height() - 3), background);

    // The button's caption is written in the view's font: its ink is as
    // wide as the view font makes the caption.
    const QFont viewFont = FontFromLogFont(ViewFont());
    QWidget* button = Window(42);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->font().pixelSize(), viewFont.pixelSize());
    const QImage face = button->grab().toImage();
    int first = face.width();
    int last = -1;
    for (int y = 4; y < face.height() - 4; ++y)
        for (int x = 4; x < face.width() - 4; ++x)
            if (qGray(face.pixel(x, y)) < 80) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    const int inkWidth = last - first + 1;
    EXPECT_GE(inkWidth, QFontMetrics(viewFont).horizontalAdvance(QStringLiteral("WWW")) * 3 / 4) << inkWidth;

    // Choosing the other page shows its objects and hides the first page's.
    auto* tab = dynamic_cast<CLvTab*>(doc->FindObject(60));
    ASSERT_TRUE(tab && tab->TabBar());
    QTest::mouseClick(tab->TabBar(), Qt::LeftButton, {}, tab->TabBar()->tabRect(1).center());
    EXPECT_FALSE(pulse->isVisible());
    EXPECT_TRUE(diet->isVisible());
}

} // namespace
