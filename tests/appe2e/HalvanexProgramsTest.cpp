/*
 * Starts real local programs from the view of a running session and checks who gets the keys, the
 * clicks and the end of the line meanwhile. The sleep commands open no window of their own; where
 * one is needed, FakeProgramWindows logs what would be done to it, named by the program's process
 * id.
 */
#include "FakeProgramWindows.h"
#include "HalvanexFixture.h"

#include <HalvaneView.h>

#include <QSignalSpy>

namespace {

// Programs the session window's view waits for, in the real program.
class HalvanexPrograms : public HalvanexSession
{
};

TEST_F(HalvanexPrograms, ProgramWithoutWindowLeavesTheKeysToTheSession)
{
    Open("");
    QSignalSpy finished(&view().programs(), &LocalProgramRunner::programFinished);
    // The program's 3 seconds outlast the 2.5 second wait for the key, so a key that arrives in
    // time arrived while the program ran.
    view().RunLocalProgram("sleep 3", false, true);
    QTest::keyClick(&view(), Qt::Key_K);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().endsWith("k"); }, 2500))
        << host->recorded().toHex().constData();
    EXPECT_EQ(finished.count(), 0); // the program still ran
}

TEST_F(HalvanexPrograms, ClickRaisesTheProgramWindowAndTheDroppedLineClosesIt)
{
    Open("pause 1500\ndrop\n");
    FakeProgramWindows windows;
    view().RunLocalProgram("sleep 10", false, true);
    const QByteArray window = QByteArray::number(view().programs().lastProgramPid());
    QTest::mouseClick(&view(), Qt::LeftButton, {}, view().cellGeometry().CellRectToPixels({4, 4, 5, 5}).center());
    EXPECT_EQ(windows.log.take(), "front " + window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.contains(QStringLiteral("The connection has dropped.")); },
                                10000));
    EXPECT_TRUE(windows.log.take().contains("close " + window));
}

} // namespace
