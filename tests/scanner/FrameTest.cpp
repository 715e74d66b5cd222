// The frame over a scripted scanner: scan, delete, adjust, options, the
// page properties dialog, crop and rotate through the view, the command
// enabling rules, the status panes, closing and the window placement.
#include "DialogAnswers.h"
#include "ScanTestSupport.h"
#include "ScriptedScanner.h"

#include <LumagrabIds.h>
#include <LumagrabView.h>
#include <MainFrame.h>
#include <ScanRun.h>
#include <ScanSettings.h>

#include <MessageBox.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

#include <future>

using namespace LumagrabIds;

namespace {

// Runs a real CMainFrame with nobody at the screen. Scans come from the scripted scanner, modal
// dialogs are answered from one queue and message boxes from another. A test must queue its rounds
// and answers before the call that uses them, because the dialogs run inside that call.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each message box is recorded and then takes the next reply in order. With no reply
        // queued it gets Cancel, so an unexpected question cannot hang the test, and its text
        // still shows up in messages.
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            messages.append(request.text);
            if (replies.empty())
                return int(MessageBox::IdCancel);
            const int reply = replies.front();
            replies.pop_front();
            return reply;
        });
    }
    // The responder captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { MessageBox::setResponder({}); }

    std::unique_ptr<CMainFrame> makeFrame(const ScanCmdInfo& options = ScanCmdInfo())
    {
        // std::ref makes the frame call the fixture's own queue. With a copy, answers pushed after
        // this point would never reach the frame, and asked() would stay at 0.
        auto frame = std::make_unique<CMainFrame>(scanner, options, std::ref(answers));
        return frame;
    }

    // Scans the images in colour at the dialog's page number (appending).
    void scanImages(CMainFrame& frame, const QList<QImage>& images)
    {
        // The round is queued before OnScan, which opens the dialog and takes the pages before it
        // returns. Callers can therefore check the document right after this helper.
        scanner.rounds.push_back({false, images, Scanner::AcquireResult::Done});
        answers.push([](QDialog& dialog) {
            DialogAnswers::control<QRadioButton>(dialog, PageProperties::Colour)->setChecked(true);
            dialog.accept();
        });
        frame.OnScan();
    }

    // Reads the action as it stands, without asking for a refresh, so the tests also prove that
    // the frame updated it by itself. The id must belong to an existing action.
    bool enabled(CMainFrame& frame, int id) { return frame.action(id)->isEnabled(); }

    // These members outlive the frames, which are locals of the test bodies, so the references a
    // frame holds to the scanner and the answers stay valid until it is gone.
    ScriptedScanner scanner;
    DialogAnswers answers;
    QStringList messages;
    std::deque<int> replies;
};

TEST_F(FrameTest, NoScannerMeansNoDialog)
{
    // Set before the frame exists, so that even its first listing of sources finds no scanner.
    scanner.available = false;
    auto frame = makeFrame();
    frame->OnScan();
    EXPECT_EQ(messages, QStringList{QStringLiteral("No scanner detected")});
    EXPECT_EQ(answers.asked(), 0);
    EXPECT_FALSE(enabled(*frame, IdSelectSource));
}

