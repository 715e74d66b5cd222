#pragma once

// halvanex with the demo host and the real map server on loopback.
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
#include <SessionWindow.h>
#include <TemporaryViews.h>

#include <QDir>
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

    DemoMapServer mapserver;
    QTemporaryDir startIn;
    const QString folder = QDir::currentPath();
    AnsweringDialogs dialogs;
    std::unique_ptr<DemoHost> host;
    std::unique_ptr<CHalvaneApp> app;
};
