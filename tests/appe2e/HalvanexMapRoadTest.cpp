// The map road as a user meets it on a default install: halvanex against
// the demo host and the real map server, with the settings a site writes
// (the map server's address and port) and every other setting at its
// default.
#include "HalvanexMapFixture.h"

#include "FakeProgramOnPath.h"
#include "ModalAnswer.h"

#include <FrameIds.h>
#include <OptionsSheet.h>

#include <LvEditView.h>
#include <LvText.h>
#include <MapArchive.h>
#include <MapCanvas.h>

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include <QApplication>

namespace {

// The fixture writes what a site writes; "Use login server" keeps its
// default.
class HalvanexMapRoad : public HalvanexMap
{
protected:
    CSessionWindow& window() { return *app->mainWindow(); }
    CTemporaryViews& views() { return window().temporaryViews(); }
    bool WaitForMap(int timeoutMs = 20000)
    {
        return QTest::qWaitFor([&] { return views().GetMapView() != nullptr; }, timeoutMs);
    }
    bool WaitForTerminal(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return views().GetMapView() == nullptr && window().view().isVisible(); },
                               timeoutMs);
    }
    bool WaitForScreenText(const char* text, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return ScreenText(window().document()).contains(text); }, timeoutMs);
    }
    bool WaitForSent(const QByteArray& bytes, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return host->recorded().contains(bytes); }, timeoutMs);
    }
};

// The map comes from the map server on the login host: no server name is
// needed.
TEST_F(HalvanexMapRoad, TheDefaultServerOptionFetchesMapsFromTheLoginHost)
{
    IniFile(startIn.filePath(QStringLiteral("halvane.ini"))).deleteKey("Maps", "Server");
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("map-menu.txt")));
    ASSERT_TRUE(WaitForMap()) << messages.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(views().GetMapDoc()->FindObject(42), nullptr);
    EXPECT_FALSE(messages.contains(QStringLiteral("Error connecting to map server.")));
}

// The host closes the map with an empty name: the client answers CR CR,
// and the next key the user types goes to the host without a click.
TEST_F(HalvanexMapRoad, ClosingTheMapAnswersAndGivesTheKeyboardBackToTheTerminal)
{
    ASSERT_NO_FATAL_FAILURE(StartScript(R"(send "\xdd\e*"
send "\xeb\xdcclinical/menu\xdc\xeb"
expect "\rclinical/menu\r"
send "\xeb\xdc\xdc\xeb"
expect "\r\r"
send "\e=(*Map closed."
expect "x"
send "\e=)*Key arrived."
pause 600000
)"));
    ASSERT_TRUE(WaitForMap());
    ASSERT_TRUE(WaitForTerminal());
    ASSERT_TRUE(WaitForScreenText("Map closed.")) << host->recorded().toStdString();
    QWidget* focused = window().frame().focusWidget();
    EXPECT_EQ(focused, &window().view());
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_X);
    EXPECT_TRUE(WaitForScreenText("Key arrived.")) << host->recorded().toStdString();
}

// A close followed by an open in one piece of host output ends with the
// new map on screen, as does 0xA5 over a shown map.
TEST_F(HalvanexMapRoad, ACloseAndAnOpenInOneBurstKeepTheNewMap)
{
    const struct
    {
        const char* what;
        const char* reopen;
    } cases[] = {
        {"0xA5 over the shown map", R"(\xeb\xa5clinical/menu\xa5\xeb)"},
        {"close, then open", R"(\xeb\xdc\xdc\xeb\xeb\xdcclinical/menu\xdc\xeb)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartScript(QByteArray(R"(send "\xdd\e*"
send "\xeb\xdcclinical/menu\xdc\xeb"
expect "\rclinical/menu\r"
send ")") + c.reopen + R"("
expect "\rclinical/menu\r"
send "\xeb\xe00000100043Reopened\xe0\xeb"
pause 600000
)"));
        ASSERT_TRUE(WaitForMap());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                auto* heading = views().GetMapDoc() ? dynamic_cast<CLvText*>(views().GetMapDoc()->FindObject(43))
                                                    : nullptr;
                return heading && heading->text == "Reopened";
            },
            15000));
        QTest::qWait(300);
        ASSERT_NE(views().GetMapView(), nullptr);
        EXPECT_EQ(window().frame().centralWidget(), views().GetMapView());
        EXPECT_FALSE(window().view().isVisible());
        app.reset();
    }
}

