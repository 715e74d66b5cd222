// The Options sheet and the frame's option, screen-print and folder
// commands in halvanex, each from its menu item and its key.
#include "HalvanexFixture.h"
#include "FakeProgramOnPath.h"
#include "ModalSteps.h"
#include "RecordingSound.h"

#include <FrameIds.h>
#include <MapPage.h>
#include <MiscPage.h>
#include <HelpPage.h>
#include <PropertySheet.h>
#include <MapOptions.h>
#include <TemporaryViews.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

namespace {

class HalvanexOptions : public HalvanexSession
{
protected:
    // A missing command is reported with its id. The check is not a fatal one because Google Test
    // allows those only in functions that return void.
    QAction* Command(int id)
    {
        QAction* action = frame().FindCommand(id);
        EXPECT_TRUE(action) << id;
        return action;
    }
    // What the menu shows for the command right now.
    QAction* Shown(int id)
    {
        // Sending aboutToShow to each top-level menu does what opening it would do, so its
        // handlers can set the enabled and checked states before they are read. Command alone may
        // return states from an earlier moment.
        for (QAction* menu : frame().menuBar()->actions())
            if (menu->menu())
                emit menu->menu()->aboutToShow();
        return Command(id);
    }
    // Tools > Options, edit() on the sheet, then OK or Cancel.
    void RunOptions(const std::function<void(QWidget&)>& edit, bool ok)
    {
        // The trigger runs the sheet as a modal dialog and does not return until it is closed. The
        // edit and the click on the button therefore run as a step inside that dialog, and the
        // sheet must not be used after RunOptions returns.
        EXPECT_TRUE(RunModalSteps(
            [&](QWidget& sheet) {
                edit(sheet);
                sheet.findChild<QPushButton*>(QString::number(ok ? CPropertySheet::IdOk : CPropertySheet::IdCancel))
                    ->click();
                return true;
            },
            [&] { Command(FrameId::Options)->trigger(); }));
    }
    // Whether the rebar shows the chart-cart toolbar's band.
    bool ChartCartBandShown()
    {
        // A toolbar wraps each widget added to it in an action. The loop finds the action that
        // holds the chart-cart bar and asks that one, since the action decides whether the band is
        // shown. Without a rebar the list is empty and the answer is false.
        auto* rebar = frame().findChild<QToolBar*>(QString::number(FrameId::ReBar));
        auto* bar = frame().findChild<QToolBar*>(QString::number(FrameId::ChartCartToolBar));
        for (QAction* band : rebar ? rebar->actions() : QList<QAction*>())
            if (rebar->widgetForAction(band) == bar)
                return band->isVisible();
        return false;
    }
    void Key(int key, Qt::KeyboardModifiers modifiers)
    {
        frame().activateWindow();
        // Activating a window takes effect through the event loop, so the key waits for it. If the
        // window never becomes active, the failure ends this helper and no key is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::keyClick(&view(), Qt::Key(key), modifiers);
    }
};

// Controls carry their numeric id as object name. The search covers everything below the given
// widget, so a caller can pass a single page instead of the sheet to narrow it. The result is null
// if no widget has both the id and the type.
template <typename W> W* Control(QWidget& sheet, int id)
{
    return sheet.findChild<W*>(QString::number(id));
}

} // namespace

TEST_F(HalvanexOptions, OkWritesWhatTheUserChangedAndNothingElse)
{
    Open("");
    // The file as it was before the sheet opened lets the checks below tell what was already there
    // from what OK has written.
    const QByteArray before = ReadFile(StartInIni().path());
    RunOptions([](QWidget& sheet) {
        Control<QAbstractButton>(sheet, CMiscPage::IdBell)->click();
        auto* server = Control<QLineEdit>(sheet, CHelpPage::IdServer);
        // With the old text selected, the typed name replaces it and is not added to it.
        server->selectAll();
        QTest::keyClicks(server, QStringLiteral("help.example"));
    }, true);
    EXPECT_EQ(StartInIni().readString("Options Section", "Help server"), QByteArray("help.example"));
    EXPECT_EQ(app->settings().options().helpServer, QByteArray("help.example"));
    // The new values must reach the running session as well as the INI file, so both are checked.
    // The default of -1 tells a written 0 from a missing key.
    EXPECT_EQ(doc().options.bellOn, 0);
    EXPECT_EQ(StartInIni().readInt("Options Section", "BellOn", -1), 0);
    // Pages the user left alone wrote nothing.
    EXPECT_FALSE(StartInIni().hasSection("Colors"));
    // A Sounds section counts as a failure only if it was not in the file before the sheet opened.
    EXPECT_FALSE(StartInIni().hasSection("Sounds") && !before.contains("[Sounds]"));
    EXPECT_EQ(StartInIni().hasKey("Multi Media", "Search Path"), before.contains("Search Path"));
}

