// halvanex prints a shown map: the host's print job of two pages, and the
// user's Ctrl+P, each through the print dialog into a PDF; Alt+Delete in the
// map is the terminal's.
#include "HalvanexMapFixture.h"
#include "ModalAnswer.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

// pdftotext's text of the file (empty when it cannot be read).
QString PdfText(const QString& pdf)
{
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return run.waitForFinished(20000) && run.exitCode() == 0 ? QString::fromUtf8(run.readAllStandardOutput())
                                                             : QString();
}

// The print dialog's answer: the PDF file.
std::function<void(QPrintDialog&)> PrintTo(const QString& pdf)
{
    return [pdf](QPrintDialog& dialog) {
        dialog.accept();
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
    };
}

TEST_F(HalvanexMap, HostPrintJobCtrlPAndAltDeleteInTheMap)
{
    const QString hostPdf = startIn.filePath(QStringLiteral("host.pdf"));
    const QString userPdf = startIn.filePath(QStringLiteral("user.pdf"));
    // The dialog shows once the map is up and the host's job starts.
    const bool hostAsked = AnswerModalDialog<QPrintDialog>(PrintTo(hostPdf), [&] {
        ASSERT_NO_FATAL_FAILURE(StartScript("send \"\\xdd\\e*\"\n"
                                            "send \"\\xeb\\xdcclinical/menu\\xdc\\xeb\"\n"
                                            "expect \"\\rclinical/menu\\r\"\n"
                                            "send \"\\xeb\\xe00010300000\\xe0\\xeb\"\n"
                                            "send \"\\xeb\\xe00010200000\\xe0\\xeb\"\n"
                                            "send \"\\xeb\\xe00010200000\\xe0\\xeb\"\n"
                                            "send \"\\xeb\\xe00010400000\\xe0\\xeb\"\n"
                                            "expect \"\\x7f\"\n"
                                            "pause 600000\n"));
        QTest::qWaitFor([&] { return app->mainWindow()->temporaryViews().GetMapView() != nullptr; }, 20000);
    });
    ASSERT_TRUE(hostAsked);
    CSessionWindow& window = *app->mainWindow();
    CTemporaryViews& views = window.temporaryViews();
    ASSERT_NE(views.GetMapView(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PdfText(hostPdf).count(QStringLiteral("Clinical menu")) == 2; }, 20000))
        << PdfText(hostPdf).toStdString();
    EXPECT_TRUE(window.frame().isEnabled());

    CLvEditView* map = views.GetMapView();
    window.frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.frame()));
    map->canvas()->setFocus();
    ASSERT_TRUE(AnswerModalDialog<QPrintDialog>(
        PrintTo(userPdf), [&] { QTest::keyClick(map->canvas(), Qt::Key_P, Qt::ControlModifier); }));
    EXPECT_EQ(PdfText(userPdf).count(QStringLiteral("Clinical menu")), 1);
    EXPECT_TRUE(window.frame().isEnabled());

    // UseAltDEL is on by default: the terminal sends DEL.
    window.frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.frame()));
    map->canvas()->setFocus();
    QTest::keyClick(map->canvas(), Qt::Key_Delete, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().endsWith('\x7f'); }, 5000));
    EXPECT_EQ(views.GetMapView(), map);
}

} // namespace