// The map goes when the session fails: a dropped line, or a program
// failure the host writes while the map is up.
TEST_F(HalvanexMapRoad, AFailedSessionTakesTheMapDown)
{
    const struct
    {
        const char* what;
        const char* failure;
    } cases[] = {
        {"dropped connection", "pause 300\ndrop\n"},
        {"COBOL error", "send \"\\e=(*COBOL error 42 in WARDLIST\"\npause 600000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(StartScript(QByteArray(R"(send "\xdd\e*"
send "\xeb\xdcclinical/menu\xdc\xeb"
expect "\rclinical/menu\r"
)") + c.failure));
        ASSERT_TRUE(WaitForMap());
        EXPECT_TRUE(WaitForTerminal(15000));
        app.reset();
    }
    EXPECT_TRUE(messages.contains(QStringLiteral("The connection has dropped.")))
        << messages.join(QLatin1Char('|')).toStdString();
}

// The menu map is designed for 800 x 600: shown at another resolution its
// objects are scaled to it.
TEST_F(HalvanexMapRoad, AMapIsScaledToTheDisplayResolution)
{
    const struct
    {
        const char* resolution;
        QRect button;
    } cases[] = {
        {"800x600", QRect(30, 100, 200, 40)},
        // An edge's last pixel is scaled: (230 - 1) * 2 + 1, (140 - 1) * 2 + 1.
        {"1600x1200", QRect(QPoint(60, 200), QPoint(458, 278))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resolution);
        IniFile(startIn.filePath(QStringLiteral("halvane.ini")))
            .writeString("Options Section", "Scale New Maps Resolution", c.resolution);
        ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("map-menu.txt")));
        ASSERT_TRUE(WaitForMap());
        auto* button = dynamic_cast<CLvButton*>(views().GetMapDoc()->FindObject(42));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(views().GetMapView()->GetDesignResolution(), QSize(800, 600));
        EXPECT_EQ(button->rect.ToQRect(), c.button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->Control() && button->Control()->isVisible(); }, 5000));
        EXPECT_EQ(button->Control()->geometry(), c.button);
        app.reset();
    }
}

// The map shown and acknowledged; the host then plays more and records
// what the client sends until the test ends.
QByteArray MenuMapThen(const QByteArray& more, const QByteArray& map = "clinical/menu")
{
    return "send \"\\xdd\\e*\"\nsend \"\\xeb\\xdc" + map + "\\xdc\\xeb\"\nexpect \"\\r" + map + "\\r\"\n" + more
        + "expect \"(the test ends first)\"\n";
}

