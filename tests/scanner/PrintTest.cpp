// Printing pages into PDF files: one printer page per page, the selection
// choice, and the message of a conversion run whose printer is missing.
#include "ScanTestSupport.h"
#include "ScriptedScanner.h"

#include <PagePrinter.h>
#include <ScanRun.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Gives empty bytes when the file cannot be opened, so a missing file shows up as a failed
// comparison in the test.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts page objects by their type entry. The character after /Page must not be an s, which keeps
// the /Pages tree node out of the count; Latin-1 turns each byte into one character, so binary
// streams do no harm.
int pdfPages(const QByteArray& pdf)
{
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

bool pdfHasImage(const QByteArray& pdf)
{
    return pdf.contains("/Subtype /Image");
}

// Each test starts with a document of three colour pages of different shapes, scanned in one round
// from a scripted scanner, and prints into a temporary folder of its own.
class PrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedScanner scanner;
        scanner.rounds.push_back({false,
                                  {solidImage(80, 60, Qt::red), solidImage(60, 80, Qt::green), solidImage(40, 40, Qt::blue)},
                                  Scanner::AcquireResult::Done});
        ScanRequest request;
        request.scan.colourMode = 2;
        ASSERT_TRUE(runScan(scanner, document, request));
        document.setTitle(QStringLiteral("Consent"));
    }
    // Scanning starts size workers for the pages; they are settled while the document still
    // exists.
    void TearDown() override { settleSizes(document); }

    QString pdf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Uses a new printer for each file. The page numbers count from 1 and include both ends; the
    // error text is dropped, so callers see just success or failure.
    bool print(const QString& path, int from, int to, bool selection)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QString error;
        return PagePrinter::printPages(document, printer, from, to, selection, 1024, &error);
    }

    QTemporaryDir dir;
    ScanDocument document;
};

TEST_F(PrintTest, PagesPrintOnePerPrinterPage)
{
    struct Case { const char* file; int from; int to; int pages; };
    // The last row asks for pages 3 to 9 of a document of three: the range is cut at the last page
    // and one page comes out.
    for (const Case& c : {Case{"all.pdf", 1, 3, 3}, Case{"two.pdf", 2, 3, 2}, Case{"past.pdf", 3, 9, 1}}) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(print(pdf(c.file), c.from, c.to, false));
        const QByteArray bytes = readAll(pdf(c.file));
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_EQ(pdfPages(bytes), c.pages);
        EXPECT_TRUE(pdfHasImage(bytes));
    }
}

TEST_F(PrintTest, TheSelectionPrintsOnlyCropRectangles)
{
    // No page has a crop rectangle yet, so each still takes its printer page, but a blank one
    // without an image.
    ASSERT_TRUE(print(pdf("blank.pdf"), 1, 3, true));
    const QByteArray blank = readAll(pdf("blank.pdf"));
    EXPECT_EQ(pdfPages(blank), 3);
    EXPECT_FALSE(pdfHasImage(blank));

    // The rectangle goes to the page shown, which is page 1, the one page printed next.
    document.setCropRect(QRect(10, 10, 20, 20));
    ASSERT_TRUE(print(pdf("selection.pdf"), 1, 1, true));
    EXPECT_TRUE(pdfHasImage(readAll(pdf("selection.pdf"))));
}

TEST_F(PrintTest, AMissingPrinterIsNamedInThePrintFile)
{
    struct Case { const char* name; const char* printer; };
    // Both rows write to the same file, so the second message has to replace the first. With the
    // empty name it ends in "printer !".
    for (const Case& c : {Case{"unknown", "No Such Printer 42"}, Case{"empty", ""}}) {
        SCOPED_TRACE(c.name);
        QString error;
        const QString out = pdf("missing.prn");
        EXPECT_EQ(PagePrinter::printAllPages(document, QString::fromLatin1(c.printer), out, false, 1024, &error),
                  PagePrinter::ConversionResult::PrinterNotFound);
        EXPECT_EQ(readAll(out),
                  QByteArray("lumagrab.exe:GetPrinterDevice called failed to find printer ") + c.printer + "!");
    }
}

} // namespace
