// The secure copy's window: what it shows while the copy program reports,
// and the one answer of a cancelled copy.
#include "ScriptedCopyProgram.h"

#include <ProcessRunner.h>
#include <SecureTxfr.h>

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Looks a control up by its object name, which must be the decimal form of its id. The result is
// null when no child has both that name and type T, so a caller that dereferences it at once
// relies on the control being there.
template <typename T>
T* Control(QWidget& window, int id)
{
    return window.findChild<T*>(QString::number(id));
}

TEST(SecureTxfr, ShowsTheReportedPercentageAndCancelAnswersCancel)
{
    const struct
    {
        int direction;
        QString caption;
        QString fileText;
    } cases[] = {
        {SecureCopyRun::Receive, QStringLiteral("Receiving File"), QStringLiteral("Writing /tmp/lab.txt")},
        {SecureCopyRun::Send, QStringLiteral("Sending File"), QStringLiteral("Reading /tmp/lab.txt")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        QTemporaryDir dir;
        ProcessRunner runner;
        // Held by QPointer because the window has no parent and is expected to delete itself after
        // the cancel; the isNull() wait further down checks just that.
        QPointer<CSecureTxfr> window = new CSecureTxfr(runner, nullptr);
        QSignalSpy answers(window.data(), &CSecureTxfr::answered);
        SecureCopyRun::Request request;
        request.localFile = QStringLiteral("/tmp/lab.txt");
        request.remoteFile = "/usr/lab/out.txt";
        request.direction = c.direction;
        request.login = "tvpscp";
        request.host = "127.0.0.2";
        ASSERT_TRUE(window->StartHelper(scriptedCopyProgram(dir, {"Connecting to ward", "45"}, true), request));
        EXPECT_EQ(window->windowTitle(), c.caption);
        auto* percent = Control<QLabel>(*window, TransferWindowControls::PercentTextId);
        ASSERT_TRUE(percent);
        // Waiting runs the event loop, which the reports need in order to arrive. A failure stops
        // the test here, since the checks that follow assume 45 is already shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return percent->text() == QStringLiteral("45%"); }, 10000))
            << percent->text().toStdString();
        EXPECT_EQ(Control<QProgressBar>(*window, TransferWindowControls::ProgressBarId)->value(), 45);
        EXPECT_EQ(Control<QLabel>(*window, TransferWindowControls::FileTextId)->text(), c.fileText);

        Control<QPushButton>(*window, TransferWindowControls::IdCancel)->click();
        // The answer has to come during the click itself, as nothing waits in between. ASSERT
        // keeps answers[0] from being read out of an empty list.
        ASSERT_EQ(answers.size(), 1);
        EXPECT_EQ(answers[0][0].toByteArray(), "CANCEL\n");
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
        // Gives a late second answer time to turn up, for instance one caused by the copy program
        // ending after the cancel.
        QTest::qWait(200);
        EXPECT_EQ(answers.size(), 1);
        EXPECT_EQ(runner.runningCount(), 0);
    }
}

TEST(SecureTxfr, PercentagesAreShownUpToAHundred)
{
    ProcessRunner runner;
    CSecureTxfr window(runner, nullptr);
    // Pairs of the value set and the value shown: 140 must appear as 100 in both the bar and the
    // text.
    for (const auto& [given, shown] : {std::pair{0, 0}, {37, 37}, {100, 100}, {140, 100}}) {
        window.SetPercentage(given);
        EXPECT_EQ(Control<QProgressBar>(window, TransferWindowControls::ProgressBarId)->value(), shown);
        EXPECT_EQ(Control<QLabel>(window, TransferWindowControls::PercentTextId)->text(),
                  QStringLiteral("%1%").arg(shown));
    }
}

} // namespace
