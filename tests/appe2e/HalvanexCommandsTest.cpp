/*
 * Drives a running session from both ends: a scripted host sends control bytes and commands, while
 * the test clicks, triggers menu commands and then checks dialogs, settings, sounds, print jobs or
 * the bytes the host recorded. Ini entries and environment variables are set before Open, which
 * starts the session. A modal dialog holds up the code that opened it, so a timer has to answer
 * it: AnswerModal does this for dialogs the test opens itself, and the print job test runs its own
 * timer.
 */
#include "HalvanexFixture.h"
#include "RecordingSound.h"

#include <FrameIds.h>
#include <HalvaneView.h>
#include <MainFrame.h>
#include <Printing.h>
#include <ScreenSizeSheet.h>
#include <SlavePrinterDialog.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTimer>

namespace {

// Host commands, toolbar buttons and menu commands reaching the real
// session window.
class HalvanexCommands : public HalvanexSession
{
protected:
    // Runs while a modal dialog of that type is open: the answer, once.
    template <typename Dialog>
    bool AnswerModal(std::function<void(Dialog&)> answer, std::function<void()> open)
    {
        bool seen = false;
        // Declared after the flag its handler writes to, so the timer and its connection are
        // destroyed first.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()); dialog && !seen) {
                // Set before answering: if the answer runs an event loop, a further tick then
                // finds the flag set and does not answer twice.
                seen = true;
                answer(*dialog);
            }
        });
        // The timer must run before open(), which may not return until the dialog closes; the
        // dialog's own event loop delivers the ticks.
        poll.start(50);
        open();
        // Returns at once if the dialog was answered inside open(); otherwise it gives a dialog
        // that appears later five seconds.
        return QTest::qWaitFor([&] { return seen; }, 5000);
    }

};

TEST_F(HalvanexCommands, BellPlaysTheBellSoundEventAndIsSilentWithoutOne)
{
    struct Case
    {
        const char* name;
        bool configured;
    };
    for (const Case& c : {Case{"default: no sound", false}, Case{"bell.wav on the search path", true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a session of its own, so the fixture is taken down and set up again by
        // hand within the one test.
        TearDown();
        SetUp();
        RecordingSound sound;
        // The file exists in both cases, so the silent case depends on the missing settings and
        // not on a missing file.
        QFile wav(startIn.filePath(QStringLiteral("bell.wav")));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write("RIFF");
        wav.close();
        if (c.configured) {
            StartInIni().writeInt("Sounds", "Type5", 1);
            StartInIni().writeString("Sounds", "Name5", "bell.wav");
        }
        // The text follows the bell byte in the same send, so once RANG is on the screen the bell
        // has been received too, and an empty call list means silence rather than a check made too
        // early.
        Open("pause 300\nsend \"\\a RANG\"\n");
        ASSERT_TRUE(WaitForScreen("RANG")) << Screen().constData();
        const QStringList expected =
            c.configured ? QStringList{QStringLiteral("play ") + QFileInfo(wav).absoluteFilePath()} : QStringList{};
        EXPECT_EQ(sound.calls, expected);
        // The session ends here, while the recorder declared in this pass still exists.
        app->ExitInstance(0);
        app.reset();
        host.reset();
    }
}

TEST_F(HalvanexCommands, ToolbarPrintButtonPrintsTheScreen)
{
    StartInIni().writeInt("Options Section", "ShowPrintDialog", 1);
    Open("");
    QTest::qWait(300); // the toolbar shows once the screen was painted
    // The status-line toolbar's PRINT button: row 0, columns 9 and 10.
    const QPoint at = view().cellGeometry().CellRectToPixels({9, 0, 10, 1}).center();
    EXPECT_TRUE(AnswerModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); }, [&] {
        QTest::mousePress(&view(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&view(), Qt::LeftButton, {}, at);
    }));
}

TEST_F(HalvanexCommands, ViewMenuChangesTheScreenMode)
{
    Open("");
    QAction* size = frame().FindCommand(FrameId::ScreenSize);
    QAction* cycle = frame().FindCommand(FrameId::CycleFullScreen);
    ASSERT_TRUE(size && cycle);
    // The mode goes from 1 at the start to 2 through the sheet's full screen choice, and one cycle
    // step then takes it from 2 to 0.
    EXPECT_EQ(frame().GetMaxWindowMode(), 1);
    EXPECT_TRUE(AnswerModal<CScreenSizeSheet>(
        [](CScreenSizeSheet& sheet) {
            // The sheet's radio buttons carry their numeric id, written as decimal text, as object
            // name.
            sheet.findChild<QRadioButton*>(QString::number(CScreenSizeSheet::IdFullScreen))->setChecked(true);
            sheet.accept();
        },
        [&] { size->trigger(); }));
    EXPECT_EQ(frame().GetMaxWindowMode(), 2);
    cycle->trigger();
    EXPECT_EQ(frame().GetMaxWindowMode(), 0);
}

