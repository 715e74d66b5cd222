#pragma once

#include "AnsweringDialogs.h"
#include "DemoHost.h"
#include "ScreenText.h"

#include <CommOptsDlg.h>
#include <HalvaneApp.h>
#include <HalvaneView.h>
#include <IniFile.h>
#include <MainFrame.h>
#include <MessageBox.h>
#include <SessionWindow.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// halvanex's application object, started as main() starts it in a
// temporary start-in folder, against the demo host; message boxes are
// answered OK and kept.
inline const QString DemoScript = QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/demo-menu.txt");

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The profile "Demo" for the demo host on 127.0.0.2, written into iniPath.
inline bool WriteDemoProfile(const QString& iniPath, bool autoLogin, bool useLoginDialog)
{
    IniFile ini(iniPath);
    CCommOptsDlg profile(ini);
    profile.NewProfile();
    profile.profileName = "Demo";
    profile.host = "127.0.0.2";
    profile.autoLogin = autoLogin;
    if (autoLogin) {
        profile.loginName = "demo";
        profile.password = "demo";
    }
    return profile.SaveProfile() && ini.writeInt("Options Section", "Use Login Dialog", useLoginDialog ? 1 : 0);
}

class HalvanexSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test PC has no office suite unless the test program names one.
        if (qEnvironmentVariableIsEmpty("BRINDLEPAX_OFFICEPROGRAM"))
            qputenv("BRINDLEPAX_OFFICEPROGRAM", "/nonexistent/soffice");
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return int(MessageBox::IdOk);
        });
    }
    void TearDown() override
    {
        if (app)
            app->ExitInstance(0);
        app.reset();
        MessageBox::setResponder(nullptr);
        qunsetenv("BRINDLEPAX_RLOGINPORT");
    }

    // The profile "Demo" in the start-in folder's halvane.ini.
    void WriteProfile(bool autoLogin, bool useLoginDialog)
    {
        ASSERT_TRUE(WriteDemoProfile(startIn.filePath(QStringLiteral("halvane.ini")), autoLogin, useLoginDialog));
    }

    bool Start(const DemoHost& host, const QStringList& arguments = {QStringLiteral("-x"), QStringLiteral("Demo")})
    {
        qputenv("BRINDLEPAX_RLOGINPORT", QByteArray::number(host.port()));
        app = std::make_unique<CHalvaneApp>(&dialogs);
        return app->InitInstance(arguments, startIn.path());
    }

    CHalvaneDoc& doc() { return app->mainWindow()->document(); }
    CHalvaneView& view() { return app->mainWindow()->view(); }
    CMainFrame& frame() { return app->mainWindow()->frame(); }
    IniFile StartInIni() { return IniFile(startIn.filePath(QStringLiteral("halvane.ini"))); }

    // Logs in as "demo" against a demo host that first shows READY, then
    // plays the script; more: further demo-host options.
    void Open(const QByteArray& script, const QStringList& more = {})
    {
        WriteProfile(true, false);
        host = std::make_unique<DemoHost>("send \"\\xdd\\e*READY\"\n" + script, DemoLogin(more));
        ASSERT_TRUE(host->started());
        ASSERT_TRUE(Start(*host));
        ASSERT_TRUE(WaitForScreen("READY")) << Screen().constData();
    }

    // The demo host's login options for the profile's "demo" / "demo".
    static QStringList DemoLogin(const QStringList& more = {})
    {
        return QStringList{QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--password"),
                           QStringLiteral("demo")}
            + more;
    }

    QByteArray Screen() { return ScreenText(doc()); }

    bool WaitForScreen(const QByteArray& text, int timeoutMs = 15000)
    {
        return QTest::qWaitFor([&] { return Screen().contains(text); }, timeoutMs);
    }

    QTemporaryDir startIn;
    AnsweringDialogs dialogs;
    QStringList boxes;
    std::unique_ptr<CHalvaneApp> app;
    std::unique_ptr<DemoHost> host;
};

// halvanex in its start-in folder as the current folder, where the host's
// files land; the test's own folder comes back afterwards.
class HalvanexInStartFolder : public HalvanexSession
{
protected:
    void SetUp() override
    {
        HalvanexSession::SetUp();
        m_folder = QDir::currentPath();
        QDir::setCurrent(startIn.path());
    }
    void TearDown() override
    {
        HalvanexSession::TearDown();
        QDir::setCurrent(m_folder);
    }

private:
    QString m_folder;
};