// The sheet is cancelled twice. The first time ordinary controls are changed and the INI file must
// stay the same byte for byte; the second time a control on the Function page is clicked, and its
// key must be written in spite of Cancel.
TEST_F(HalvanexOptions, CancelWritesOnlyTheFunctionPagesImmediateKeys)
{
    Open("");
    IniFile ini = StartInIni();
    const QByteArray before = ReadFile(ini.path());
    bool calibration = false;
    RunOptions([&](QWidget& sheet) {
        // The state is copied into a local variable because the sheet can be asked only while it
        // is open.
        calibration = Control<QAbstractButton>(sheet, 1195)->isEnabled(); // Calibrate Touchscreen
        Control<QAbstractButton>(sheet, CMiscPage::IdBell)->click();
        Control<QAbstractButton>(sheet, CMiscPage::IdBlockCursor)->click();
    }, false);
    EXPECT_TRUE(calibration);
    EXPECT_EQ(ReadFile(ini.path()), before);
    EXPECT_EQ(doc().options.bellOn, 1);

    RunOptions([](QWidget& sheet) {
        // The Function page's Materials Managment.
        Control<QAbstractButton>(*Control<QWidget>(sheet, 210), 1092)->click();
    }, false);
    EXPECT_EQ(ini.readInt("Interface", "MM", -1), 1);
    // The station function itself waits for OK, so it still reads 0, be it stored or missing.
    EXPECT_EQ(ini.readInt("Options Section", "Function", 0), 0);
}

TEST_F(HalvanexOptions, ViewColorsIsOfferedForTheTerminalViewOnly)
{
    Open("");
    EXPECT_TRUE(Shown(FrameId::ViewColors)->isEnabled());
    EXPECT_TRUE(Shown(FrameId::ViewFont)->isEnabled());
    bool opened = false;
    EXPECT_TRUE(RunModalSteps(
        [&](QWidget& sheet) {
            // The sheet must contain the widget with id 215 when it is opened through this
            // command.
            opened = sheet.findChild<QWidget*>(QStringLiteral("215")) != nullptr;
            sheet.findChild<QPushButton*>(QString::number(CPropertySheet::IdCancel))->click();
            return true;
        },
        [&] { Command(FrameId::ViewColors)->trigger(); }));
    EXPECT_TRUE(opened);
}