// Ctrl+Shift+Z asks before it closes the map windows; the Delete key in a
// map does the terminal's Alt+Delete (which closes them first) while
// UseAltDEL is off.
TEST_F(HalvanexMapRoad, TheUserClosesTheMapWindowsFromTheKeyboard)
{
    const QString question = QStringLiteral("This will close all new map windows.  Are you sure?");
    const struct
    {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int useAltDel;
        int answer;
        bool asked;
        bool closed;
        bool deleteSent;
    } cases[] = {
        {"Ctrl+Shift+Z, no", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 1, MessageBox::IdNo, true, false,
         false},
        {"Ctrl+Shift+Z, yes", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 1, MessageBox::IdYes, true, true,
         false},
        {"Delete without UseAltDEL, yes", Qt::Key_Delete, Qt::NoModifier, 0, MessageBox::IdYes, true, true, true},
        {"Delete with UseAltDEL", Qt::Key_Delete, Qt::NoModifier, 1, MessageBox::IdYes, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile(startIn.filePath(QStringLiteral("halvane.ini"))).writeInt("Options Section", "UseAltDEL", c.useAltDel);
        QStringList asked;
        MessageBox::setResponder([&](const MessageBox::Request& r) {
            asked.append(r.text);
            return c.answer;
        });
        ASSERT_NO_FATAL_FAILURE(StartScript(MenuMapThen({})));
        ASSERT_TRUE(WaitForMap());
        ASSERT_TRUE(WaitForSent("\rclinical/menu\r"));
        CLvEditView* map = views().GetMapView();
        window().frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window().frame()));
        map->canvas()->setFocus();
        QTest::keyClick(map->canvas(), c.key, c.modifiers);
        EXPECT_EQ(asked.contains(question), c.asked);
        EXPECT_EQ(WaitForTerminal(c.closed ? 10000 : 300), c.closed);
        EXPECT_EQ(QTest::qWaitFor([&] { return host->recorded().endsWith('\x7f'); }, c.deleteSent ? 5000 : 300),
                  c.deleteSent)
            << host->recorded().toStdString();
        EXPECT_EQ(window().view().settings().options().useAltDel, c.useAltDel != 0);
        app.reset();
    }
}

// The idle time's sign-off command, with automatic sign-off switched off
// (one second, then off), reaches the shown map: the host hears object 1's
// sign-off event, not the terminal's sign-off keys.
TEST_F(HalvanexMapRoad, TheSignOffCommandOverAShownMapSendsItsSignOffEvent)
{
    ASSERT_NO_FATAL_FAILURE(StartScript(MenuMapThen(
        "send \"\\xf3\\xf9\\xeb\\xb9nurse\\nhostpw\\n1\\n3\\nAnn\\nLee\\n12-3456\\nN\\n\\n\\n/var/log/locks"
        "\\n0\\n\\xb9\\xeb\\xeb\\xb9\\xb9\\xeb\"\n")));
    ASSERT_TRUE(WaitForMap());
    EXPECT_TRUE(WaitForSent("0000100015")) << host->recorded().toStdString();
    QTest::qWait(300);
    EXPECT_FALSE(host->recorded().contains("SIGNOFF")) << host->recorded().toStdString();
    EXPECT_NE(views().GetMapView(), nullptr);
}

// A borderless map window (0xB3) is a pop-up that follows the pointer: when
// the pointer moves into the map's outer band, on its way out, the host
// hears event 17, without a mouse move inside the map.
TEST_F(HalvanexMapRoad, APopUpMapWindowReportsThePointerLeavingIt)
{
    ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*\"\nsend \"\\xeb\\xb3005"
                                        + QByteArray("Popup").leftJustified(40, ' ')
                                        + "clinical/menu\\xb3\\xeb\"\nexpect \"\\rclinical/menu\\r\"\n"
                                          "expect \"(the test ends first)\"\n"));
    CLvEditView* map = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            CSessionWindow* popup = app->windows().GetSessionWindow(qintptr(app->mainWindow()) + 5);
            map = popup ? popup->temporaryViews().GetMapView() : nullptr;
            return map && map->isVisible() && map->width() > 100;
        },
        20000));
    QCursor::setPos(map->mapToGlobal(map->rect().center()));
    QTest::qWait(500);
    EXPECT_FALSE(host->recorded().contains("0000000017"));
    QCursor::setPos(map->mapToGlobal(QPoint(2, 2)));
    EXPECT_TRUE(WaitForSent("0000000017", 3000)) << host->recorded().toStdString();
}

// The host's security groups (0xA7) reach the shown map.
TEST_F(HalvanexMapRoad, TheHostGivesTheShownMapItsSecurityGroups)
{
    ASSERT_NO_FATAL_FAILURE(StartScript(MenuMapThen("send \"\\xeb\\xa7NURSES\\nDOCTORS\\n\\xa7\\xeb\"\n")));
    ASSERT_TRUE(WaitForMap());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return views().GetMapDoc()->GetGroupList() == QByteArrayList({"NURSES", "DOCTORS"}); }, 10000));
}