TEST_F(FrameTest, ScannedPagesFillTheViewAndThePanes)
{
    auto frame = makeFrame();
    QStringList progress;
    // Connected before the scan so that the whole sequence is caught. The empty strings are the
    // moments when the status bar is cleared: once between listing and scanning, and once at the
    // end.
    QObject::connect(frame->statusBar(), &QStatusBar::messageChanged,
                     [&](const QString& text) { progress.append(text); });
    scanImages(*frame, {solidImage(4, 3, Qt::red), solidImage(5, 2, Qt::blue)});
    EXPECT_EQ(progress, (QStringList{QStringLiteral("Looking for scanners..."), QString(), QStringLiteral("Scanning..."), QStringLiteral("Scanning... 1 page(s) received"),
                                     QStringLiteral("Scanning... 2 page(s) received"), QString()}));
    EXPECT_EQ(frame->document().pageCount(), 2);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Untitled - Page 1 of 2 - lumagrab"));
    EXPECT_EQ(frame->pane(PaneImage)->text(), QStringLiteral("4x3 24-bit color"));
    EXPECT_EQ(frame->pane(PaneZoom)->text(), QStringLiteral("100%"));
    settleSizes(frame->document());
    const ScanDocument& document = frame->document();
    // The expected text is built from the document's own figures, so it does not depend on how
    // well the images compress. The first number is the shown page alone, the second the sum of
    // both pages.
    EXPECT_EQ(frame->pane(PaneSize)->text(),
              QStringLiteral("Size page: %1 total: %2")
                  .arg(document.page(0)->compressedSize)
                  .arg(document.page(0)->compressedSize + document.page(1)->compressedSize));
    frame->action(IdNextPage)->trigger();
    EXPECT_EQ(frame->pane(PaneImage)->text(), QStringLiteral("5x2 24-bit color"));
    EXPECT_EQ(scanner.seen.back().source, QStringLiteral("Scripted Flatbed"));
}

TEST_F(FrameTest, CommandsFollowTheirRules)
{
    auto frame = makeFrame();
    EXPECT_FALSE(enabled(*frame, IdRotate));
    EXPECT_FALSE(enabled(*frame, IdDelete));
    EXPECT_FALSE(enabled(*frame, IdFileSave));
    scanImages(*frame, {solidImage(40, 30, Qt::red)});
    EXPECT_TRUE(enabled(*frame, IdFileSave));
    EXPECT_TRUE(enabled(*frame, IdDelete));
    EXPECT_FALSE(enabled(*frame, IdCrop));
    // The two flags are the expected states of Enlarge and Reduce after the command has run, not
    // before it.
    struct Step { int command; int zoom; bool enlarge; bool reduce; };
    // Zoom moves in steps of 20 from 100. Enlarge goes off on reaching 200, and a single Reduce to
    // 180 brings it back.
    const Step steps[] = {
        {IdEnlarge, 120, true, true}, {IdEnlarge, 140, true, true}, {IdEnlarge, 160, true, true},
        {IdEnlarge, 180, true, true}, {IdEnlarge, 200, false, true}, {IdReduce, 180, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.zoom);
        frame->action(s.command)->trigger();
        EXPECT_EQ(frame->view().zoom(), s.zoom);
        EXPECT_EQ(enabled(*frame, IdEnlarge), s.enlarge);
        EXPECT_EQ(enabled(*frame, IdReduce), s.reduce);
    }
    // Eight steps of 20 take 180 down to exactly 20, the lower limit. The view is called directly
    // here, so the action and the zoom pane must follow the view and not just their own command.
    for (int i = 0; i < 8; ++i)
        frame->view().OnReduce();
    EXPECT_EQ(frame->view().zoom(), 20);
    EXPECT_FALSE(enabled(*frame, IdReduce));
    EXPECT_EQ(frame->pane(PaneZoom)->text(), QStringLiteral("20%"));
    settleSizes(frame->document());
}

TEST_F(FrameTest, DeleteAsksAndAnEmptyDocumentScansAgain)
{
    auto frame = makeFrame();
    scanImages(*frame, {solidImage(4, 3, Qt::red), solidImage(4, 3, Qt::blue)});
    frame->action(IdLastPage)->trigger();
    // One reply for each deletion: the first is declined and leaves both pages, the second removes
    // page 2, and the third empties the document.
    replies = {MessageBox::IdCancel, MessageBox::IdOk, MessageBox::IdOk};
    frame->OnDeletePage();
    EXPECT_EQ(frame->document().pageCount(), 2);
    frame->OnDeletePage();
    EXPECT_EQ(pageColours(frame->document()), (QList<QRgb>{qRgb(255, 0, 0)}));
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Are you sure you want to delete page 2?"),
                                     QStringLiteral("Are you sure you want to delete page 2?")}));
    // Taken just before the last page goes, so that the earlier scan dialog is not counted again.
    const int asked = answers.asked();
    frame->OnDeletePage();
    EXPECT_EQ(frame->document().pageCount(), 0);
    EXPECT_FALSE(frame->view().pageShown());
    // The new scan does not start inside OnDeletePage but through the event loop, so events must
    // be processed before its dialog can be counted. No answer is queued, so that dialog is
    // cancelled and the document stays empty.
    QCoreApplication::processEvents();
    EXPECT_EQ(answers.asked(), asked + 1); // the page properties dialog of a new scan
    settleSizes(frame->document());
}

