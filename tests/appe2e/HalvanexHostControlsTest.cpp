// halvanex against demo-host scripts of host-drawn forms and host commands
// as a ward user meets them: retyped fields, typing while a status window
// shows, refused private bytes, the host moving the current folder, list
// boxes over screen rows.
#include "HalvanexFixture.h"

#include <ConnectionContext.h>
#include <Folders.h>
#include <Registry.h>
#include <StatusDlg.h>

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QImage>
#include <QSet>

namespace {

QByteArray Script(const char* name)
{
    return ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/") + QLatin1String(name));
}

class HalvanexHostControls : public HalvanexInStartFolder
{
protected:
    // Logs in, plays the script, and has the session window active as the
    // user sees it.
    void OpenActive(const char* script)
    {
        ASSERT_NO_FATAL_FAILURE(Open(Script(script)));
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }

    QWidget* FocusedControl()
    {
        const int index = view().overlays().indexOfWidget(QApplication::focusWidget());
        return index >= 0 ? view().overlays().at(index).window->widget() : nullptr;
    }

    // The screen row that holds text.
    QByteArray RowWith(const QByteArray& text)
    {
        for (const QByteArray& row : Screen().split('\n'))
            if (row.contains(text))
                return row;
        return {};
    }
};

// Coming into a field that already holds a value selects it, so typing
// replaces it instead of adding to it.
TEST_F(HalvanexHostControls, RetypedFieldReplacesItsValue)
{
    ASSERT_NO_FATAL_FAILURE(OpenActive("host-retype.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FocusedControl() != nullptr; }, 10000))
        << Screen().constData() << view().overlays().count() << " controls; active window "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
        << "; focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    EXPECT_EQ(view().overlays().at(0).window->text(), QString("Smith"));
    QTest::keyClicks(FocusedControl(), QStringLiteral("Jones"));
    QTest::keyClick(FocusedControl(), Qt::Key_Return);
    ASSERT_TRUE(WaitForScreen("Saved.")) << host->recorded().toHex().constData();
    const QByteArray sent = host->recorded();
    EXPECT_TRUE(sent.contains("Jones               ")) << sent.constData();
    EXPECT_FALSE(sent.contains("Smith")) << sent.constData();
}

// A status window never takes the keyboard from the terminal.
TEST_F(HalvanexHostControls, TypingWhileStatusWindowShowsReachesTheHost)
{
    ASSERT_NO_FATAL_FAILURE(OpenActive("host-status-keys.txt"));
    ASSERT_TRUE(WaitForScreen("Ready for the census."));
    QTest::keyClicks(&view(), QStringLiteral("go"));
    ASSERT_TRUE(WaitForScreen("Type now."));
    CStatusDlg* status = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<CStatusDlg*>(w); d && d->isVisible())
                status = d;
        return status != nullptr;
    }, 5000));
    QTest::qWait(200); // the window system has settled who is active
    EXPECT_NE(QApplication::activeWindow(), status);
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, QStringLiteral("abc"));
    EXPECT_TRUE(WaitForScreen("Typed.")) << host->recorded().toHex().constData();
}

// Automation and lab-line bytes that this PC cannot act on are consumed
// whole: nothing of their arguments reaches the screen.
TEST_F(HalvanexHostControls, RefusedPrivateBytesLeaveNothingOnScreen)
{
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-refused-bytes.txt")));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
    EXPECT_EQ(RowWith("After").trimmed(), QByteArray("After")) << Screen().constData();
    EXPECT_EQ(RowWith("After").indexOf("After"), 10) << Screen().constData();
}

// Commands whose bytes come in several packets wait for the rest and then
// go whole: the screen shows only the text around them.
TEST_F(HalvanexHostControls, SplitPrivateBytesLeaveNothingOnScreen)
{
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-split-bytes.txt")));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
    EXPECT_EQ(RowWith("After").trimmed(), QByteArray("After")) << Screen().constData();
    EXPECT_EQ(RowWith("After").indexOf("After"), 10) << Screen().constData();
}

