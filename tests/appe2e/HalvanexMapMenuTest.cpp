// The Tools menu's "On Screen Keyboard" item (2149) in halvanex against the
// demo host and the real map server: it is a command for the shown map,
// which hears it as a click on its object 2149.
#include "HalvanexMapFixture.h"

#include <FrameIds.h>
#include <LvObList.h>
#include <MapArchive.h>

#include <QAction>
#include <QBuffer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace {

// A map of buttons with these ids, designed for this screen.
QByteArray ButtonsMap(std::initializer_list<int> ids)
{
    CLvObList list;
    int top = 10;
    for (const int id : ids) {
        auto button = std::make_unique<CLvButton>();
        button->ID = id;
        button->rect = {10, top, 210, top + 40};
        button->caption = "Button " + QByteArray::number(id);
        list.AddTail(std::move(button));
        top += 50;
    }
    MapHeader header;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    header.view.designWidth = screen.width();
    header.view.designHeight = screen.height();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteMapArchive(bytes, list, header));
    return bytes.data();
}

class HalvanexMapMenu : public HalvanexMap
{
protected:
    void SeedMore() override
    {
        mapserver.Seed(QStringLiteral("maps/clinical/keys"), ButtonsMap({2149, 10}));
        mapserver.Seed(QStringLiteral("maps/clinical/plain"), ButtonsMap({10}));
    }

    QAction* Item()
    {
        CMainFrame& frame = app->mainWindow()->frame();
        for (QAction* menu : frame.menuBar()->actions())
            if (menu->menu())
                emit menu->menu()->aboutToShow();
        return frame.FindCommand(FrameId::ScreenKeyboardItem);
    }
    void Press(Qt::Key key)
    {
        CMainFrame& frame = app->mainWindow()->frame();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &frame, key);
    }
    // The map of that name shows (its acknowledgement went to the host and
    // its button 10 has its window on screen).
    bool MapShown(const QByteArray& name)
    {
        return QTest::qWaitFor(
            [&] {
                CLvEditDoc* doc = app->mainWindow()->temporaryViews().GetMapDoc();
                CLvObject* next = doc ? doc->FindObject(10) : nullptr;
                return next && host->recorded().contains("\rclinical/" + name + "\r") && next->window
                    && next->window->isVisible();
            },
            20000);
    }
    // What the host heard since the mark (it hears while its script waits
    // for a text).
    QByteArray Heard(qsizetype mark) const { return host->recorded().mid(mark); }
};

} // namespace

TEST_F(HalvanexMapMenu, TheItemClicksTheShownMapsObject2149)
{
    ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*READY\"\n"
                                        "expect \"m\"\n"
                                        "send \"\\xeb\\xdcclinical/keys\\xdc\\xeb\"\n"
                                        "expect \"0001000001\"\n"
                                        "send \"\\xeb\\xdcclinical/plain\\xdc\\xeb\"\n"
                                        "expect \"\\rclinical/plain\\r\"\n"
                                        "expect \"0001000001\"\n"
                                        "pause 600000\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenText(app->mainWindow()->document()).contains("READY"); },
                                15000));
    // The terminal screen: the item is there, greyed, and does nothing.
    QAction* item = Item();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("&On Screen Keyboard"));
    EXPECT_FALSE(item->isEnabled());
    qsizetype mark = host->recorded().size();
    item->setEnabled(true);
    item->trigger();
    QTest::qWait(200);
    EXPECT_EQ(Heard(mark), QByteArray());

    ASSERT_NO_FATAL_FAILURE(Press(Qt::Key_M));
    ASSERT_TRUE(MapShown("keys"));
    struct Case
    {
        const char* map;
        QByteArray heard; // after the item was chosen
    };
    for (const Case& c : {Case{"keys", "0214900001"}, Case{"plain", ""}}) {
        SCOPED_TRACE(c.map);
        ASSERT_TRUE(MapShown(c.map));
        mark = host->recorded().size();
        ASSERT_TRUE(Item()->isEnabled());
        Item()->trigger();
        if (c.heard.isEmpty()) {
            QTest::qWait(300);
            EXPECT_FALSE(Heard(mark).contains("02149")) << Heard(mark).constData();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return Heard(mark).contains(c.heard); }, 5000))
                << Heard(mark).constData();
        }
        // The map's button 10 is the user's way on (to the next map).
        CLvEditDoc* doc = app->mainWindow()->temporaryViews().GetMapDoc();
        QTest::mouseClick(doc->FindObject(10)->window, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Heard(mark).contains("0001000001"); }, 5000))
            << Heard(mark).constData();
    }
}