TEST_F(FrameTest, ThePagePropertiesDialogChecksThePageNumber)
{
    auto frame = makeFrame();
    scanImages(*frame, {solidImage(4, 3, Qt::red)});
    scanner.rounds.push_back({false, {solidImage(4, 3, Qt::blue)}, Scanner::AcquireResult::Done});
    answers.push([this](QDialog& dialog) {
        auto* page = DialogAnswers::control<QLineEdit>(dialog, PageProperties::Page);
        // With one page in the document the field offers 2, the place after the last page, which
        // is also the highest number allowed.
        EXPECT_EQ(page->text(), QStringLiteral("2"));
        DialogAnswers::control<QRadioButton>(dialog, PageProperties::BlackWhite)->setChecked(true);
        // The estimate follows the colour choice at once. Both figures fit 935000 pixels: one bit
        // each gives 116875 bytes, three bytes each give 2805000.
        EXPECT_EQ(DialogAnswers::control<QLabel>(dialog, PageProperties::Estimate)->text(),
                  QStringLiteral("116875 bytes"));
        DialogAnswers::control<QRadioButton>(dialog, PageProperties::Colour)->setChecked(true);
        EXPECT_EQ(DialogAnswers::control<QLabel>(dialog, PageProperties::Estimate)->text(),
                  QStringLiteral("2805000 bytes"));
        // Page 3 would leave a gap after the single page. The dialog refuses to close, which
        // leaves its result at Rejected, and puts the offered number back in the field.
        page->setText(QStringLiteral("3"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(page->text(), QStringLiteral("2"));
        EXPECT_EQ(messages, QStringList{QStringLiteral("Please enter a page number from 1 to 2")});
        // A number already in use inserts instead of replacing: the blue page becomes page 1 and
        // the red one moves to page 2.
        page->setText(QStringLiteral("1"));
        dialog.accept();
    });
    frame->OnScan();
    EXPECT_EQ(pageColours(frame->document()), (QList<QRgb>{qRgb(0, 0, 255), qRgb(255, 0, 0)}));
    EXPECT_EQ(ScanSettings::readInt("Scan Properties", "Color", -1), 2);
    settleSizes(frame->document());
}

TEST_F(FrameTest, CommandLineValuesWinAndAreNotStored)
{
    // The stored resolution of 150 competes with 300 from the options, while the size has only its
    // stored value. This shows that each setting is resolved on its own.
    ScanSettings::writeInt("Scan Properties", "Resolution", 150);
    ScanSettings::writeInt("Scan Properties", "Size", 1);
    ScanCmdInfo options;
    options.resolution = 300;
    auto frame = makeFrame(options);
    scanner.rounds.push_back({false, {solidImage(4, 3, Qt::red)}, Scanner::AcquireResult::Done});
    answers.push([](QDialog& dialog) {
        EXPECT_EQ(DialogAnswers::control<QComboBox>(dialog, PageProperties::Resolution)->currentText(),
                  QStringLiteral("300"));
        EXPECT_EQ(DialogAnswers::control<QComboBox>(dialog, PageProperties::Size)->currentIndex(), 1);
        DialogAnswers::control<QComboBox>(dialog, PageProperties::Size)->setCurrentIndex(2);
        dialog.accept();
    });
    frame->OnScan();
    EXPECT_EQ(scanner.seen.back().resolution, 300);
    // The width belongs to size entry 2 picked in the dialog, not to the stored entry 1: 7200
    // twips are 5 inches at 1440 to the inch.
    EXPECT_EQ(scanner.seen.back().widthTwips, 7200);
    // Accepting the dialog stores the size the user changed, but leaves the 150 alone, since the
    // 300 came from the command line and holds for this run only.
    EXPECT_EQ(ScanSettings::readInt("Scan Properties", "Resolution", -1), 150);
    EXPECT_EQ(ScanSettings::readInt("Scan Properties", "Size", -1), 2);
    settleSizes(frame->document());
}

TEST_F(FrameTest, AFailedSourceListIsReported)
{
    // Unlike a missing scanner, a failed listing still opens the dialog, with an empty source
    // list. The error code is reported in a message, and the answer cancels so that no scan round
    // is needed.
    scanner.enumResult = -3;
    auto frame = makeFrame();
    answers.push([](QDialog& dialog) {
        EXPECT_EQ(DialogAnswers::control<QListWidget>(dialog, PageProperties::Source)->count(), 0);
        dialog.reject();
    });
    frame->OnScan();
    EXPECT_EQ(messages, QStringList{QStringLiteral("EnumSources() returned -3")});
}

TEST_F(FrameTest, AdjustCancelledAfterPreviewLeavesThePage)
{
    auto frame = makeFrame();
    scanImages(*frame, {solidImage(4, 3, QColor(100, 100, 100))});
    answers.push([&](QDialog& dialog) {
        // With the preview on, an edit in the dialog reaches the page at once: brightness 200
        // turns the grey of 100 into 151 in the view while the dialog is still open.
        DialogAnswers::control<QCheckBox>(dialog, AdjustImage::Preview)->setChecked(true);
        DialogAnswers::control<QLineEdit>(dialog, AdjustImage::BrightnessEdit)->setText(QStringLiteral("200"));
        EXPECT_EQ(frame->document().currentPage()->brightness, 200);
        EXPECT_EQ(frame->view().viewBitmap().pixel(0, 0), qRgb(151, 151, 151));
        EXPECT_TRUE(DialogAnswers::control<QPushButton>(dialog, AdjustImage::Reset)->isEnabled());
        dialog.reject();
    });
    frame->OnAdjust();
    // Cancelling undoes what the preview did to the page, both the stored value and the shown
    // pixels.
    EXPECT_EQ(frame->document().currentPage()->brightness, 0);
    EXPECT_EQ(frame->view().viewBitmap().pixel(0, 0), qRgb(100, 100, 100));
    // The state of the preview box is kept even though the dialog was cancelled. It lives in the
    // settings and outlasts this frame, so it is put back to 0 afterwards.
    EXPECT_EQ(ScanSettings::readInt("Adjustments", "Preview Adjustments", -1), 1);
    ScanSettings::writeInt("Adjustments", "Preview Adjustments", 0);
    settleSizes(frame->document());
}

TEST_F(FrameTest, AdjustApplyResetAndPreviewSwitching)
{
    auto frame = makeFrame();
    scanImages(*frame, {solidImage(4, 3, QColor(100, 100, 100))});
    answers.push([&](QDialog& dialog) {
        auto* brightness = DialogAnswers::control<QLineEdit>(dialog, AdjustImage::BrightnessEdit);
        auto* apply = DialogAnswers::control<QPushButton>(dialog, AdjustImage::Apply);
        auto* reset = DialogAnswers::control<QPushButton>(dialog, AdjustImage::Reset);
        auto* preview = DialogAnswers::control<QCheckBox>(dialog, AdjustImage::Preview);
        auto* slider = DialogAnswers::control<QSlider>(dialog, AdjustImage::BrightnessSlider);
        // Switched off explicitly so that the stored preview setting cannot decide the outcome.
        // Edits then move the slider and enable the buttons, but the page keeps 0 until Apply is
        // clicked.
        preview->setChecked(false);
        brightness->setText(QStringLiteral("300"));
        EXPECT_EQ(slider->value(), 300);
        EXPECT_TRUE(apply->isEnabled());
        EXPECT_TRUE(reset->isEnabled());
        EXPECT_EQ(frame->document().currentPage()->brightness, 0);
        apply->click();
        EXPECT_FALSE(apply->isEnabled());
        EXPECT_EQ(frame->document().currentPage()->brightness, 300);
        // Preview on applies at once; off shows the starting values again
        // but keeps the edited ones in the dialog.
        slider->setValue(-200);
        EXPECT_EQ(brightness->text(), QStringLiteral("-200"));
        preview->setChecked(true);
        EXPECT_EQ(frame->document().currentPage()->brightness, -200);
        preview->setChecked(false);
        // The page returns to 0, the value it had when the dialog opened, and not to the 300
        // applied in between.
        EXPECT_EQ(frame->document().currentPage()->brightness, 0);
        EXPECT_EQ(brightness->text(), QStringLiteral("-200"));
        EXPECT_TRUE(apply->isEnabled());
        reset->click();
        EXPECT_EQ(brightness->text(), QStringLiteral("0"));
        EXPECT_FALSE(reset->isEnabled());
        // Accepting applies the pending 50 without a click on Apply. The document's default stays
        // at 0, because the box for later scans was not checked.
        brightness->setText(QStringLiteral("50"));
        dialog.accept();
    });
    frame->OnAdjust();
    EXPECT_EQ(frame->document().currentPage()->brightness, 50);
    EXPECT_EQ(frame->document().defaultBrightness(), 0);
    ScanSettings::writeInt("Adjustments", "Preview Adjustments", 0);
    settleSizes(frame->document());
}

TEST_F(FrameTest, DuplexPassesExcludeEachOther)
{
    auto frame = makeFrame();
    // Type 2 selects two passes. The dialog shows that choice even while duplex itself is off.
    frame->document().setDuplexType(2);
    scanner.rounds.push_back({false, {solidImage(4, 3, Qt::red)}, Scanner::AcquireResult::Done});
    answers.push([](QDialog& dialog) {
        auto* duplex = DialogAnswers::control<QCheckBox>(dialog, PageProperties::Duplex);
        auto* one = DialogAnswers::control<QCheckBox>(dialog, PageProperties::OnePass);
        auto* two = DialogAnswers::control<QCheckBox>(dialog, PageProperties::TwoPass);
        EXPECT_FALSE(duplex->isChecked());
        EXPECT_FALSE(one->isEnabled());
        EXPECT_TRUE(two->isChecked());
        // The duplex box has to be on first, because click() does nothing on a disabled button.
        // Choosing one pass then clears two passes, and the scan and the document both receive
        // type 1.
        duplex->setChecked(true);
        EXPECT_TRUE(one->isEnabled());
        one->click();
        EXPECT_TRUE(one->isChecked());
        EXPECT_FALSE(two->isChecked());
        dialog.accept();
    });
    frame->OnScan();
    EXPECT_TRUE(scanner.seen.back().duplex);
    EXPECT_EQ(scanner.seen.back().duplexMode, 1);
    EXPECT_EQ(frame->document().duplexType(), 1);
    EXPECT_FALSE(scanner.driverInterfaceAsked.back());
    settleSizes(frame->document());
}

TEST_F(FrameTest, AdjustOkCanReachEveryPageAndLaterScans)
{
    auto frame = makeFrame();
    scanImages(*frame, {solidImage(4, 3, Qt::red), solidImage(4, 3, Qt::blue)});
    answers.push([](QDialog& dialog) {
        DialogAnswers::control<QLineEdit>(dialog, AdjustImage::ContrastEdit)->setText(QStringLiteral("-300"));
        DialogAnswers::control<QLineEdit>(dialog, AdjustImage::SharpnessEdit)->setText(QStringLiteral("40"));
        EXPECT_TRUE(DialogAnswers::control<QPushButton>(dialog, AdjustImage::Apply)->isEnabled());
        // The first box spreads the values from the current page to all pages already scanned, the
        // second makes them the defaults for pages still to come. The two are independent, so both
        // are checked here.
        DialogAnswers::control<QCheckBox>(dialog, AdjustImage::ApplyToScanned)->setChecked(true);
        DialogAnswers::control<QCheckBox>(dialog, AdjustImage::ApplyToFuture)->setChecked(true);
        dialog.accept();
    });
    frame->OnAdjust();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(frame->document().page(i)->contrast, -300);
        EXPECT_EQ(frame->document().page(i)->sharpness, 40);
    }
    // The green page is scanned after the dialog has closed and still gets the contrast of -300,
    // which can only come from the new defaults. They are set back to 0 below.
    scanImages(*frame, {solidImage(4, 3, Qt::green)});
    EXPECT_EQ(frame->document().page(2)->contrast, -300);
    frame->document().setDefaultAdjustments(0, 0, 0);
    settleSizes(frame->document());
}

TEST_F(FrameTest, OptionsSetTheDefaultZoom)
{
    auto frame = makeFrame();
    answers.push([](QDialog& dialog) {
        auto* zoom = DialogAnswers::control<QComboBox>(dialog, Options::DefaultZoom);
        EXPECT_EQ(zoom->currentText(), QStringLiteral("100"));
        // Ten entries match the zoom range in steps of 20: 20, 40 and so on up to 200.
        EXPECT_EQ(zoom->count(), 10);
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("60")));
        dialog.accept();
    });
    frame->OnOptions();
    EXPECT_EQ(frame->document().defaultZoom(), 60);
    EXPECT_EQ(ScanSettings::readInt("Settings", "Default Zoom", -1), 60);
    // The default zoom is a stored setting, and other tests expect a new view to start at 100.
    ScanSettings::writeInt("Settings", "Default Zoom", 100);
}

