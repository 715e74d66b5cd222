// halvanex against the demo host's map scenario with the real map server:
// the host shows a map in place of the terminal screen, a click on a button
// goes back as a map event, the host's object command changes a text, and
// closing the map brings the terminal screen back.
#include "AnsweringDialogs.h"
#include "DemoHost.h"
#include "ScreenText.h"

#include <CommOptsDlg.h>
#include <HalvaneApp.h>
#include <IniFile.h>
#include <LvButton.h>
#include <LvButtonCtrl.h>
#include <LvEditDoc.h>
#include <LvEditView.h>
#include <LvText.h>
#include <MainFrame.h>
#include <MapCanvas.h>
#include <MessageBox.h>
#include <HalvaneView.h>
#include <SessionLink.h>
#include <SessionWindow.h>
#include <TemporaryViews.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// mapserver on 127.0.0.2 and a free port, seeded with the demo maps.
class DemoMapServer
{
public:
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;

    bool Start()
    {
        const QString bin = QStringLiteral(BP_BINARY_DIR "/bin/");
        const QString seed = dir.filePath(QStringLiteral("seed"));
        const QString db = dir.filePath(QStringLiteral("items.sqlite"));
        if (QProcess::execute(bin + "mkdemomaps", {seed}) != 0 ||
            QProcess::execute(bin + "mapserver", {"--db", db, "import", seed}) != 0)
            return false;
        process.start(bin + "mapserver", {"--db", db, "--listen", "127.0.0.2:0"});
        if (!process.waitForStarted(5000))
            return false;
        while (!process.canReadLine())
            if (!process.waitForReadyRead(5000))
                return false;
        const QByteArray line = process.readLine().trimmed();
        port = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
        return port != 0;
    }
    ~DemoMapServer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

// The centre of the widget holds more than one colour: something is drawn.
bool HasDrawing(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    const QRect centre(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2);
    const QRgb first = image.pixel(centre.topLeft());
    for (int y = centre.top(); y <= centre.bottom(); ++y)
        for (int x = centre.left(); x <= centre.right(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// halvanex in a start-in folder whose profile "Demo" logs in by itself and
// whose map server is the demo one.
class HalvanexMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
        ASSERT_TRUE(mapserver.Start());
        QDir::setCurrent(startIn.path());
        IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
        CCommOptsDlg profile(ini);
        profile.NewProfile();
        profile.profileName = "Demo";
        profile.host = "127.0.0.2";
        profile.autoLogin = true;
        profile.loginName = "demo";
        profile.password = "demo";
        ASSERT_TRUE(profile.SaveProfile());
        ini.writeInt("Options Section", "Use Login Dialog", 0);
        ini.writeString("Maps", "Server", "127.0.0.2");
        ini.writeInt("Maps", "ServerOption", 0);
        ini.writeInt("Maps", "Port", mapserver.port);
        ini.writeString("Maps", "Cache Dir", startIn.filePath(QStringLiteral("cache")).toLocal8Bit());
    }
    void TearDown() override
    {
        app.reset();
        QDir::setCurrent(folder);
        MessageBox::setResponder(nullptr);
    }
    // The demo host plays the script of tools/demohost/scripts.
    void Start(const QString& script)
    {
        StartScript(ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/") + script));
    }
    void StartScript(const QByteArray& script)
    {
        host = std::make_unique<DemoHost>(script, QStringList{QStringLiteral("--user"), QStringLiteral("demo"),
                                                              QStringLiteral("--password"), QStringLiteral("demo")});
        ASSERT_TRUE(host->started());
        qputenv("BRINDLEPAX_RLOGINPORT", QByteArray::number(host->port()));
        app = std::make_unique<CHalvaneApp>(&dialogs);
        ASSERT_TRUE(app->InitInstance({QStringLiteral("-x"), QStringLiteral("Demo")}, startIn.path()));
    }

    DemoMapServer mapserver;
    QTemporaryDir startIn;
    const QString folder = QDir::currentPath();
    AnsweringDialogs dialogs;
    std::unique_ptr<DemoHost> host;
    std::unique_ptr<CHalvaneApp> app;
};

TEST_F(HalvanexMap, MapReplacesTheScreenAndTalksToTheHost)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("map-menu.txt")));
    CSessionWindow& window = *app->mainWindow();
    CTemporaryViews& views = window.temporaryViews();

    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    CLvEditView* map = views.GetMapView();
    EXPECT_EQ(window.frame().centralWidget(), map);
    EXPECT_FALSE(window.view().isVisible());
    auto* button = dynamic_cast<CLvButton*>(views.GetMapDoc()->FindObject(42));
    auto* heading = dynamic_cast<CLvText*>(views.GetMapDoc()->FindObject(43));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(button->Control(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->Control()->isVisible(); }, 5000));
    EXPECT_EQ(button->caption, "Ward list");
    EXPECT_TRUE(HasDrawing(button->Control()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("\rclinical/menu\r"); }, 5000));

    // With a second session frame open the close is refused and the map
    // tells the host; the map stays.
    {
        IniFile otherProfile(startIn.filePath(QStringLiteral("other.ini")));
        CMainFrame second(otherProfile, 0, false);
        EXPECT_FALSE(window.frame().close());
        EXPECT_EQ(views.GetMapView(), map);
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("5453569659"); }, 5000));
    }

    const QImage before = map->canvas()->grab().toImage();
    QTest::mouseClick(button->Control(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heading->text == "Ward list requested"; }, 10000));
    EXPECT_NE(map->canvas()->grab().toImage(), before);

    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() == nullptr; }, 10000));
    EXPECT_TRUE(qobject_cast<QScrollArea*>(window.frame().centralWidget()));
    EXPECT_TRUE(window.view().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenText(window.document()).contains("Back from the map."); },
                                10000));
    // Exactly the refused close's escape and the click's text went to the
    // host after the acknowledgement.
    const QByteArray sent = host->recorded();
    const qsizetype ack = sent.indexOf("\rclinical/menu\r");
    ASSERT_GE(ack, 0);
    EXPECT_EQ(sent.mid(ack + 15), QByteArray("54535696590004200001"));
}

