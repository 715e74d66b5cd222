/*
 * Checks that host commands meant for the frame, and Alt+Delete on the canvas, leave the view as
 * signals and send nothing to the host.
 */
#include "MapViewFixture.h"

#include <LvText.h>
#include <MapCanvas.h>

#include <QSignalSpy>
#include <QTest>

namespace {

TEST_F(MapView, HelpAndDashboardCodesRunTheFramesCommands)
{
    Add<CLvText>(3, {10, 10, 110, 40});
    Show();
    QSignalSpy asked(view.get(), &CLvEditView::frameCommandRequested);
    const std::pair<const char*, int> cases[] = {
        {"0012400000", 32866}, // online help
        {"0013300000", 32894}, // physicians' web page
        {"0014900000", 32951}, // system dashboard
    };
    // Each command is 00, a three-digit code and a five-digit object ID, so 0012400000 is code 124
    // for object 0, an ID no object here has.
    for (auto [command, id] : cases) {
        // The spy keeps adding up, so without this the second round would count 2.
        asked.clear();
        commands->ExecuteObjectCommand(command);
        ASSERT_EQ(asked.size(), 1) << command;
        EXPECT_EQ(asked[0][0].toInt(), id) << command;
    }
    EXPECT_TRUE(session.sent.isEmpty());
    EXPECT_TRUE(messages.isEmpty()); // not taken for unknown objects
}

TEST_F(MapView, AltDeleteAsksForTheTerminalsAltDelete)
{
    Add<CLvText>(3, {10, 10, 110, 40});
    Show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->canvas()->setFocus();
    QSignalSpy asked(view.get(), &CLvEditView::altDeleteRequested);
    QTest::keyClick(view->canvas(), Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(session.sent.isEmpty());
}

} // namespace