TEST_F(FrameTest, DraggingSelectsTheCropRectangleAndCropTrims)
{
    auto frame = makeFrame();
    // The window is shown at a size that has room for the 200 by 100 page, so that the mouse
    // positions below fall on it.
    frame->resize(600, 500);
    frame->show();
    scanImages(*frame, {solidImage(200, 100, Qt::red)});
    QWidget* viewport = frame->view().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(viewport, QPoint(60, 50));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(60, 50));
    // At 100% the drag gives page pixels directly: from (10, 20) to (60, 50) is 50 wide and 30
    // high. The end point itself is not included.
    EXPECT_EQ(frame->view().cropRect(), QRect(10, 20, 50, 30));
    EXPECT_TRUE(enabled(*frame, IdCrop));
    frame->action(IdCrop)->trigger();
    EXPECT_EQ(frame->document().currentPage()->bitmap.size(), QSize(50, 30));
    // Cropping uses up the selection, so Crop goes off again. The rotation after it works on the
    // trimmed page and turns 50 by 30 into 30 by 50.
    EXPECT_FALSE(enabled(*frame, IdCrop));
    frame->action(IdRotate)->trigger();
    EXPECT_EQ(frame->view().viewBitmap().size(), QSize(30, 50));
    // A click outside any page beeps and selects nothing.
    frame->document().deleteCurrentPage();
    // The only page has just been deleted, so no point of the viewport can hit one.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(frame->view().cropRect().isEmpty());
    settleSizes(frame->document());
}