TEST_F(HalvanexMap, TheDemoSessionLeadsToTheMapAndBack)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringLiteral("demo-menu.txt")));
    CSessionWindow& window = *app->mainWindow();
    const auto screenShows = [&](const char* text) {
        return QTest::qWaitFor([&] { return ScreenText(window.document()).contains(text); }, 15000);
    };
    ASSERT_TRUE(screenShows("WARD SYSTEM"));
    const struct
    {
        Qt::Key key;
        const char* next;
    } steps[] = {{Qt::Key_1, "PATIENT CENSUS"}, {Qt::Key_2, "MEDICATION ROUNDS"}, {Qt::Key_3, "clinical menu map"}};
    for (const auto& step : steps) {
        QTest::keyClick(&window.view(), step.key);
        ASSERT_TRUE(screenShows(step.next)) << step.next;
    }
    QTest::keyClick(&window.view(), Qt::Key_4);
    CTemporaryViews& views = window.temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    auto* button = dynamic_cast<CLvButton*>(views.GetMapDoc()->FindObject(42));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->Control() && button->Control()->isVisible(); }, 5000));
    QTest::mouseClick(button->Control(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() == nullptr; }, 15000));
    EXPECT_TRUE(screenShows("End of the demo."));
}

TEST_F(HalvanexMap, HostOpensASecondaryWindowThatShowsAMap)
{
    const QByteArray window = "007" + QByteArray("Ward map").leftJustified(40, ' ') + "clinical/menu";
    ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*READY\"\n"
                                        "send \"\\xeb\\xdb" + window + "\\xdb\\xeb\"\n"
                                        "expect \"\\rclinical/menu\\r\"\n"
                                        "expect \"END\"\n"));
    const qintptr key = qintptr(app->mainWindow()) + 7;
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->GetSessionWindow(key); }, 20000));
    CSessionWindow& second = *app->GetSessionWindow(key);
    CTemporaryViews& views = second.temporaryViews();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapView() != nullptr; }, 20000));
    EXPECT_EQ(second.frame().centralWidget(), views.GetMapView());
    EXPECT_EQ(second.frame().windowTitle(), QStringLiteral("Ward map"));
    EXPECT_EQ(second.frame().parentWidget(), &app->mainWindow()->frame());
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.GetMapDoc()->FindObject(42) != nullptr; }, 10000));
    EXPECT_EQ(app->mainWindow()->temporaryViews().GetMapView(), nullptr);

    EXPECT_EQ(app->CloseSessionWindow(key), 1);
    EXPECT_EQ(app->GetWindowCount(), 1);
    EXPECT_TRUE(app->mainWindow()->link().connection());
}

} // namespace
