#pragma once

#include "AnsweringDialogs.h"
#include "DemoHost.h"
#include "ScreenText.h"

#include <CommOptsDlg.h>
#include <HalvaneApp.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <SessionWindow.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// halvanex's own session (the application object as main() starts it)
// against the demo host, which plays one transfer line of a script.
class HalvanexTransfer
{
public:
    HalvanexTransfer()
    {
        QDir::setCurrent(startIn.path());
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return int(MessageBox::IdOk);
        });
        IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
        CCommOptsDlg profile(ini);
        profile.NewProfile();
        profile.profileName = "Demo";
        profile.host = "127.0.0.2";
        profile.autoLogin = true;
        profile.loginName = "demo";
        profile.password = "demo";
        profile.SaveProfile();
        ini.writeInt("Options Section", "Use Login Dialog", 0);
    }
    ~HalvanexTransfer()
    {
        if (app)
            app->ExitInstance(0);
        app.reset();
        MessageBox::setResponder(nullptr);
        qunsetenv("BRINDLEPAX_RLOGINPORT");
        qunsetenv("BRINDLEPAX_TRANSFERFIXEDPORT");
    }

    // Runs the transfer line; true when the host went on with its script
    // afterwards and the client showed it (the transfer had ended and the
    // session processed the host text after it).
    bool Run(const QByteArray& transferLine, int timeoutMs = 60000)
    {
        const QString fixedPortFile = hostFiles.filePath(QStringLiteral("fixed-port"));
        const QByteArray script = "send \"\\xdd\\e*READY\"\n" + transferLine
            + "\nsend \"\\e*TRANSFER OVER\"\npause 300\ndrop\n";
        host = std::make_unique<DemoHost>(
            script, QStringList{QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--password"),
                                QStringLiteral("demo"), QStringLiteral("--fixed-port"), QStringLiteral("0"),
                                QStringLiteral("--fixed-port-file"), fixedPortFile, QStringLiteral("--timeout"),
                                QStringLiteral("20")});
        if (!host->started())
            return false;
        QFile fixedPort(fixedPortFile);
        if (fixedPort.open(QIODevice::ReadOnly))
            qputenv("BRINDLEPAX_TRANSFERFIXEDPORT", fixedPort.readAll().trimmed());
        qputenv("BRINDLEPAX_RLOGINPORT", QByteArray::number(host->port()));
        app = std::make_unique<CHalvaneApp>(&dialogs);
        if (!app->InitInstance({QStringLiteral("-x"), QStringLiteral("Demo")}, startIn.path()))
            return false;
        return QTest::qWaitFor(
            [&] {
                return ScreenText(app->mainWindow()->document()).contains("TRANSFER OVER")
                    || boxes.contains(QStringLiteral("The connection has dropped."));
            },
            timeoutMs)
            && ScreenText(app->mainWindow()->document()).contains("TRANSFER OVER");
    }

    QString HostPath(const QString& name) const { return hostFiles.filePath(name); }
    QString PcPath(const QString& name) const { return startIn.filePath(name); }

    // The names in the PC's folder other than the profile.
    QStringList PcFolderNames() const
    {
        QStringList names = QDir(startIn.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("halvane.ini"));
        return names;
    }

    QTemporaryDir startIn;
    QTemporaryDir hostFiles;
    AnsweringDialogs dialogs;
    QStringList boxes;
    std::unique_ptr<DemoHost> host;
    std::unique_ptr<CHalvaneApp> app;
};

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Bytes that do not compress: the compressed data is longer than the file.
inline QByteArray NoiseBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = char(random.bounded(256));
    return out;
}

// The gzip program's result: exit code and output.
inline std::pair<int, QByteArray> RunGzip(const QStringList& arguments)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), arguments);
    if (!gzip.waitForFinished(30000))
        return {-1, {}};
    return {gzip.exitCode(), gzip.readAllStandardOutput()};
}
