#pragma once

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include "EditDocument.h"
#include "IniFile.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapServerProtocol.h"
#include "UploadFixture.h"

// mapserver seeded with a two-object map, reached through a recording relay.
class Lvedit : public UploadFixture
{
protected:
    RunningMapServer mapserver;
    RecordingRelay relay;
    QTemporaryDir workDir;
    quint16 relayPort = 0;

    // The two-object map stored as each of the paths.
    void StartServer(const QString& mapPath, const QStringList& more = {})
    {
        EditDocument doc;
        auto frame = std::make_unique<CLvRect>();
        frame->rect = {10, 10, 300, 200};
        doc.AddObject(std::move(frame), nullptr);
        auto title = std::make_unique<CLvText>();
        title->rect = {40, 30, 200, 60};
        doc.AddObject(std::move(title), nullptr);
        doc.Header().view.description = "Menu";
        // laid out on this screen, so that opening it scales nothing
        const QSize screen = QGuiApplication::primaryScreen()->size();
        doc.Header().view.designWidth = screen.width();
        doc.Header().view.designHeight = screen.height();
        doc.Header().appcode = "CLIN";
        StartServerWith(doc.Serialize(), QStringList{mapPath} + more);
    }
    // The archive stored as each of the paths.
    void StartServerWith(const QByteArray& archive, const QStringList& paths)
    {
        for (const QString& path : paths)
            mapserver.Seed(QStringLiteral("maps/") + path, archive);
        const QByteArray imported = mapserver.Import();
        ASSERT_TRUE(imported.startsWith("imported ")) << imported.constData();
        ASSERT_TRUE(mapserver.Start());
        relayPort = relay.Start(mapserver.port);
        IniFile ini(workDir.filePath(QStringLiteral("halvane.ini")));
        ini.writeString("Maps", "EditorServer", "127.0.0.2");
        ini.writeString("Maps", "EditorPort", QByteArray::number(relayPort));
    }
    int RunLvedit(const QStringList& args, QByteArray* errors)
    {
        QProcess p;
        p.setWorkingDirectory(workDir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BP_BINARY_DIR "/bin/lvedit"), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        *errors = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // The item as the server holds it. An upload's data has no reply, so
    // the server may still be storing it: a missing item is asked again
    // for up to two seconds.
    QByteArray FetchFromServer(const QByteArray& name)
    {
        EditorServerLink fresh("127.0.0.2", mapserver.port, "XYZ", 2000);
        QByteArray data;
        for (int waited = 0; waited < 2000; waited += 50) {
            if (fresh.FetchItem(name, MapServerProtocol::Map, &data))
                return data;
            QThread::msleep(50);
        }
        return {};
    }
};

