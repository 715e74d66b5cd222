// The scanned document: scanning into it through the retry loop, the page
// commands, titles, storing and reading pages, and the size workers.
#include "ScanTestSupport.h"
#include "ScriptedScanner.h"

#include <CsdFile.h>
#include <PageCodec.h>
#include <PageImage.h>
#include <ScanRun.h>

#include <MessageBox.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
// The two old pages have different greys, so the tests can tell their order as well as their place
// among the new pages.
const QRgb kOld1 = qRgb(10, 10, 10);
const QRgb kOld2 = qRgb(20, 20, 20);

// Scans come from a scripted scanner, and message boxes are answered from a queue while their
// texts are kept. A test fills the scanner's rounds and the answers first and then runs the scan.
class ScanDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            prompts.append(request.text);
            // An unexpected prompt gets Cancel, which ends the retry loop; the test then fails on
            // its counts instead of running on.
            if (answers.empty())
                return int(MessageBox::IdCancel);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override { MessageBox::setResponder({}); }

    // A request for a colour scan that puts its pages before the given page, counted from 1.
    // Duplexing stays off unless a test turns it on.
    ScanRequest colourRequest(int pageNumber)
    {
        ScanRequest request;
        request.pageNumber = pageNumber;
        request.scan = {0, 2, 100};
        request.source = QStringLiteral("Scripted Flatbed");
        return request;
    }

    // Scans the given colours in one round.
    bool scan(ScanDocument& document, int pageNumber, QList<QRgb> colours,
              Scanner::AcquireResult result = Scanner::AcquireResult::Done)
    {
        // One round stands for one call of the scanner: its pictures arrive first, then its
        // result. The pictures are a few pixels of one colour, enough to recognise a page by.
        ScriptedScanner::Round round;
        for (QRgb c : colours)
            round.images.append(solidImage(4, 3, QColor(c)));
        round.result = result;
        scanner.rounds.push_back(round);
        return runScan(scanner, document, colourRequest(pageNumber));
    }

    ScriptedScanner scanner;
    QStringList prompts;
    // Taken from the front, one for each message box.
    std::deque<int> answers;
};

TEST_F(ScanDocumentTest, FeederPagesGoBeforeTheChosenPageInScanOrder)
{
    ScanDocument document;
    // The first scan goes into an empty document, where page number 1 means the first place.
    ASSERT_TRUE(scan(document, 1, {kOld1, kOld2}));
    const QString data = QStringLiteral(BP_TEST_DATA "/scanner/");
    scanner.rounds.push_back({false,
                              ScriptedScanner::imagesFromFiles({data + "page-red.png", data + "page-green.png",
                                                                data + "page-blue.png"}),
                              Scanner::AcquireResult::Done});
    ASSERT_TRUE(runScan(scanner, document, colourRequest(1)));
    // Three new pages arrive one after another, yet none goes before the one that came earlier in
    // the same scan: the place moves on with each page.
    EXPECT_EQ(pageColours(document), (QList<QRgb>{kRed, kGreen, kBlue, kOld1, kOld2}));
    EXPECT_EQ(document.currentIndex(), 0);
    EXPECT_TRUE(document.isModified());
}

TEST_F(ScanDocumentTest, TheDefaultPageNumberAppendsAndShowsTheFirstNewPage)
{
    ScanDocument document;
    document.setTitle(QStringLiteral("Untitled"));
    ASSERT_TRUE(scan(document, 1, {kOld1, kOld2}));
    // With two pages in the document, number 3 is one past the end, so the new pages are appended.
    ASSERT_TRUE(scan(document, 3, {kRed, kGreen}));
    EXPECT_EQ(pageColours(document), (QList<QRgb>{kOld1, kOld2, kRed, kGreen}));
    // Index 2 is the first of the two new pages, which the title counts from 1 as page 3 of 4.
    EXPECT_EQ(document.currentIndex(), 2);
    EXPECT_EQ(document.windowTitle(), QStringLiteral("Untitled - Page 3 of 4"));
}

