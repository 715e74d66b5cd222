/*
 * Pairs small demo host scripts with key and mouse events sent to the session view, then checks
 * what reached the host, the screen, the document or a file. Settings a test needs go into
 * halvane.ini before Open starts the session. Tests that expect a key to stay local copy
 * host->recorded() first and compare it again after a short wait. The log-out test runs once for
 * each way the line can end.
 */
#include "HalvanexFixture.h"

#include <HalvaneView.h>
#include <Printing.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QTimer>

namespace {

// The session's command keys and the right mouse button, typed into the
// real session window against the demo host.
class HalvanexKeys : public HalvanexSession
{
};

TEST_F(HalvanexKeys, CtrlSHoldsTheHostOutputUntilCtrlQ)
{
    // The host really sends " HELD" as soon as it gets 0x13, so the text has to be held on the
    // client's side until Ctrl+Q sends 0x11.
    Open("expect \"\\x13\"\nsend \" HELD\"\nexpect \"\\x11\"\nsend \" AFTER\"\n");
    QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(doc().hostData.paused, 1);
    EXPECT_EQ(doc().terminal().touchText, "PAUSE");
    // The wait gives " HELD" time to arrive; without it the next check would pass before the host
    // had answered.
    QTest::qWait(1500);
    EXPECT_FALSE(Screen().contains("HELD")) << Screen().constData();
    QTest::keyClick(&view(), Qt::Key_Q, Qt::ControlModifier);
    // One unbroken string shows that the held text was neither lost nor overtaken by what followed
    // it.
    ASSERT_TRUE(WaitForScreen("READY HELD AFTER")) << Screen().constData();
    EXPECT_EQ(doc().hostData.paused, 0);
}

TEST_F(HalvanexKeys, CtrlShiftMSavesTheScreenDocumentationFile)
{
    Open("");
    doc().screenDoc().screenDocFolder = QFile::encodeName(startIn.path());
    const QByteArray before = host->recorded();
    // Ctrl+M is the same control code as return, so the shifted key must be caught before it is
    // sent as a character.
    QTest::keyClick(&view(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Save screen to M"))) << boxes[0].toStdString();
    const QStringList files = QDir(startIn.path()).entryList({QStringLiteral("M*")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(ReadFile(startIn.filePath(files[0])).contains("Documentation map file from halvane"));
    QTest::qWait(300);
    EXPECT_EQ(host->recorded(), before); // no return went to the host
}

TEST_F(HalvanexKeys, CtrlPPrintsTheScreen)
{
    IniFile(startIn.filePath(QStringLiteral("halvane.ini"))).writeInt("Options Section", "ShowPrintDialog", 1);
    Open("");
    const QByteArray before = host->recorded();
    bool dialogShown = false;
    // A modal dialog can keep keyClick from returning, so a timer that fires inside the dialog's
    // own event loop has to find and reject it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->reject();
        }
    });
    poll.start(50);
    QTest::keyClick(&view(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogShown; }, 3000));
    QTest::qWait(300);
    EXPECT_EQ(host->recorded(), before);
}

TEST_F(HalvanexKeys, AltSFeedsTheOpenPrintJob)
{
    QTemporaryDir jobs;
    FolderRawPrinter printer(jobs.path());
    setRawPrinter(&printer);
    IniFile(startIn.filePath(QStringLiteral("halvane.ini"))).writeInt("Options Section", "Slave Selected", 1);
    // The pause keeps the job open for 2.5 seconds after "abc", and Alt+S has to fall inside it.
    // The job then reads "abc20": "20" is what the key added, and " DONE" comes after the closing
    // 0x14 and goes to the screen.
    Open("send \"\\x12abc\"\npause 2500\nsend \"\\x14 DONE\"\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc().slavePrintOpen != 0; }, 10000));
    QTest::keyClick(&view(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(WaitForScreen("DONE")) << Screen().constData();
    // The printer is a local object, so the global pointer to it is cleared before the test ends.
    setRawPrinter(nullptr);
    EXPECT_EQ(ReadFile(printer.lastJobPath()), "abc20");
}

TEST_F(HalvanexKeys, RightDoubleClickSendsTwoReturnsInAll)
{
    Open("");
    QTest::qWait(300);
    const qsizetype before = host->recorded().size();
    const QPoint at = view().cellGeometry().CellRectToPixels({5, 5, 6, 6}).center();
    // What Qt delivers to a widget for a double click.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // Qt reports the buttons still held after the event, so a release carries none.
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, at, view().mapToGlobal(at), Qt::RightButton, down ? Qt::RightButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->recorded().size() >= before + 2; }, 5000));
    // Two returns have arrived by now; the extra wait lets a surplus one from the remaining events
    // show up and fail the comparison.
    QTest::qWait(300);
    EXPECT_EQ(host->recorded().mid(before), "\r\r");
}

// Delete on a chart cart runs the log-out keys a second apart under a status
// window, then the line goes down. A host that ends the session on ":q!"
// drops it in the middle of them; either way the line is handled as dropped
// once, when the sequence is over, not while its status window still shows.
struct ChartCartLogoutCase
{
    const char* name;
    const char* hostScript;
};

class HalvanexChartCartLogout : public HalvanexSession, public ::testing::WithParamInterface<ChartCartLogoutCase>
{
};

TEST_P(HalvanexChartCartLogout, TheLineIsHandledAsDroppedWhenTheKeysAreDone)
{
    IniFile(startIn.filePath(QStringLiteral("halvane.ini"))).writeInt("Options Section", "UseAltDEL", 0);
    Open(GetParam().hostScript);
    doc().stationFunction = 1;
    const auto logoutStatusShown = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == QStringLiteral("TORV Chart Cart Logout Status"))
                return true;
        return false;
    };
    QStringList shownDuringLogout;
    // Replaces the responder so that a message raised while the status window is visible is also
    // noted separately, which tells a drop reported too early from one reported at the end.
    MessageBox::setResponder([&](const MessageBox::Request& request) {
        boxes.append(request.text);
        if (logoutStatusShown())
            shownDuringLogout.append(request.text);
        return int(MessageBox::IdOk);
    });
    QTest::keyClick(&view(), Qt::Key_Delete);
    EXPECT_TRUE(logoutStatusShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 15000));
    // A second report of the same drop would arrive in this time and make the list longer than
    // one.
    QTest::qWait(300);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The connection has dropped.")});
    EXPECT_TRUE(shownDuringLogout.isEmpty()) << shownDuringLogout.join('|').toStdString();
    EXPECT_FALSE(logoutStatusShown());
    EXPECT_EQ(doc().connection(), nullptr);
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
}

// Both hosts wait for 0x7f, escape and ":q!". The first then drops the line itself, while the
// second waits for one more 0x7f and leaves the drop to the client. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hosts, HalvanexChartCartLogout,
    ::testing::Values(ChartCartLogoutCase{"HostQuitsOnQ", "expect \"\\x7f\"\nexpect \"\\x1b\"\nexpect \":q!\\r\"\ndrop\n"},
                      ChartCartLogoutCase{"HostWaitsForTheDrop",
                                          "expect \"\\x7f\"\nexpect \"\\x1b\"\nexpect \":q!\\r\"\nexpect \"\\x7f\"\n"}),
    [](const ::testing::TestParamInfo<ChartCartLogoutCase>& info) { return std::string(info.param.name); });

} // namespace