TEST_F(HalvanexOptions, ChartCartStationsKeepTheirColours)
{
    Open("");
    // A chart-cart station.
    app->settings().editOptions().stationFunction = 1;
    EXPECT_FALSE(Shown(FrameId::ViewColors)->isEnabled());
    // The command does nothing while disabled.
    Command(FrameId::ViewColors)->setEnabled(true);
    // Qt ignores a trigger on a disabled action, so the action is enabled by hand first. The call
    // then reaches the command's handler, which must refuse by itself and leave no dialog open.
    Command(FrameId::ViewColors)->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Both print options start checked, so one trigger has to clear the check mark and write a 0.
// Reading with -1 as default makes a key that was never written fail.
TEST_F(HalvanexOptions, ScreenPrintTogglesAreCheckedAndWritten)
{
    Open("");
    struct Case
    {
        int id;
        const char* key;
    };
    for (const Case& c : {Case{FrameId::PrintBlackAndWhite, "PrtScrBlackOnWhite"},
                          Case{FrameId::PrintDialogEveryTime, "ShowPrintDialog"}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(Shown(c.id)->isChecked());
        Command(c.id)->trigger();
        EXPECT_FALSE(Shown(c.id)->isChecked());
        EXPECT_EQ(StartInIni().readInt("Options Section", c.key, -1), 0);
    }
    // The view's settings must follow the INI file within the same session, without a new start.
    EXPECT_FALSE(view().settings().GetPrintBlackOnWhite());
    EXPECT_FALSE(view().settings().GetShowPrintDialog());

    ASSERT_FALSE(Shown(FrameId::DisableWorkstationPrinter)->isChecked());
    Command(FrameId::DisableWorkstationPrinter)->trigger();
    EXPECT_TRUE(Shown(FrameId::DisableWorkstationPrinter)->isChecked());
    EXPECT_EQ(doc().options.disableWSPrint, 1);
}

TEST_F(HalvanexOptions, CaretAndUpdateCommandsAreCheckedAndWritten)
{
    Open("");
    Command(FrameId::BlockCursor)->trigger();
    EXPECT_TRUE(Shown(FrameId::BlockCursor)->isChecked());
    EXPECT_FALSE(Shown(FrameId::LineCursor)->isChecked());
    // The block caret is stored as 0x12 and the line caret as 0x11. Choosing the second after the
    // first shows that the check mark moves and the stored value is replaced.
    EXPECT_EQ(StartInIni().readInt("Options Section", "Caret Style", -1), 0x12);
    Command(FrameId::LineCursor)->trigger();
    EXPECT_TRUE(Shown(FrameId::LineCursor)->isChecked());
    EXPECT_EQ(StartInIni().readInt("Options Section", "Caret Style", -1), 0x11);

    ASSERT_TRUE(Shown(FrameId::AutoUpdate)->isChecked());
    Command(FrameId::AutoUpdate)->trigger();
    EXPECT_FALSE(Shown(FrameId::AutoUpdate)->isChecked());
    EXPECT_EQ(StartInIni().readInt("Options Section", "AutoUpdate", -1), 0);

    EXPECT_FALSE(Shown(FrameId::ViewToolbar)->isEnabled());
    EXPECT_FALSE(Shown(FrameId::ViewToolbar)->isChecked());
}

TEST_F(HalvanexOptions, KeysRunTheirCommands)
{
    // The file name is written before Open so that the session starts with it. Only then can
    // Ctrl+Shift+B show a change, back to wallpapr.map.
    StartInIni().writeString("Options Section", "BackFileName", "other.map");
    Open("");
    ASSERT_EQ(view().settings().options().backgroundFile, QByteArray("other.map"));
    Key(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view().settings().options().backgroundFile, QByteArray("wallpapr.map"));

    ASSERT_FALSE(doc().IsShowMapEvents());
    Key(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(doc().IsShowMapEvents());
    EXPECT_TRUE(Shown(FrameId::ToggleShowMapEvents)->isChecked());
    // The key and the menu item switch the same state: the key has turned it on, the menu item
    // turns it off again.
    Command(FrameId::ToggleShowMapEvents)->trigger();
    EXPECT_FALSE(doc().IsShowMapEvents());

    // Ctrl+Shift+D: the chosen folder becomes the current folder.
    const QString was = QDir::currentPath();
    QTemporaryDir chosen;
    EXPECT_TRUE(RunModalSteps(
        [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            // Returning false tells the helper that this modal window is not the one the step is
            // meant for.
            if (!dialog)
                return false;
            dialog->setDirectory(chosen.path());
            // QFileDialog makes accept protected, while QDialog has it public; the cast makes the
            // call possible and the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
            return true;
        },
        [&] { Key(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier); }));
    // The current folder is reported with symbolic links resolved, so the chosen path is made
    // canonical before the comparison.
    EXPECT_EQ(QDir::currentPath().toStdString(), QDir(chosen.path()).canonicalPath().toStdString());
    // The current folder belongs to the whole process, and the chosen one is deleted at the end of
    // this test. Later tests need the old one back.
    QDir::setCurrent(was);
}

TEST_F(HalvanexOptions, TargetCommandsAreEnabledWhileTheirTargetIsSet)
{
    Open("");
    // This session has no target set for the three commands, so each must be disabled once its
    // menu is about to show.
    EXPECT_FALSE(Shown(FrameId::OnlineHelp)->isEnabled());
    EXPECT_FALSE(Shown(FrameId::PhysiciansWeb)->isEnabled());
    EXPECT_FALSE(Shown(FrameId::SystemDashboard)->isEnabled());
    EXPECT_EQ(Command(FrameId::SystemDashboard)->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
}

// The script offers two media files in turn. The first does not exist, so Online Help must stay
// disabled; the Return key meets the script's expect, and the second file must then enable the
// command.
TEST_F(HalvanexOptions, OnlineHelpPlaysTheScreensMediaFileFromTheSearchPath)
{
    RecordingSound sound;
    QFile help(startIn.filePath(QStringLiteral("ward.wav")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("RIFF");
    // Closing the file puts its content on disk before the session looks for it.
    help.close();
    // The screen's help: a missing media file, then one on the search path.
    Open("send \"\\xeb\\xf3missing.wav\\xf3\\xeb HELP1\"\nexpect \"\\r\"\n"
         "send \"\\xeb\\xf3ward.wav\\xf3\\xeb HELP2\"\n");
    ASSERT_TRUE(WaitForScreen("HELP1")) << Screen().constData();
    EXPECT_FALSE(Shown(FrameId::OnlineHelp)->isEnabled());
    Key(Qt::Key_Return, Qt::NoModifier);
    ASSERT_TRUE(WaitForScreen("HELP2")) << Screen().constData();
    ASSERT_TRUE(Shown(FrameId::OnlineHelp)->isEnabled());
    Command(FrameId::OnlineHelp)->trigger();
    // The host sent only a bare file name, so the absolute path shows that the file was found
    // through the search path. The list also proves that there was exactly one call.
    EXPECT_EQ(sound.calls, QStringList{QStringLiteral("play ") + QFileInfo(help).absoluteFilePath()});
}

TEST_F(HalvanexOptions, UserAreasOpensTheMakersLoginPage)
{
    FakeProgramOnPath browser;
    // The server comes from the environment and is set before the session opens. It is removed at
    // the end because the variable would stay for later tests in the same process.
    qputenv("BRINDLEPAX_USERAREASSERVER", "areas.example");
    Open("");
    ASSERT_TRUE(Shown(FrameId::UserAreas)->isEnabled());
    Command(FrameId::UserAreas)->trigger();
    EXPECT_TRUE(browser.waitFor("http://areas.example/userareas/brindlepax_login.php"))
        << browser.arguments().join(' ').constData();
    qunsetenv("BRINDLEPAX_USERAREASSERVER");
}

TEST_F(HalvanexOptions, ScreenKeyboardButtonStartsTheKeyboard)
{
    // A keyboard program of our own that notes each start.
    const QString log = startIn.filePath(QStringLiteral("keyboard.log"));
    const QString program = startIn.filePath(QStringLiteral("ward-keys"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Each start adds a line to the log. The file has to be closed and made executable before the
    // command can run it as a program.
    script.write("#!/bin/sh\necho started >> '" + log.toLocal8Bit() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("BRINDLEPAX_SCREENKEYBOARDPROGRAM", program.toLocal8Bit());
    Open("");
    QAction* keyboard = frame().FindCommand(FrameId::ScreenKeyboard);
    ASSERT_TRUE(keyboard);
    EXPECT_TRUE(Shown(FrameId::ScreenKeyboard)->isEnabled());
    keyboard->trigger();
    // The keyboard runs as a process of its own, so its log may appear some time after the trigger
    // has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(log); }, 5000));
    qunsetenv("BRINDLEPAX_SCREENKEYBOARDPROGRAM");
}

TEST_F(HalvanexOptions, MapsPageWritesTheMapSettingsOnOk)
{
    Open("");
    ASSERT_TRUE(app->mapOptions());
    RunOptions([](QWidget& sheet) {
        // The controls are looked up below the page with id 2146, so an equal id on another page
        // cannot be picked by mistake.
        auto* maps = Control<QWidget>(sheet, 2146);
        Control<QLineEdit>(*maps, CMapPage::IdPort)->setText(QStringLiteral("2040"));
        Control<QAbstractButton>(*maps, CMapPage::IdScaleMaps)->setChecked(true);
        Control<QComboBox>(*maps, CMapPage::IdResolution)->setCurrentText(QStringLiteral("1280x1024"));
    }, true);
    EXPECT_EQ(app->mapOptions()->GetPort(), 2040);
    EXPECT_EQ(StartInIni().readInt("Maps", "Port", -1), 2040);
    EXPECT_EQ(StartInIni().readString("Options Section", "Scale New Maps Resolution"), QByteArray("1280x1024"));
}

TEST_F(HalvanexOptions, HelpPagesOnTheHelpServerOrElseTheLoginServer)
{
    // The screen's help is a page (flag 4) on the help server (flag 8).
    struct Case
    {
        const char* helpServer;
        QByteArray opened;
    };
    for (const Case& c : {Case{"help.example", "http://help.example/ward/4b.html"},
                          Case{"", "http://127.0.0.2/ward/4b.html"}}) {
        SCOPED_TRACE(c.helpServer);
        FakeProgramOnPath browser;
        StartInIni().writeString("Options Section", "Help server", c.helpServer);
        Open("send \"\\xeb\\xd50000000012ward/4b.html\\xd5\\xeb HELPSET\"\n");
        ASSERT_TRUE(WaitForScreen("HELPSET")) << Screen().constData();
        ASSERT_TRUE(Shown(FrameId::OnlineHelp)->isEnabled());
        Command(FrameId::OnlineHelp)->trigger();
        EXPECT_TRUE(browser.waitFor(c.opened)) << browser.arguments().join(' ').constData();
        // The application is ended and destroyed before its host goes, so the session does not see
        // a lost line and the next round starts afresh.
        app->ExitInstance(0);
        app.reset();
        host.reset();
    }
}

// Every case starts a session as one kind of station, picks another on the Function page and
// checks the stored number, the window mode and the toolbar. In these cases the stored function is
// the radio button's id less 1087: button 1090 gives 3.
TEST_F(HalvanexOptions, ANewStationFunctionTakesEffectOnOk)
{
    struct Case
    {
        int from;
        int maxWindow; // "MaxWindow" in the INI file
        int chosen;    // the Function page's radio button
        int function;
        int screenMode;
        bool chartCartBar;
    };
    // In the first row MaxWindow is 0 and the chart cart becomes a standard PC, so the mode must
    // be 0 afterwards. In the second MaxWindow is 1, yet a chart cart must get mode 2.
    const Case cases[] = {
        {1, 0, 1087, 0, 0, false}, // chart cart to standard PC: the saved mode comes back
        {0, 1, 1088, 1, 2, true},  // standard PC to chart cart: full screen and its toolbar
        {4, 1, 1090, 3, 2, false}, // lab PC to time clock: full screen
        {4, 0, 1087, 0, 0, false}, // lab PC to standard PC
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        IniFile ini = StartInIni();
        // The station's function and window mode are written before Start, so that the session
        // begins as the old kind of station.
        ini.writeInt("Options Section", "Function", c.from);
        ini.writeInt("Options Section", "MaxWindow", c.maxWindow);
        ini.writeString("Options Section", "PhyWeb URL", "http://ward/web");
        // The sheet needs no login (a chart cart would first ask for its cart).
        WriteProfile(true, false);
        host = std::make_unique<DemoHost>("pause 600000\n", DemoLogin());
        ASSERT_TRUE(host->started());
        ASSERT_TRUE(Start(*host));
        RunOptions([&](QWidget& sheet) {
            // The radio button is looked up below page 210, where the station functions are.
            Control<QAbstractButton>(*Control<QWidget>(sheet, 210), c.chosen)->click();
        }, true);
        EXPECT_EQ(StartInIni().readInt("Options Section", "Function", -1), c.function);
        EXPECT_EQ(frame().GetMaxWindowMode(), c.screenMode);
        EXPECT_EQ(ChartCartBandShown(), c.chartCartBar);
        app->ExitInstance(0);
        app.reset();
        host.reset();
    }
}