TEST_F(HalvanexCommands, WorkstationReportHoldsTheWindowsControlsLine)
{
    Open("send \"\\xeb\\xd6\\xd6\\xeb\"\nexpect \"\\x04\"\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().contains("WRNUMBER"); }, 10000));
    // WRNUMBER may arrive before the rest of the report, so the remaining lines get half a second
    // more.
    QTest::qWait(500);
    EXPECT_TRUE(host->recorded().contains("TORVWINCTRLS ON\r")) << host->recorded().constData();
}

TEST_F(HalvanexCommands, HostOpensTheFirstRecentSite)
{
    // The profile was opened, so it is the first recent site; 0x9B opens
    // it again: a second connection logs in.
    Open("pause 300\nsend \"\\xeb\\x9b\\x9b\\xeb\"\n", {QStringLiteral("--connections"), QStringLiteral("2")});
    EXPECT_EQ(host->finish(30000), 0) << host->errors().constData();
    // One login comes from the first connection and one from the reopened site; a count of 1 would
    // mean that the command opened nothing.
    EXPECT_EQ(host->recorded().count("demo\rdemo\r"), 2);
}

TEST_F(HalvanexCommands, EditorByteStartsTheSitesTextEditor)
{
    QTemporaryDir work;
    const QString editor = work.filePath(QStringLiteral("editor"));
    const QString out = work.filePath(QStringLiteral("opened"));
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The name appears whole: written aside, then moved into place.
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + out.toLocal8Bit() + ".part' && mv '" +
                 out.toLocal8Bit() + ".part' '" + out.toLocal8Bit() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("BRINDLEPAX_TEXTEDITOR", editor.toLocal8Bit());
    // The byte stands alone here, without the 0xEB bytes that frame a host command.
    Open("pause 300\nsend \"\\xe0\"\n");
    const bool ran = QTest::qWaitFor([&] { return QFile::exists(out); }, 10000);
    // Unset before the assertion, which leaves the test on failure and would otherwise pass the
    // variable on to later tests.
    qunsetenv("BRINDLEPAX_TEXTEDITOR");
    ASSERT_TRUE(ran);
    EXPECT_TRUE(ReadFile(out).endsWith("/acpfile.txt")) << ReadFile(out).constData();
}

TEST_F(HalvanexCommands, SetWorkstationPrinterOffersTheSpoolersPrinters)
{
    Open("");
    QAction* choose = frame().FindCommand(FrameId::SetWorkstationPrinter);
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(AnswerModal<SlavePrinterDialog>([](SlavePrinterDialog& dialog) { dialog.reject(); },
                                                [&] { choose->trigger(); }));
    // Cancelling must not select a printer; the default of 0 lets a missing entry pass as well.
    EXPECT_EQ(StartInIni().readInt("Options Section", "Slave Selected", 0), 0);
    doc().options.disableWSPrint = 1;
    // Triggered without AnswerModal, since a message is expected now in place of the dialog.
    choose->trigger();
    EXPECT_TRUE(boxes.contains(QStringLiteral("Workstation Printer Disabled."))) << boxes.join(" | ").toStdString();
}

TEST_F(HalvanexCommands, FirstPrintJobAsksForTheWorkstationPrinter)
{
    QTemporaryDir jobs;
    FolderRawPrinter printer(jobs.path());
    setRawPrinter(&printer);
    bool asked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Any shown printer question, whether or not it is the active modal window yet.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<SlavePrinterDialog*>(widget); dialog && dialog->isVisible()) {
                asked = true;
                dialog->reject();
            }
    });
    poll.start(50);
    // 0x12 and 0x14 enclose the job: "job" goes to the printer and " PRINTED" to the screen, which
    // shows that the session went on after the question.
    Open("pause 300\nsend \"\\x12job\\x14 PRINTED\"\n");
    ASSERT_TRUE(WaitForScreen("PRINTED")) << Screen().constData();
    setRawPrinter(nullptr);
    EXPECT_TRUE(asked);
    // Rejecting the question does not drop the job; its text still reaches the raw printer,
    // without the enclosing bytes.
    EXPECT_EQ(ReadFile(printer.lastJobPath()), "job");
}

} // namespace
