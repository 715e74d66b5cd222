#pragma once

// halvanex with the demo host and the real map server on loopback.
#include "AnsweringDialogs.h"
#include "DemoHost.h"
#include "MapServerPeers.h"
#include "ScreenText.h"

#include <CommOptsDlg.h>
#include <HalvaneApp.h>
#include <IniFile.h>
#include <LvButton.h>
#include <LvButtonCtrl.h>
#include <LvEditDoc.h>
#include <LvEditView.h>
#include <LvObList.h>
#include <LvText.h>
#include <MainFrame.h>
#include <MapArchive.h>
#include <MapCanvas.h>
#include <MessageBox.h>
#include <HalvaneView.h>
#include <SessionWindow.h>
#include <TemporaryViews.h>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The centre of the widget holds more than one colour: something is drawn.
inline bool HasDrawing(QWidget* widget)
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

// The archive of a map of application "CLIN" designed on this screen, so
// that nothing of it is scaled.
inline QByteArray UnscaledMap(const CLvObList& objects, MapHeader header = {})
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    header.view.designWidth = screen.width();
    header.view.designHeight = screen.height();
    header.appcode = "CLIN";
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteMapArchive(bytes, objects, header));
    return bytes.data();
}

// halvanex in a start-in folder whose profile "Demo" logs in by itself and
// whose map server holds the demo maps. Every message box is answered OK
// and kept in messages.
class HalvanexMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::setResponder([this](const MessageBox::Request& r) {
            messages.append(r.text);
            return int(MessageBox::IdOk);
        });
        const QString seed = mapserver.dir.filePath(QStringLiteral("seed"));
        ASSERT_EQ(QProcess::execute(QStringLiteral(BP_BINARY_DIR "/bin/mkdemomaps"), {seed}), 0);
        SeedMore();
        ASSERT_TRUE(mapserver.Import().startsWith("imported "));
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
        ini.writeInt("Maps", "Port", mapserver.port);
        ini.writeString("Maps", "Cache Dir", startIn.filePath(QStringLiteral("cache")).toLocal8Bit());
    }
    void TearDown() override
    {
        app.reset();
        QDir::setCurrent(folder);
        MessageBox::setResponder(nullptr);
    }
    // Further seed files beside the demo maps (mapserver.Seed).
    virtual void SeedMore() {}
    // The demo host plays the script of tools/demohost/scripts.
    void Start(const QString& script)
    {
        StartScript(ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/") + script));
    }
    // The demo host plays the script text.
    void StartScript(const QByteArray& script)
    {
        host = std::make_unique<DemoHost>(
            script,
            QStringList{QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--password"),
                        QStringLiteral("demo")});
        ASSERT_TRUE(host->started());
        qputenv("BRINDLEPAX_RLOGINPORT", QByteArray::number(host->port()));
        app = std::make_unique<CHalvaneApp>(&dialogs);
        ASSERT_TRUE(app->InitInstance({QStringLiteral("-x"), QStringLiteral("Demo")}, startIn.path()));
    }

    RunningMapServer mapserver;
    QTemporaryDir startIn;
    const QString folder = QDir::currentPath();
    AnsweringDialogs dialogs;
    std::unique_ptr<DemoHost> host;
    std::unique_ptr<CHalvaneApp> app;
    QStringList messages;
};