// A map of two buttons, 12 and 13, with the header's further settings.
QByteArray TwoButtonMap(const std::function<void(MapHeader&)>& settings)
{
    CLvObList list;
    for (int id : {12, 13}) {
        auto button = std::make_unique<CLvButton>();
        button->ID = id;
        button->rect = {20, 20 + 50 * (id - 12), 180, 60 + 50 * (id - 12)};
        button->caption = "Button " + QByteArray::number(id);
        list.AddTail(std::move(button));
    }
    MapHeader header;
    header.mapRect = {0, 0, 400, 200};
    settings(header);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteMapArchive(out, list, header));
    return out.data();
}

// Maps of the road's own beside the demo maps: one whose object list is
// damaged, one that names its online help page on the help server, one
// that asks for focus events.
class HalvanexMapRoadMaps : public HalvanexMapRoad
{
protected:
    void SeedMore() override
    {
        // One object of a class nobody knows, and then the map ends.
        mapserver.Seed(QStringLiteral("maps/road/broken"), QByteArray("\x01\x00\xff\xff\x01\x00\x08\x00" "CLvBogus", 14));
        mapserver.Seed(QStringLiteral("maps/road/help"), TwoButtonMap([](MapHeader& header) {
                           header.helpserver = "ward/help.html";
                           header.helpoption = 4 | 8; // a web page on the help server
                       }));
        mapserver.Seed(QStringLiteral("maps/road/focus"),
                       TwoButtonMap([](MapHeader& header) { header.notifyfocus = 1; }));
    }
};

// The damaged map is reported, and the host hears the escape once it asks
// for the next event.
TEST_F(HalvanexMapRoadMaps, AMapThatFailsToLoadTellsTheHost)
{
    ASSERT_NO_FATAL_FAILURE(StartScript(R"(send "\xdd\e*"
send "\xeb\xdcroad/broken\xdc\xeb"
expect "\rroad/broken\r"
pause 300
send "\xeb\xb70011200000\xb7\xeb"
expect "5453569659"
send "\e=(*Escape heard."
pause 600000
)"));
    ASSERT_TRUE(WaitForMap());
    EXPECT_TRUE(WaitForScreenText("Escape heard.", 15000)) << host->recorded().toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("WARNING: this map is corrupt.  Please try again.")))
        << messages.join(QLatin1Char('|')).toStdString();
}

// The map's help page is the frame's online help: the host's code 124
// (an object command for the map itself) opens it on the site's help server.
TEST_F(HalvanexMapRoadMaps, TheMapsHelpPageIsTheOnlineHelp)
{
    FakeProgramOnPath opener;
    IniFile(startIn.filePath(QStringLiteral("halvane.ini"))).writeString("Options Section", "Help server", "help.ward");
    ASSERT_NO_FATAL_FAILURE(StartScript(MenuMapThen(R"(send "\xeb\xe00012400000\xe0\xeb"
)", "road/help")));
    ASSERT_TRUE(WaitForMap());
    EXPECT_TRUE(opener.waitFor("http://help.ward/ward/help.html", 10000)) << opener.arguments().join('|').toStdString();
}

// A map that asks for focus events reports the control the focus moves to.
TEST_F(HalvanexMapRoadMaps, AMapThatAsksForFocusEventsGetsThem)
{
    ASSERT_NO_FATAL_FAILURE(StartScript(MenuMapThen(R"(expect "0001300006"
send "\e=(*Focus heard."
)", "road/focus")));
    ASSERT_TRUE(WaitForMap());
    auto* button = dynamic_cast<CLvButton*>(views().GetMapDoc()->FindObject(13));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->Control() && button->Control()->isVisible(); }, 5000));
    window().frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window().frame()));
    button->Control()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(WaitForScreenText("Focus heard.")) << host->recorded().toStdString();
}