// The host may move the current folder within the session's own folders
// only; elsewhere the folder stays where it was.
TEST_F(HalvanexHostControls, HostMovesTheCurrentFolderOnlyWithinOwnFolders)
{
    ASSERT_TRUE(QDir(startIn.path()).mkdir("ward"));
    QFile note(startIn.filePath("ward/NOTE.TXT"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-folders.txt")));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
    const QByteArray sent = host->recorded();
    const qsizetype first = sent.indexOf("\rFILEEXISTS");
    ASSERT_GE(first, 0);
    EXPECT_EQ(sent.mid(first, 14), QByteArray("\rFILEEXISTSNO\r")) << sent.constData();
    EXPECT_EQ(sent.mid(sent.indexOf("\rFILEEXISTS", first + 1), 15), QByteArray("\rFILEEXISTSYES\r"))
        << sent.constData();
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(startIn.filePath("ward")).canonicalFilePath());
}

// A list box over three screen rows shows its three rows whole, none
// scrolled away.
TEST_F(HalvanexHostControls, ListBoxShowsWholeRows)
{
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-list-box.txt")));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
    view().RepaintChanged();
    ASSERT_EQ(view().overlays().count(), 1);
    auto* list = qobject_cast<QListWidget*>(view().overlays().at(0).window->widget());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    const int height = list->viewport()->height();
    for (int row = 0; row < 3; ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        EXPECT_GE(item.top(), 0) << row;
        EXPECT_LE(item.bottom(), height - 1) << row << " of a viewport " << height << " high";
    }
}

} // namespace

namespace {

// The host's colour change writes every default colour back as a name in
// its 25-character field followed by the colour.
TEST_F(HalvanexHostControls, HostColourIsWrittenInTheColourFormat)
{
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-colour.txt")));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
    const QByteArrayList lines = ReadFile(startIn.filePath("halvane.ini")).split('\n');
    const qsizetype section = lines.indexOf("[Default Colors]");
    ASSERT_GE(section, 0);
    int entries = 0;
    for (qsizetype i = section + 1; i < lines.size() && !lines[i].startsWith('['); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        ++entries;
        const QByteArray value = line.mid(line.indexOf('=') + 1);
        const QByteArray colour = value.mid(25);
        ASSERT_FALSE(colour.isEmpty()) << line.constData();
        EXPECT_TRUE(std::all_of(colour.begin(), colour.end(), [](char c) { return c >= '0' && c <= '9'; }))
            << line.constData();
    }
    EXPECT_GE(entries, 13);
    EXPECT_EQ(StartInIni().readString("Default Colors", "00003"), QByteArray("Ward Blue                16744448"));
}

} // namespace

namespace {

QStringList& LoggedWarnings()
{
    static QStringList lines;
    return lines;
}

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type >= QtWarningMsg)
        LoggedWarnings().append(text);
}

// A PC-backup station: its window shows over the session window, and the
// chart list it opens offers Print and View only for a chosen document.
TEST_F(HalvanexHostControls, PcBackupWindowShowsOverTheSessionAndItsListNeedsAChoice)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    theConnectionContext().stationListenPort = probe.serverPort();
    probe.close();
    WriteProfile(false, false);
    StartInIni().writeInt("Options Section", "Function", 2);
    for (const char* name : {"chrtfild.1", "chrtfild.2"}) {
        QFile chart(startIn.filePath(QLatin1String(name)));
        ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
        chart.write(QByteArray("Nursing note ") + name + "\r\nbody\r\n");
    }
    LoggedWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    app = std::make_unique<CHalvaneApp>(&dialogs);
    const bool started = app->InitInstance({QStringLiteral("-x"), QStringLiteral("Demo")}, startIn.path());
    QTest::qWait(300);
    qInstallMessageHandler(previous);
    theConnectionContext().stationListenPort = 2000;
    ASSERT_TRUE(started);
    EXPECT_FALSE(LoggedWarnings().join('\n').contains(QStringLiteral("PC backup window")))
        << LoggedWarnings().join('\n').toStdString();

    QWidget* backup = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("169") && w->isVisible())
            backup = w;
    ASSERT_NE(backup, nullptr);
    ASSERT_TRUE(frame().isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == backup; }, 3000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");

    bool printEnabled = true, viewEnabled = true, listed = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000));
        QWidget* list = QApplication::activeModalWidget();
        auto* rows = list->findChild<QListWidget*>(QStringLiteral("1238"));
        listed = rows && rows->count() > 0;
        rows->setFocus();
        QTest::qWait(50);
        printEnabled = list->findChild<QPushButton*>(QStringLiteral("1236"))->isEnabled();
        viewEnabled = list->findChild<QPushButton*>(QStringLiteral("1237"))->isEnabled();
        list->close();
    });
    backup->findChild<QPushButton*>(QStringLiteral("1113"))->click();
    EXPECT_TRUE(listed);
    EXPECT_FALSE(printEnabled);
    EXPECT_FALSE(viewEnabled);
}

} // namespace

