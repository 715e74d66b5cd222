/*
 * Checks how a map is scaled onto a page and how print jobs open, take pages and end. The scaling
 * tests are plain arithmetic; the job tests show a map with two texts, answer the print dialog so
 * that the job goes to a PDF, and read that file back with pdfinfo and pdftotext, which have to be
 * installed. Host code 103 or 105 opens a job, 102 prints a page and 104 ends the job. The window
 * is disabled while a host job is open, and the tests check that it is enabled again afterwards.
 */
#include "MapViewFixture.h"
#include "ModalAnswer.h"

#include <LvText.h>
#include <MapCanvas.h>
#include <MapPageScaling.h>
#include <MapPrinter.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

TEST(MapPageScaling, ModesPlaceTheMapOnThePage)
{
    struct Case
    {
        const char* name;
        int mode;
        QSize original;
        QRect window;
        QSize viewport;
    };
    // Client 400 x 300, map 300 x 600, screen 1000 x 500, margins 10, 20,
    // 30, 40; page 2000 x 3000.
    const Case cases[] = {
        {"window fills the width in the client's proportions, centred", 1, {}, {-50, 0, 400, 300}, {2000, 1500}},
        {"screen fills the width in the screen's proportions", 0, {}, {-350, 0, 1000, 500}, {2000, 1000}},
        {"backdrop stretches backdrop and margins over the page", 2, {800, 600}, {-10, -20, 840, 660}, {2000, 3000}},
        {"backdrop mode without a backdrop prints as screen", 2, {}, {-350, 0, 1000, 500}, {2000, 1000}},
        {"a mode the map does not know prints as screen", 7, {800, 600}, {-350, 0, 1000, 500}, {2000, 1000}},
    };
    for (const Case& c : cases) {
        MapPrintGeometry g;
        g.scaleMode = c.mode;
        g.client = {400, 300};
        g.scroll = {300, 600};
        g.screen = {1000, 500};
        g.originalResolution = c.original;
        // Left, top, right, bottom. In mode 2 they widen the backdrop: 10 + 800 + 30 = 840 across
        // and 20 + 600 + 40 = 660 down, starting at -10, -20.
        g.margins = {10, 20, 30, 40};
        // In mode 1 the client's 400 are centred on the map's 300, so the window starts at (300 -
        // 400) / 2 = -50. The page is 5 times as wide as the client, so 300 becomes 1500 high.
        const MapPageMapping m = MapPageScaling(g, {2000, 3000});
        EXPECT_EQ(QRect(m.origin, m.window), c.window) << c.name;
        EXPECT_EQ(m.viewport, c.viewport) << c.name;
    }
}

TEST(MapPageScaling, EmptyExtentsDoNotDivideByZero)
{
    // Only the mode is set. The window's sides are what the page is divided by, so they must stay
    // above 0; the result is that of a square client, 2000 x 2000.
    MapPrintGeometry g;
    g.scaleMode = 1;
    const MapPageMapping m = MapPageScaling(g, {2000, 3000});
    EXPECT_GT(m.window.width(), 0);
    EXPECT_GT(m.window.height(), 0);
    EXPECT_EQ(m.viewport, QSize(2000, 2000));
}

// pdfinfo's or pdftotext's output for the file.
QString Poppler(const QString& program, const QStringList& arguments)
{
    QProcess run;
    run.start(program, arguments);
    // A failure comes back as text instead of stopping the test. It matches none of the patterns
    // below, so the callers return -1 or an empty string, and it shows up in messages that print
    // the page text.
    if (!run.waitForFinished(20000) || run.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(run.readAllStandardError()));
    return QString::fromUtf8(run.readAllStandardOutput());
}