TEST_F(FrameTest, SelectSourceChoosesTheNextScansSource)
{
    auto frame = makeFrame();
    answers.push([](QDialog& dialog) {
        // This dialog's list is found by its object name, not by a numeric id as in the page
        // properties dialog. Row 1 is the second source.
        dialog.findChild<QListWidget*>(QStringLiteral("sources"))->setCurrentRow(1);
        dialog.accept();
    });
    frame->OnSelectSource();
    EXPECT_EQ(frame->document().source(), QStringLiteral("Scripted Feeder"));
    scanner.rounds.push_back({false, {solidImage(4, 3, Qt::red)}, Scanner::AcquireResult::Done});
    answers.push([](QDialog& dialog) {
        // The choice is carried over as the preselected row, so accepting the next dialog
        // unchanged scans from the feeder.
        EXPECT_EQ(DialogAnswers::control<QListWidget>(dialog, PageProperties::Source)->currentItem()->text(),
                  QStringLiteral("Scripted Feeder"));
        dialog.accept();
    });
    frame->OnScan();
    EXPECT_EQ(scanner.seen.back().source, QStringLiteral("Scripted Feeder"));
    settleSizes(frame->document());
}

TEST_F(FrameTest, TheFirstListingKeepsTheWindowWorking)
{
    // The backend takes its time: the frame comes up and pages change while
    // it is still listing.
    std::promise<void> release;
    // A shared future can be copied, which the hook needs to be stored as a function object; a
    // plain future can only be moved.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> timedOut = false;
    scanner.whileListing = [released, &timedOut] {
        // The wait has a limit so that a listing which blocks the window makes the test fail
        // instead of hanging: release would then never be reached. The flag is atomic because the
        // listing runs beside the test's own thread.
        if (released.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
            timedOut = true;
    };
    auto frame = makeFrame();
    EXPECT_FALSE(enabled(*frame, IdSelectSource));
    scanner.rounds.push_back({false, {solidImage(4, 3, Qt::red), solidImage(5, 2, Qt::blue)},
                              Scanner::AcquireResult::Done});
    ScanRequest request;
    // Calls runScan directly because OnScan would need the listing that is being held back. Pages
    // can thus arrive and be turned while it is still waiting.
    ASSERT_TRUE(runScan(scanner, frame->document(), request));
    frame->action(IdNextPage)->trigger();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Untitled - Page 2 of 2 - lumagrab"));
    EXPECT_EQ(scanner.listings, 1);
    EXPECT_FALSE(enabled(*frame, IdSelectSource));
    release.set_value();
    // The end of the listing reaches the frame through the event loop, so the check is repeated
    // while events are processed.
    QTRY_VERIFY(enabled(*frame, IdSelectSource));
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(scanner.listings, 1);
    // The hook refers to the local timedOut, while the scanner lives on in the fixture after this
    // function returns.
    scanner.whileListing = {};
    settleSizes(frame->document());
}

TEST_F(FrameTest, SourcesAreListedAgainOnlyForSelectSourceAndScan)
{
    auto frame = makeFrame();
    scanImages(*frame, {solidImage(4, 3, Qt::red), solidImage(5, 2, Qt::blue)});
    const int afterScan = scanner.listings;
    EXPECT_EQ(afterScan, 1); // the scan took the first listing, still under way
    // Paging, zooming and rotating all update the commands, yet none of them may list the sources,
    // since that can take long on a slow backend.
    frame->action(IdNextPage)->trigger();
    frame->action(IdEnlarge)->trigger();
    frame->action(IdRotate)->trigger();
    frame->action(IdPreviousPage)->trigger();
    EXPECT_EQ(scanner.listings, afterScan);

    scanner.sourceNames.append(QStringLiteral("Ward Scanner 2"));
    answers.push([](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("sources"));
        // The frame already holds a list of two sources. The third can only appear if Select
        // Source lists again instead of using that one.
        EXPECT_EQ(list->count(), 3);
        list->setCurrentRow(2);
        dialog.accept();
    });
    frame->OnSelectSource();
    EXPECT_EQ(scanner.listings, afterScan + 1);
    EXPECT_EQ(frame->document().source(), QStringLiteral("Ward Scanner 2"));

    // The chosen scanner was unplugged: the next scan lists again and finds none.
    scanner.available = false;
    // No answer is queued for this scan, as the fresh listing stops it with a message before any
    // dialog opens.
    frame->OnScan();
    EXPECT_EQ(scanner.listings, afterScan + 2);
    EXPECT_EQ(messages, QStringList{QStringLiteral("No scanner detected")});
    EXPECT_FALSE(enabled(*frame, IdSelectSource));
    settleSizes(frame->document());
}

