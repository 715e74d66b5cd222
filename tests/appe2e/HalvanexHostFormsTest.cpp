// halvanex against the demo host's host-command scenario: a stored screen,
// a host-drawn form with an edit field and a combo box, a status window and
// a file check the client answers.
#include "AnsweringDialogs.h"
#include "DemoHost.h"
#include "ScreenText.h"

#include <AutomationStatusDlg.h>
#include <CommOptsDlg.h>
#include <HalvaneApp.h>
#include <HalvaneView.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <SessionWindow.h>
#include <StatusDlg.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened comes back as an empty array, just like an empty file, so a wrong
// path shows up later as a host script with no lines.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Scans the top-level widgets afresh on each call and returns the first visible match, or null
// while the status window is hidden or not yet created.
CStatusDlg* ShownStatusWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<CStatusDlg*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

TEST(HalvanexHostForms, StoredScreenFormAndStatusWindow)
{
    QStringList boxes;
    // A message box is answered with OK and its text kept, so the run does not stop at one and the
    // test can later require that none came. The lambda refers to the local list and has to be
    // removed before that list goes.
    MessageBox::setResponder([&](const MessageBox::Request& r) {
        boxes.append(r.text);
        return int(MessageBox::IdOk);
    });
    QTemporaryDir startIn;
    const QString folder = QDir::currentPath();
    QDir::setCurrent(startIn.path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(BP_TEST_DATA "/hostcmd/WARDSCRN"), startIn.filePath("WARDSCRN")));
    {
        // The block ends the INI object and the profile dialog before the program starts from the
        // same folder.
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
    }
    // The host gets the same name and password that the profile stores, so the automatic login
    // matches.
    DemoHost host(ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/host-forms.txt")),
                  {QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--password"),
                   QStringLiteral("demo")});
    ASSERT_TRUE(host.started());
    qputenv("BRINDLEPAX_RLOGINPORT", QByteArray::number(host.port()));
    AnsweringDialogs dialogs;
    auto app = std::make_unique<CHalvaneApp>(&dialogs);
    ASSERT_TRUE(app->InitInstance({QStringLiteral("-x"), QStringLiteral("Demo")}, startIn.path()));
    CSessionWindow& window = *app->mainWindow();

    ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenText(window.document()).contains("Form ready."); }, 20000))
        << ScreenText(window.document()).constData();
    const QByteArray screen = ScreenText(window.document());
    EXPECT_TRUE(screen.contains("STORED WARD SCREEN - WARD 4B")) << screen.constData();
    EXPECT_TRUE(host.recorded().contains("\rFILEEXISTSYES\r"));

    window.view().RepaintChanged();
    const OverlayControls& controls = window.view().overlays();
    ASSERT_EQ(controls.count(), 2);
    EXPECT_EQ(controls.at(0).type, OverlayControl::Edit);
    EXPECT_EQ(controls.at(0).window->text(), QString("Smith"));
    EXPECT_EQ(controls.at(1).type, OverlayControl::ComboBox);
    EXPECT_EQ(controls.at(1).window->items(), QStringList({"ward 4A", "ward 4B", "ICU"}));
    EXPECT_EQ(controls.at(1).window->text(), QString("ward 4B"));

    CStatusDlg* status = ShownStatusWindow();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->windowTitle(), QString("Census"));
    EXPECT_EQ(status->findChild<QLabel*>("1112")->text(), QString("Loading the ward list"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();

    // Ctrl+Alt+A shows the automation status window, and hides it again.
    const auto automationShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CAutomationStatusDlg*>(w) && w->isVisible())
                return true;
        return false;
    };
    EXPECT_FALSE(automationShown());
    QWidget* frame = window.view().window();
    // Key shortcuts depend on which window is active, so the frame is activated and waited for
    // before the keystroke.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(automationShown());
    // The status window may have taken the activation when it appeared, so the frame gets it back
    // before the second keystroke.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(automationShown());

    // The program goes first, while the responder can still answer a box raised during shutdown.
    // The responder is cleared before its list is destroyed, and the working folder moves back
    // before the temporary one is removed at the end of the scope.
    app->ExitInstance(0);
    app.reset();
    MessageBox::setResponder(nullptr);
    qunsetenv("BRINDLEPAX_RLOGINPORT");
    QDir::setCurrent(folder);
}

} // namespace