int PageCount(const QString& pdf)
{
    // Gives -1 when pdfinfo cannot read the file, which also covers a file that was never written.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Poppler("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PageSize(const QString& pdf)
{
    const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+) pts")).match(Poppler("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString PageText(const QString& pdf, int page)
{
    // The same page as first and last limits the output to it, and the final dash sends the text
    // to standard output.
    return Poppler("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

class MapPrint : public MapView
{
protected:
    QString pdf;
    // Counts the dialogs answered, so a test can tell whether a page joined the open job or asked
    // again.
    int dialogs = 0;

    void SetUp() override
    {
        MapView::SetUp();
        pdf = dir.filePath(QStringLiteral("map.pdf"));
    }

    CLvText* AddText(int id, MapRect rect, const QByteArray& text)
    {
        CLvText* t = Add<CLvText>(id, rect);
        t->text = text;
        t->hastext = 1;
        t->logFont.height = -16;
        t->transparent = 1;
        return t;
    }

    void ShowMap(int scaleMode = 0, QSize backdrop = {})
    {
        AddText(1, {20, 20, 300, 50}, "Admission census");
        AddText(2, {20, 200, 300, 230}, "Ward seven");
        MapHeader header;
        header.printoption = scaleMode;
        // A default QSize is empty but has sides of -1, so the flag and not the sizes tells
        // whether there is a backdrop.
        header.backdropPresent = backdrop.isEmpty() ? 0 : 1;
        header.backdropWidth = backdrop.width();
        header.backdropHeight = backdrop.height();
        LoadWithHeader(header);
        Show();
    }

    // Answers the print dialog by printing to the PDF on US Letter (or
    // cancels it), then runs the command.
    void WithDialog(bool accept, const std::function<void()>& run, const QString& file = {})
    {
        const QString target = file.isEmpty() ? pdf : file;
        const bool shown = AnswerModalDialog<QPrintDialog>(
            [&](QPrintDialog& dialog) {
                ++dialogs;
                if (!accept) {
                    dialog.reject();
                    return;
                }
                // Accepting writes the dialog's own choices to the printer, so the PDF settings
                // come after it; set earlier, they could be overwritten.
                dialog.accept();
                dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog.printer()->setOutputFileName(target);
                dialog.printer()->setPageSize(QPageSize(QPageSize::Letter));
            },
            run);
        // Fails the test when the command brought up no dialog.
        EXPECT_TRUE(shown);
    }
};

TEST_F(MapPrint, HostJobPrintsItsPagesInOneDocument)
{
    ShowMap();
    WithDialog(true, [&] { commands->ExecuteObjectCommand("0010300000"); });
    ASSERT_TRUE(view->Printer().IsJobOpen());
    EXPECT_FALSE(view->window()->isEnabled()); // the user waits for the host
    commands->ExecuteObjectCommand("0010200000");
    commands->ExecuteObjectCommand("0010200000");
    EXPECT_EQ(dialogs, 1); // pages go to the open job
    commands->ExecuteObjectCommand("0010400000");
    EXPECT_FALSE(view->Printer().IsJobOpen());
    EXPECT_TRUE(view->window()->isEnabled());
    EXPECT_EQ(PageCount(pdf), 2);
    // US Letter, 8.5 x 11 inches at 72 points to the inch.
    EXPECT_EQ(PageSize(pdf), QStringLiteral("612 x 792"));
    for (int page : {1, 2}) {
        const QString text = PageText(pdf, page);
        EXPECT_TRUE(text.contains("Admission census")) << page << text.toStdString();
        EXPECT_TRUE(text.contains("Ward seven")) << page << text.toStdString();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(MapPrint, PageAloneIsAJobOfItsOwn)
{
    ShowMap();
    // With no job open, the page command asks with a dialog and ends its job itself, so no 104
    // follows.
    WithDialog(true, [&] { commands->ExecuteObjectCommand("0010200000"); });
    EXPECT_FALSE(view->Printer().IsJobOpen());
    EXPECT_TRUE(view->window()->isEnabled());
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_TRUE(PageText(pdf, 1).contains("Admission census"));
}

TEST_F(MapPrint, CancelledDialogOpensNoJob)
{
    ShowMap();
    WithDialog(false, [&] { commands->ExecuteObjectCommand("0010300000"); });
    EXPECT_FALSE(view->Printer().IsJobOpen());
    WithDialog(false, [&] { commands->ExecuteObjectCommand("0010200000"); });
    // The end of a job that never opened must change nothing.
    commands->ExecuteObjectCommand("0010400000");
    EXPECT_TRUE(view->window()->isEnabled());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(MapPrint, SecondStartKeepsTheOpenJob)
{
    ShowMap();
    WithDialog(true, [&] { commands->ExecuteObjectCommand("0010500000"); });
    ASSERT_TRUE(view->Printer().IsJobOpen());
    // A PDF has no second side: the job prints single-sided.
    EXPECT_EQ(view->Printer().JobPrinter()->duplex(), QPrinter::DuplexNone);
    // A second start is refused and shows no dialog, and the page that follows still goes to the
    // first job.
    EXPECT_FALSE(view->StartPrintJob(0));
    commands->ExecuteObjectCommand("0010200000");
    commands->ExecuteObjectCommand("0010400000");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(PageCount(pdf), 1);
}

TEST_F(MapPrint, JobWithoutPagesPrintsNothing)
{
    ShowMap();
    WithDialog(true, [&] { commands->ExecuteObjectCommand("0010300000"); });
    commands->ExecuteObjectCommand("0010400000");
    EXPECT_TRUE(view->window()->isEnabled());
    // -1 means that pdfinfo found no readable document.
    EXPECT_EQ(PageCount(pdf), -1);
}

TEST_F(MapPrint, JobTheHostNeverEndsIsEndedAndTheWindowEnabled)
{
    ShowMap();
    // The host sends no 104 in time, so the view's own limit has to end the job. It is shortened
    // before the job opens.
    context->printJobTimeout = 100;
    WithDialog(true, [&] { commands->ExecuteObjectCommand("0010300000"); });
    commands->ExecuteObjectCommand("0010200000");
    EXPECT_FALSE(view->window()->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->window()->isEnabled(); }, 5000));
    EXPECT_FALSE(view->Printer().IsJobOpen());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("did not end its print job")) << messages[0].toStdString();
    EXPECT_EQ(PageCount(pdf), 1); // the page printed so far
    commands->ExecuteObjectCommand("0010400000"); // the late end does no harm
    EXPECT_TRUE(view->window()->isEnabled());
}

TEST_F(MapPrint, PrinterThatCannotStartLeavesTheWindowEnabled)
{
    ShowMap();
    // The folder does not exist, so the file cannot be created. The user must not be left with a
    // disabled window, as no open job remains whose end would enable it.
    const QString unwritable = dir.filePath(QStringLiteral("missing/folder/map.pdf"));
    WithDialog(true, [&] { commands->ExecuteObjectCommand("0010300000"); }, unwritable);
    commands->ExecuteObjectCommand("0010200000");
    EXPECT_FALSE(view->Printer().IsJobOpen());
    EXPECT_TRUE(view->window()->isEnabled());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("printer did not start")) << messages[0].toStdString();
}

TEST_F(MapPrint, ViewClosedDuringAJobEnablesTheWindow)
{
    ShowMap();
    QWidget frame;
    // The frame becomes view->window() and outlives the view, so its state can still be checked
    // after the view is gone.
    view->setParent(&frame);
    frame.show();
    WithDialog(true, [&] { commands->ExecuteObjectCommand("0010300000"); });
    commands->ExecuteObjectCommand("0010200000");
    EXPECT_FALSE(frame.isEnabled());
    commands.reset();
    // A deleted widget leaves its parent's list of children, so the frame does not delete the view
    // a second time.
    delete view.release();
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_EQ(PageCount(pdf), 1);
}

TEST_F(MapPrint, UserPrintPrintsOnePage)
{
    ShowMap();
    WithDialog(true, [&] { view->Printer().OnFilePrint(); });
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_TRUE(PageText(pdf, 1).contains("Ward seven"));
    EXPECT_TRUE(view->window()->isEnabled());
}

TEST_F(MapPrint, CtrlPPrintsTheShownMap)
{
    ShowMap();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->canvas()->setFocus();
    WithDialog(true, [&] { QTest::keyClick(view->canvas(), Qt::Key_P, Qt::ControlModifier); });
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_TRUE(PageText(pdf, 1).contains("Admission census"));
}

// The left edge of the word on the page, in points.
double WordLeft(const QString& pdf, const QString& word)
{
    const QString boxes = Poppler("pdftotext", {"-bbox", pdf, "-"});
    // Takes the first match and returns -1 for none. The word goes into the pattern as it is, so
    // it must hold no pattern characters.
    const auto match = QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>%1<").arg(word)).match(boxes);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

TEST_F(MapPrint, BackdropModeStretchesTheBackdropOverThePage)
{
    // A 600-wide backdrop: a text at 20 stands 1/30 into the page; on the
    // screen's scale it would stand much further left.
    ShowMap(2, {600, 400});
    WithDialog(true, [&] { view->Printer().OnFilePrint(); });
    const double left = WordLeft(pdf, "Admission");
    // This printer prints nothing; it only supplies the printable area of a Letter page.
    QPrinter letter(QPrinter::HighResolution);
    letter.setPageSize(QPageSize(QPageSize::Letter));
    const QRectF paint = letter.pageLayout().paintRect(QPageLayout::Point);
    // The printable area's left edge is added because the PDF measures from the paper's edge. With
    // 594 printable points the text would stand 19.8 points further in.
    EXPECT_NEAR(left, paint.left() + paint.width() * 20 / 600, 3.0);
}

} // namespace