namespace {

// The RAI dialog shows a body to mark points on, and points saved
// unchanged read back unchanged.
TEST_F(HalvanexHostControls, RaiPointsSavedUnchangedReadBackUnchanged)
{
    QFile coord(startIn.filePath("coord"));
    ASSERT_TRUE(coord.open(QIODevice::WriteOnly));
    coord.write("Pressure areas\n100 100\n120 300\n017 462\n");
    coord.close();
    QImage shown;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        answer.stop();
        if (QWidget* picture = dialog->findChild<QWidget*>(QStringLiteral("1212")))
            shown = picture->grab().toImage();
        dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    answer.start();
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-rai.txt")));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData();
    EXPECT_EQ(ReadFile(startIn.filePath("coord")), QByteArray("Pressure areas\n100 100\n120 300\n017 462\n"));

    // Away from the marks the picture is more than a blank square: the
    // middle column of the picture crosses the body's outline.
    ASSERT_FALSE(shown.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < shown.height(); ++y)
        colours.insert(shown.pixel(shown.width() / 2, y) & 0xFFFFFF);
    EXPECT_GE(colours.size(), 3);
}

} // namespace

namespace {

// Site-wide values of the system registry reach the workstation report.
TEST_F(HalvanexHostControls, WorkstationReportReadsTheSystemRegistry)
{
    ASSERT_TRUE(QDir().mkpath(Folders::systemConfig()));
    const QString systemFile = QDir(Folders::systemConfig()).filePath(QStringLiteral("registry.ini"));
    Registry machine(systemFile);
    ASSERT_TRUE(machine.setValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\TORV\\TORV Biometric Validation", "Version", "4.2"));
    ASSERT_TRUE(machine.createKey("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\11.0\\Word"));
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-workstation.txt")));
    const bool done = WaitForScreen("Done.");
    QFile::remove(systemFile);
    ASSERT_TRUE(done) << Screen().constData();
    const QByteArray sent = host->recorded();
    EXPECT_TRUE(sent.contains("TORVBIOMETRICS 4.2\r")) << sent.constData();
    EXPECT_TRUE(sent.contains("TORVWORD 11\r")) << sent.constData();
}

} // namespace

namespace {

// The host's text editor opens with the caret after the text, and shows
// where it is.
TEST_F(HalvanexHostControls, HostEditorShowsTheCaretAfterTheText)
{
    QString caret;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        answer.stop();
        QTest::qWait(100);
        if (auto* text = dialog->findChild<QLabel*>(QStringLiteral("1182")))
            caret = text->text();
        dialog->findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    answer.start();
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-editor.txt")));
    ASSERT_TRUE(WaitForScreen("Done.")) << host->recorded().constData();
    EXPECT_EQ(caret, QStringLiteral("3,2"));
}

} // namespace

namespace {

// A click on a check box or combo box that does not have the focus yet is
// not lost while the host brings its cursor to the control: the box
// toggles (and reports), the combo drops its list.
TEST_F(HalvanexHostControls, ClickedControlsActWhenTheHostCursorArrives)
{
    ASSERT_NO_FATAL_FAILURE(OpenActive("host-click-controls.txt"));
    ASSERT_TRUE(WaitForScreen("Click the box."));
    QTest::qWait(200);
    const OverlayControls& controls = view().overlays();
    ASSERT_EQ(controls.count(), 2);
    QWidget* box = controls.at(0).window->widget();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    ASSERT_TRUE(WaitForScreen("Click the combo.")) << host->recorded().constData();
    EXPECT_TRUE(controls.at(0).window->isChecked());

    QTest::qWait(200);
    auto* combo = qobject_cast<QComboBox*>(controls.at(1).window->widget());
    ASSERT_NE(combo, nullptr);
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(5, combo->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 5000))
        << host->recorded().right(20).toHex().constData() << " focus in the combo: " << combo->hasFocus()
        << " cursor " << doc().screen.cursorRow << "," << doc().screen.cursorCol;
    combo->hidePopup();
}

} // namespace

namespace {

// A secondary session window goes down with the primary frame and comes
// back with it.
TEST_F(HalvanexHostControls, SecondaryWindowFollowsThePrimaryIntoTheTaskbar)
{
    ASSERT_NO_FATAL_FAILURE(Open(Script("host-second-window.txt")));
    CSessionWindow* ward = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        ward = app->windows().GetSessionWindow(qintptr(app->mainWindow()) + 7);
        return ward != nullptr;
    }, 15000));
    ASSERT_TRUE(ward->frame().isVisible());
    frame().showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ward->frame().isMinimized(); }, 3000));
    frame().showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ward->frame().isMinimized(); }, 3000));
}

} // namespace