// With the traffic log on, every map the host opens is noted in it.
TEST_F(HalvanexMapRoad, TheTrafficLogNotesEveryMapTheHostOpens)
{
    ASSERT_NO_FATAL_FAILURE(StartScript(MenuMapThen({})));
    app->SetTrafficLogging(true);
    ASSERT_TRUE(WaitForMap());
    const QString log = startIn.filePath(QStringLiteral("log/halvanex%1.log").arg(QCoreApplication::applicationPid()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFile(log).contains("0000000220clinical/menu\n"); }, 5000))
        << ReadFile(log).toStdString();
}

// Tools > Options shows the map settings on its Maps page; OK stores them
// for every later session, a port outside the map server ports is refused.
TEST_F(HalvanexMapRoad, TheOptionsSheetStoresTheMapSettings)
{
    ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*READY\"\npause 600000\n"));
    ASSERT_TRUE(WaitForScreenText("READY", 15000));
    QAction* options = window().frame().FindCommand(FrameId::Options);
    ASSERT_NE(options, nullptr);
    const QString cache = startIn.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("/maps")));
    MessageBox::setResponder([this](const MessageBox::Request& r) {
        messages.append(r.text);
        return int(r.text == QLatin1String("Are you sure?") ? MessageBox::IdYes : MessageBox::IdOk);
    });
    bool refused = false;
    ASSERT_TRUE(AnswerModalDialog<COptionsSheet>(
        [&](COptionsSheet& sheet) {
            // The Maps page (dialog 2146): other pages reuse some of its ids.
            auto* maps = sheet.findChild<QWidget*>(QStringLiteral("2146"));
            ASSERT_TRUE(maps);
            const auto control = [&](int id) { return maps->findChild<QWidget*>(QString::number(id)); };
            auto* useLogin = qobject_cast<QCheckBox*>(control(CMapPage::IdUseLoginServer));
            auto* server = qobject_cast<QLineEdit*>(control(CMapPage::IdServer));
            auto* port = qobject_cast<QLineEdit*>(control(CMapPage::IdPort));
            ASSERT_TRUE(useLogin && server && port);
            EXPECT_TRUE(useLogin->isChecked());
            EXPECT_FALSE(server->isEnabled());
            EXPECT_EQ(port->text(), QString::number(mapserver.port));
            useLogin->setChecked(false);
            EXPECT_TRUE(server->isEnabled());
            server->setText(QStringLiteral("maps.ward"));
            qobject_cast<QPushButton*>(control(CMapPage::IdClear))->click();
            port->setText(QStringLiteral("2049"));
            sheet.accept();
            refused = sheet.isVisible();
            port->setText(QStringLiteral("2010"));
            qobject_cast<QComboBox*>(control(CMapPage::IdResolution))->setCurrentText(QStringLiteral("1024x768"));
            qobject_cast<QRadioButton*>(control(CMapPage::IdNever))->setChecked(true);
            sheet.accept();
        },
        [&] { options->trigger(); }));
    EXPECT_TRUE(refused);
    EXPECT_FALSE(QDir(cache).exists()); // "Clear", after the user's yes
    EXPECT_TRUE(messages.contains(QStringLiteral("Please enter an integer between 2000 and 2048.")));
    IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
    EXPECT_EQ(ini.readInt("Maps", "ServerOption", -1), 0);
    EXPECT_EQ(ini.readString("Maps", "Server", {}), "maps.ward");
    EXPECT_EQ(ini.readInt("Maps", "Port", -1), 2010);
    EXPECT_EQ(ini.readInt("Maps", "Check Version", -1), 2);
    EXPECT_EQ(ini.readString("Options Section", "Scale New Maps Resolution", {}), "1024x768");
}

// "New Maps Enabled" is on by default, and the workstation report says so.
TEST_F(HalvanexMapRoad, TheWorkstationReportTellsTheHostThatNewMapsAreEnabled)
{
    ASSERT_NO_FATAL_FAILURE(StartScript(R"(send "\xdd\e*"
send "\xeb\xd6\xd6\xeb"
expect "\x04"
pause 600000
)"));
    ASSERT_TRUE(WaitForSent("\x04", 15000));
    EXPECT_TRUE(host->recorded().contains("TORVNEWMAPS ENABLED\r")) << host->recorded().toStdString();
}

} // namespace