TEST_F(ScanDocumentTest, TheScanLoopRetriesAndKeepsWhatArrived)
{
    struct Case
    {
        const char* name;
        std::vector<ScriptedScanner::Round> rounds;
        std::deque<int> answers;
        // What runScan returns: true when a round ends as done or ended by the user, false when
        // the user cancels.
        bool completed;
        int pages;
        bool modified;
        int prompts;
    };
    using R = Scanner::AcquireResult;
    const QImage page = solidImage(2, 2, Qt::red);
    // In each round the first value makes the scanner refuse the start, then come the pictures and
    // the result. A refusal and a failure both lead to one prompt, and Retry asks for the next
    // round. In the last row two pages arrive before the failure: runScan returns false, but the
    // pages stay and the document counts as modified.
    const Case cases[] = {
        {"done", {{false, {page}, R::Done}}, {}, true, 1, true, 0},
        {"user ended counts as success", {{false, {page, page}, R::UserEnded}}, {}, true, 2, true, 0},
        {"refused, retried, done", {{true, {}, R::Done}, {false, {page}, R::Done}}, {MessageBox::IdRetry}, true, 1, true, 1},
        {"failed, retried, done", {{false, {}, R::Failed}, {false, {page}, R::Done}}, {MessageBox::IdRetry}, true, 1, true, 1},
        {"failed and cancelled", {{false, {}, R::Failed}}, {MessageBox::IdCancel}, false, 0, false, 1},
        {"cancel after pages keeps them", {{false, {page, page}, R::Failed}}, {MessageBox::IdCancel}, false, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanDocument document;
        // The fixture serves all the rows, so its rounds, answers and prompts are set anew for
        // each.
        scanner.rounds.assign(c.rounds.begin(), c.rounds.end());
        answers = c.answers;
        prompts.clear();
        EXPECT_EQ(runScan(scanner, document, colourRequest(1)), c.completed);
        EXPECT_EQ(document.pageCount(), c.pages);
        EXPECT_EQ(document.isModified(), c.modified);
        EXPECT_EQ(prompts.size(), c.prompts);
        for (const QString& prompt : prompts)
            EXPECT_EQ(prompt, QString::fromLatin1(kScannerErrorText));
        // A round left over would mean that the loop stopped before it had asked the scanner often
        // enough.
        EXPECT_TRUE(scanner.rounds.empty());
    }
}

TEST_F(ScanDocumentTest, DuplexTypeChangesOnlyWithDuplexing)
{
    ScanDocument document;
    document.setDuplexType(1);
    ScanRequest request = colourRequest(1);
    request.duplexType = 2;
    // An empty round brings no pages, so this test is about the settings alone, and the result of
    // runScan is not looked at.
    scanner.rounds.push_back({});
    runScan(scanner, document, request);
    // The request carried type 2, but with duplexing off the document keeps its 1. The second run
    // differs in nothing but the duplex flag and takes the 2 over.
    EXPECT_EQ(document.duplexType(), 1);
    request.duplex = true;
    scanner.rounds.push_back({});
    runScan(scanner, document, request);
    EXPECT_EQ(document.duplexType(), 2);
    EXPECT_EQ(document.source(), QStringLiteral("Scripted Flatbed"));
    // The scanner gets the duplex settings too, not just the document.
    EXPECT_TRUE(scanner.seen.back().duplex);
    EXPECT_EQ(scanner.seen.back().duplexMode, 2);
}

TEST_F(ScanDocumentTest, TitlesShowThePagePosition)
{
    ScanDocument document;
    document.setTitle(QStringLiteral("Consent"));
    EXPECT_EQ(document.windowTitle(), QStringLiteral("Consent - Page 0 of 0"));
    // A title that is already set stays: the second call has no effect.
    document.setTitle(QStringLiteral("Other"));
    EXPECT_EQ(document.baseTitle(), QStringLiteral("Consent"));
    ASSERT_TRUE(scan(document, 1, {kRed, kGreen, kBlue}));
    struct Case { int page; const char* title; };
    // The order of the rows matters. Page 7 does not exist and leaves the page shown as it was,
    // and the row before has just moved to the first page, hence "Page 1 of 3".
    for (const Case& c : {Case{1, "Consent - Page 2 of 3"}, Case{2, "Consent - Page 3 of 3"}, Case{0, "Consent - Page 1 of 3"},
                          Case{7, "Consent - Page 1 of 3"}}) {
        SCOPED_TRACE(c.page);
        document.goToPage(c.page);
        EXPECT_EQ(document.windowTitle(), QString::fromLatin1(c.title));
    }
}

TEST_F(ScanDocumentTest, NavigationRules)
{
    ScanDocument document;
    ASSERT_TRUE(scan(document, 1, {kRed, kGreen, kBlue}));
    // The page counts from 0; the four flags are the commands expected to be available there.
    struct Case { int page; bool first, previous, next, last; };
    // At either end both commands that lead further that way are off, and in the middle all four
    // are on.
    for (const Case& c : {Case{0, false, false, true, true}, Case{1, true, true, true, true}, Case{2, true, true, false, false}}) {
        SCOPED_TRACE(c.page);
        document.goToPage(c.page);
        EXPECT_EQ(document.canGoFirst(), c.first);
        EXPECT_EQ(document.canGoPrevious(), c.previous);
        EXPECT_EQ(document.canGoNext(), c.next);
        EXPECT_EQ(document.canGoLast(), c.last);
    }
}

TEST_F(ScanDocumentTest, DeletingThePageShownStepsBackAtTheEnd)
{
    ScanDocument document;
    document.setTitle(QStringLiteral("Untitled"));
    ASSERT_TRUE(scan(document, 1, {kRed, kGreen, kBlue}));
    // Shows the last page, so that deleting it leaves no page at its index and the document has to
    // step back from 2 to 1.
    document.goToPage(2);
    document.deleteCurrentPage();
    EXPECT_EQ(pageColours(document), (QList<QRgb>{kRed, kGreen}));
    EXPECT_EQ(document.currentIndex(), 1);
    document.goToPage(0);
    // Deleting the first page keeps the index at 0, where the next page has moved up.
    document.deleteCurrentPage();
    EXPECT_EQ(pageColours(document), (QList<QRgb>{kGreen}));
    EXPECT_EQ(document.currentIndex(), 0);
    // Deletes the only page left; the document has to cope with having no current page at all.
    document.deleteCurrentPage();
    EXPECT_EQ(document.pageCount(), 0);
    EXPECT_FALSE(document.canDeletePage());
    EXPECT_EQ(document.windowTitle(), QStringLiteral("Untitled - Page 0 of 0"));
}

TEST_F(ScanDocumentTest, RotateAndCropChangeTheBitmap)
{
    ScanDocument document;
    scanner.rounds.push_back({false, {solidImage(40, 20, Qt::red)}, Scanner::AcquireResult::Done});
    ASSERT_TRUE(runScan(scanner, document, colourRequest(1)));
    // A quarter turn swaps the sides: 40 by 20 becomes 20 by 40.
    document.rotateCurrentPage();
    EXPECT_EQ(document.currentPage()->bitmap.size(), QSize(20, 40));
    document.setCurrentZoom(50);
    // The rectangle is in the coordinates of the zoomed view. At 50 percent its 6 by 8 pixels
    // cover 12 by 16 pixels of the bitmap, which is the size after the crop.
    document.setCropRect(QRect(2, 4, 6, 8));
    document.cropCurrentPage();
    EXPECT_EQ(document.currentPage()->bitmap.size(), QSize(12, 16));
    // The old rectangle has no meaning in the new bitmap, so cropping clears it.
    EXPECT_TRUE(document.currentPage()->crop.isEmpty());
}

TEST_F(ScanDocumentTest, StoredPagesAreAsSeenAndSavingTwiceWritesTheSame)
{
    QTemporaryDir dir;
    ScanDocument document;
    QImage page = solidImage(40, 20, QColor(100, 100, 100));
    scanner.rounds.push_back({false, {page}, Scanner::AcquireResult::Done});
    ASSERT_TRUE(runScan(scanner, document, colourRequest(1)));
    document.setCurrentZoom(50);
    document.setAdjustments(0, 0, 100, 0);
    // A copy to show that saving works on pictures of its own and leaves the page in memory alone.
    const QImage before = document.currentPage()->bitmap;
    QString error;
    ASSERT_TRUE(document.save(dir.filePath("a.csd"), &error)) << error.toStdString();
    // If the first save had applied the zoom to the page itself, the second would halve it again,
    // from 20 by 10 to 10 by 5, and the files would differ.
    ASSERT_TRUE(document.save(dir.filePath("b.csd"), &error));
    QFile a(dir.filePath("a.csd")), b(dir.filePath("b.csd"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_EQ(bytes, b.readAll());
    EXPECT_EQ(document.currentPage()->bitmap, before);
    // A successful save clears the modified mark.
    EXPECT_FALSE(document.isModified());

    const std::optional<CsdContents> contents = readCsd(bytes, &error);
    ASSERT_TRUE(contents);
    // The zoom is written next to the picture, although the picture already has it applied: 40 by
    // 20 at 50 percent is stored as 20 by 10.
    EXPECT_EQ(contents->pages[0].zoom, 50);
    const std::optional<QImage> stored = decodePageImage(contents->pages[0].image);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), QSize(20, 10));
    EXPECT_EQ(stored->pixel(5, 5), qRgb(126, 126, 126)); // brightness + 25.5

    ScanDocument reread;
    // The page read back takes this default zoom and not the 50 in the file, and its brightness
    // starts at 0. The stored picture already holds both changes, and using them again would apply
    // them twice.
    reread.setDefaultZoom(140);
    ASSERT_TRUE(reread.load(dir.filePath("a.csd"), &error));
    EXPECT_EQ(reread.currentPage()->zoom, 140);
    EXPECT_EQ(reread.currentPage()->brightness, 0);
    EXPECT_EQ(reread.currentPage()->bitmap, *stored);
    reread.setDefaultZoom(100);
}

TEST_F(ScanDocumentTest, TheStampIsDrawnOnlyWhenGiven)
{
    ScanDocument document;
    scanner.rounds.push_back({false, {solidImage(300, 60, Qt::white)}, Scanner::AcquireResult::Done});
    ASSERT_TRUE(runScan(scanner, document, colourRequest(1)));
    const ScanPage& page = *document.currentPage();
    // Without a stamp and with nothing adjusted, the stored picture equals the page.
    const QImage plain = *decodePageImage(*document.storedImage(page));
    EXPECT_EQ(plain, page.bitmap);
    document.setStamp({QStringLiteral("Ward 4"), true});
    const QImage stamped = *decodePageImage(*document.storedImage(page));
    int greyPixels = 0;
    // Counts whatever is not white, so the test does not depend on how the edges of the letters
    // are smoothed.
    for (int y = 0; y < stamped.height(); ++y)
        for (int x = 0; x < stamped.width(); ++x)
            greyPixels += stamped.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(greyPixels, 0);
    // The text sits at the bottom left: the top right corner stays white.
    EXPECT_EQ(stamped.pixel(299, 0), qRgb(255, 255, 255));
}

TEST_F(ScanDocumentTest, ADocumentReadFromAFileIsReadOnly)
{
    ScanDocument document;
    QString error;
    ASSERT_TRUE(document.load(QStringLiteral(BP_TEST_DATA "/scanner/two-pages.csd"), &error)) << error.toStdString();
    EXPECT_EQ(document.baseTitle(), QStringLiteral("Referral letter"));
    EXPECT_EQ(document.pageCount(), 2);
    // The two pages keep their own kinds: the first comes back as 8-bit grey, the second in
    // colour.
    EXPECT_EQ(document.page(0)->bitmap.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(document.page(1)->bitmap.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_FALSE(document.canScan());
    EXPECT_FALSE(document.canDeletePage());
    // The call is allowed but does nothing on a document read from a file, so the modified mark
    // stays off.
    document.rotateCurrentPage();
    EXPECT_FALSE(document.isModified());
}

TEST_F(ScanDocumentTest, AnEmptyDocumentStoresItsTitleAndZero)
{
    QTemporaryDir dir;
    ScanDocument document;
    // The title is stored in Windows-1252, like every archive string.
    document.setTitle(QStringLiteral("Nothing yet \u00e9"));
    QString error;
    ASSERT_TRUE(document.save(dir.filePath("e.csd"), &error));
    QFile file(dir.filePath("e.csd"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An empty archive is the title and the page count, each on its own line. The accented letter
    // takes one byte, E9, where UTF-8 would need two.
    EXPECT_EQ(file.readAll(), QByteArray("Nothing yet \xe9\n0\n"));
    ScanDocument reread;
    ASSERT_TRUE(reread.load(dir.filePath("e.csd"), &error));
    EXPECT_EQ(reread.baseTitle(), QStringLiteral("Nothing yet \u00e9"));
}

TEST_F(ScanDocumentTest, ABadFileLeavesTheDocumentAsItWas)
{
    QTemporaryDir dir;
    ScanDocument document;
    ASSERT_TRUE(scan(document, 1, {kRed}));
    QString error;
    // The bytes are a title, a count of one page, 20 zero bytes, a length of 4 with its low byte
    // first, and four bytes that are no picture. The size is passed to QByteArray because the text
    // holds zero bytes.
    ASSERT_FALSE(document.loadBytes("T\n1\n" + QByteArray(20, '\0') + QByteArray("\x04\0\0\0PNGX", 8), &error));
    EXPECT_EQ(error, QStringLiteral("the image of page 1 cannot be read"));
    // A load has to read all of its pages before it replaces anything: the scanned page is still
    // there, and the document has not become read-only.
    EXPECT_EQ(pageColours(document), (QList<QRgb>{kRed}));
    EXPECT_TRUE(document.canScan());
}

TEST_F(ScanDocumentTest, SizeWorkersFillTheSizePane)
{
    ScanDocument document;
    EXPECT_EQ(document.sizeStatusText(false), QStringLiteral("Size page: 0 total: 0"));
    ASSERT_TRUE(scan(document, 1, {kRed, kGreen}));
    // There is no text at all until the sizes are known, as opposed to the zeros of an empty
    // document.
    EXPECT_EQ(document.sizeStatusText(true), std::nullopt); // not computed yet
    settleSizes(document);
    // The expected size comes from encoding the same bitmap directly as PNG, so the worker has to
    // use the same encoder and format.
    const quint32 one = quint32(encodePageImage(document.page(0)->bitmap, ColourPageFormat::Png)->size());
    EXPECT_GT(one, 0u);
    EXPECT_EQ(document.page(0)->compressedSize, one);
    // The total is the sum over both pages, and the page size belongs to the page shown, the
    // first.
    EXPECT_EQ(document.sizeStatusText(true),
              QStringLiteral("Size page: %1 total: %2").arg(one).arg(one + document.page(1)->compressedSize));
}

TEST_F(ScanDocumentTest, SizeResultsOfChangedOrDeletedPagesAreDropped)
{
    ScanDocument document;
    // These pictures are much larger than those of the other tests, which makes it likelier that
    // workers are still busy during the next steps.
    scanner.rounds.push_back({false, {solidImage(400, 300, Qt::red), solidImage(300, 200, Qt::green)},
                              Scanner::AcquireResult::Done});
    ASSERT_TRUE(runScan(scanner, document, colourRequest(1)));
    // Change and delete while the first workers may still run.
    document.setCurrentZoom(40);
    // The zoom and the deletion both concern the red page, which is shown. Its results arrive for
    // a page that is gone, and the green page now has its index, so a result filed by index alone
    // would land on the green one.
    document.deleteCurrentPage();
    settleSizes(document);
    ASSERT_EQ(document.pageCount(), 1);
    const ScanPage& left = *document.page(0);
    // The remaining page must carry the size of its own picture, encoded as it is seen at its own
    // zoom.
    EXPECT_EQ(left.compressedSize,
              quint32(encodePageImage(pageAsSeen(left.bitmap, left.zoom, 0, 0, 0), ColourPageFormat::Png)->size()));
}

} // namespace