TEST_F(FrameTest, ThePageFieldTakesNoNumberAboveThreeHundred)
{
    auto frame = makeFrame();
    // The largest document the page field can still number, made of 1 by 1 images to keep it
    // small.
    std::vector<QImage> many(300, solidImage(1, 1, Qt::white));
    scanImages(*frame, QList<QImage>(many.begin(), many.end()));
    ASSERT_EQ(frame->document().pageCount(), 300);
    answers.push([this](QDialog& dialog) {
        // The field offers the next place, 301, although it lies above the limit. Accepting it
        // unchanged is refused with the fixed range message, and the dialog then has to be
        // cancelled to end the scan.
        EXPECT_EQ(DialogAnswers::control<QLineEdit>(dialog, PageProperties::Page)->text(), QStringLiteral("301"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Please enter an integer between 1 and 300.")});
        dialog.reject();
    });
    frame->OnScan();
    settleSizes(frame->document());
}

TEST_F(FrameTest, ClosingAsksToSaveChanges)
{
    auto frame = makeFrame();
    frame->show();
    scanImages(*frame, {solidImage(4, 3, Qt::red)});
    // Cancel stops the closing and leaves the window open; No closes it and drops the scanned
    // page. The question comes each time because the first attempt saved nothing.
    replies = {MessageBox::IdCancel, MessageBox::IdNo};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Save changes to Untitled?"), QStringLiteral("Save changes to Untitled?")}));
    settleSizes(frame->document());
}

TEST_F(FrameTest, SavingAnUntitledDocumentAsksForItsNameOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("consent.csd"));
    auto frame = makeFrame();
    scanImages(*frame, {solidImage(4, 3, Qt::red)});
    answers.push([&](QDialog& dialog) {
        // The queue hands over every dialog as a QDialog. The cast relies on Save opening a file
        // dialog as the next one.
        auto& files = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        files.selectFile(path);
        dialog.accept();
    });
    // Taken after the scan, whose own dialog also counts, so that only dialogs opened by saving
    // are measured.
    const int asked = answers.asked();
    EXPECT_TRUE(frame->OnSave());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(frame->document().isModified());
    EXPECT_FALSE(enabled(*frame, IdFileSave));
    // Rotating changes the document again, so the second save has something to write. It goes to
    // the name already chosen, and both saves together ask once.
    frame->action(IdRotate)->trigger();
    EXPECT_TRUE(frame->OnSave());
    EXPECT_EQ(answers.asked(), asked + 1);
    settleSizes(frame->document());
}

TEST_F(FrameTest, PrintingGoesToThePrintersChoice)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    auto frame = makeFrame();
    scanImages(*frame, {solidImage(40, 30, Qt::red), solidImage(40, 30, Qt::blue)});
    answers.push([&](QDialog& dialog) {
        QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
        // The frame fills in the page range before the dialog opens: both scanned pages, 1 to 2.
        EXPECT_EQ(printer->fromPage(), 1);
        EXPECT_EQ(printer->toPage(), 2);
        // The dialog takes its choices into the printer when it closes.
        dialog.accept();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPrintRange(QPrinter::Selection);
    });
    frame->OnPrint();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_FALSE(bytes.contains("/Subtype /Image")); // the selection without a crop rectangle is blank
    // The choice of printing the selection is remembered for later runs, so it is set back to 0
    // below.
    EXPECT_EQ(ScanSettings::readInt("View", "Print Selection", -1), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ScanSettings::writeInt("View", "Print Selection", 0);
    settleSizes(frame->document());
}

TEST_F(FrameTest, TheWindowPlacementIsKept)
{
    {
        // The frame lives in its own block because its placement must be stored by the time it is
        // destroyed, before the settings are read.
        auto frame = makeFrame();
        frame->setGeometry(30, 40, 640, 480);
    }
    EXPECT_EQ(ScanSettings::readInt("WindowPos", "PosSaved", 0), 1);
    // The stored right edge is left plus width: 30 + 640 gives 670, not the 669 that
    // QRect::right() would return. Using the difference keeps the check independent of where the
    // window ended up.
    EXPECT_EQ(ScanSettings::readInt("WindowPos", "NormalRight", 0) - ScanSettings::readInt("WindowPos", "NormalLeft", 0), 640);
    auto frame = makeFrame();
    EXPECT_EQ(frame->geometry().size(), QSize(640, 480));
}

} // namespace
