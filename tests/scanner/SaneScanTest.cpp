// Scanning through SANE's own test backend: pages scanned through the
// frame's scan command arrive before the chosen page, are saved, and read
// back equal.
#include "DialogAnswers.h"
#include "SaneTestBackend.h"
#include "ScanTestSupport.h"

#include <LumagrabIds.h>
#include <MainFrame.h>
#include <SaneScanner.h>

#include <MessageBox.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QFile>

using namespace LumagrabIds::PageProperties;

namespace {

// Builds the answer to one page properties dialog. The values are captured by copy, because the
// answer runs later, when OnScan opens the dialog. The page number counts from 1, while the colour
// mode and size index count from 0.
DialogAnswers::Answer pageProperties(int page, int colourMode, int sizeIndex, bool feeder)
{
    return [=](QDialog& dialog) {
        DialogAnswers::control<QLineEdit>(dialog, Page)->setText(QString::number(page));
        auto* resolution = DialogAnswers::control<QComboBox>(dialog, Resolution);
        // The resolution is picked by its text, so the test does not depend on the order of the
        // list.
        resolution->setCurrentIndex(resolution->findText(QStringLiteral("100")));
        // The ids of the three colour mode buttons follow one another, so mode 2 is the button at
        // BlackWhite + 2.
        DialogAnswers::control<QRadioButton>(dialog, BlackWhite + colourMode)->setChecked(true);
        DialogAnswers::control<QComboBox>(dialog, Size)->setCurrentIndex(sizeIndex);
        DialogAnswers::control<QCheckBox>(dialog, Feeder)->setChecked(feeder);
        dialog.accept();
    };
}

// Message boxes are collected instead of shown, and each is answered with Cancel, so a failed scan
// ends and the test can report the text.
class SaneScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            messages.append(request.text);
            return int(MessageBox::IdCancel);
        });
    }
    // The responder holds a pointer to this fixture, so it has to go before the fixture does.
    void TearDown() override { MessageBox::setResponder({}); }

    QStringList messages;
};

// A SANE configuration that names only the "latch" backend (LatchBackend.c),
// for the scan workers started while it lasts.
class LatchBackend
{
public:
    // The old values are read in the initialisers, before the body overwrites the variables.
    LatchBackend() : m_config(qgetenv("SANE_CONFIG_DIR")), m_libraries(qgetenv("LD_LIBRARY_PATH"))
    {
        QFile dll(m_dir.filePath(QStringLiteral("dll.conf")));
        written = dll.open(QIODevice::WriteOnly) && dll.write("latch\n") > 0;
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(m_dir.path()));
        // The dynamic loader reads this variable when a process starts, so it acts on the workers
        // started from now on and not on the test program itself.
        qputenv("LD_LIBRARY_PATH", BP_SANE_LATCH_DIR);
    }
    ~LatchBackend()
    {
        restore("SANE_CONFIG_DIR", m_config);
        restore("LD_LIBRARY_PATH", m_libraries);
    }

    bool written = false;

private:
    // qgetenv gives the same empty value for an unset and an empty variable, so both end up unset.
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir m_dir;
    QByteArray m_config, m_libraries;
};

// Pixels of a length in twips at 100 dots per inch, as the test backend
// makes them: its scan area ends at 200 mm.
int pixelsAt100(int twips)
{
    // There are 1440 twips to the inch. 12240 twips are 8.5 inches or 215.9 mm, cut to 200 mm,
    // which gives 787 pixels; 7200 twips are 5 inches or 127 mm, below the limit, and give 500.
    const double mm = std::min(twips / 1440.0 * 25.4, 200.0);
    return int(mm / 25.4 * 100);
}

TEST_F(SaneScan, PagesArriveInOrderBeforeTheChosenPageAndReadBackEqual)
{
    // Has to come before the scanner is used, because its worker reads the configuration folder
    // when it starts.
    ASSERT_TRUE(useSaneTestBackend());
    SaneScanner scanner;
    ASSERT_FALSE(scanner.sources().names.isEmpty());
    DialogAnswers answers;
    // std::ref hands over the test's own answers object, so answers pushed after this line still
    // reach the frame.
    CMainFrame frame(scanner, ScanCmdInfo(), std::ref(answers));
    ScanDocument& document = frame.document();

    // The old page: a colour business card.
    answers.push(pageProperties(1, 2, 3, false));
    frame.OnScan();
    ASSERT_EQ(document.pageCount(), 1);
    // Three scans, each before the old page, in scan order.
    answers.push(pageProperties(1, 0, 0, false));
    frame.OnScan();
    // The page number rises with each scan because the old page moves down by one each time: it is
    // page 1, then 2, then 3.
    answers.push(pageProperties(2, 1, 1, false));
    frame.OnScan();
    answers.push(pageProperties(3, 2, 2, false));
    frame.OnScan();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    struct Expected { int colourMode; int depth; int width; int height; };
    // The rows are in document order, so the business card that was scanned first comes last.
    // Black and white has one bit per pixel, grey 8 and colour 32.
    const Expected expected[] = {
        {0, 1, pixelsAt100(12240), pixelsAt100(15840)},
        {1, 8, pixelsAt100(12240), pixelsAt100(20160)},
        {2, 32, pixelsAt100(7200), pixelsAt100(4320)},
        {2, 32, pixelsAt100(5040), pixelsAt100(2880)},
    };
    ASSERT_EQ(document.pageCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ScanPage& page = *document.page(i);
        EXPECT_EQ(page.colourMode, expected[i].colourMode);
        EXPECT_EQ(page.bitmap.depth(), expected[i].depth);
        // One pixel of play covers the rounding between twips, millimetres and pixels.
        EXPECT_NEAR(page.bitmap.width(), expected[i].width, 1);
        EXPECT_NEAR(page.bitmap.height(), expected[i].height, 1);
        EXPECT_EQ(page.resolution, 100);
    }
    // The page shown is the one scanned last, third in the document and just before the old page.
    EXPECT_EQ(document.currentIndex(), 2);
    EXPECT_TRUE(document.isModified());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scanned.csd"));
    QString error;
    ASSERT_TRUE(document.save(path, &error)) << error.toStdString();
    CMainFrame reopened(scanner, ScanCmdInfo(), std::ref(answers));
    ASSERT_TRUE(reopened.openDocument(path));
    ASSERT_EQ(reopened.document().pageCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The bitmaps have to be equal pixel by pixel, so saving and opening may lose nothing in
        // any of the colour modes.
        EXPECT_EQ(reopened.document().page(i)->bitmap, document.page(i)->bitmap);
        EXPECT_EQ(reopened.document().page(i)->colourMode, document.page(i)->colourMode);
        EXPECT_EQ(reopened.document().page(i)->sizeIndex, document.page(i)->sizeIndex);
    }
    settleSizes(document);
    settleSizes(reopened.document());
}

TEST_F(SaneScan, TheFeederScansEverySheetBeforeTheChosenPage)
{
    ASSERT_TRUE(useSaneTestBackend());
    SaneScanner scanner;
    DialogAnswers answers;
    CMainFrame frame(scanner, ScanCmdInfo(), std::ref(answers));
    ScanDocument& document = frame.document();
    answers.push(pageProperties(1, 2, 3, false));
    frame.OnScan();
    ASSERT_EQ(document.pageCount(), 1);
    // Keeps the old picture for comparison, since the page itself moves from index 0 to index 10.
    const QImage old = document.page(0)->bitmap;

    answers.push(pageProperties(1, 1, 2, true));
    frame.OnScan();
    // The test backend's feeder holds ten sheets; its end is the scan's end.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Ten sheets and the old page. An empty feeder counts as a normal end, so no message box may
    // have appeared.
    ASSERT_EQ(document.pageCount(), 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(document.page(i)->colourMode, 1);
    EXPECT_EQ(document.page(10)->bitmap, old);
    EXPECT_EQ(document.currentIndex(), 0);
    settleSizes(document);
}

TEST_F(SaneScan, TheSourcesAreTheBackendsDevices)
{
    ASSERT_TRUE(useSaneTestBackend());
    SaneScanner scanner;
    const SourceList sources = scanner.sources();
    EXPECT_EQ(sources.result, 1);
    EXPECT_EQ(sources.names, (QStringList{QStringLiteral("test:0"), QStringLiteral("test:1")}));
    ScannerProperties properties;
    properties.source = QStringLiteral("no-such-device:7");
    // A source that cannot be opened is refused here, and a scan tried all the same reports Failed
    // without handing over a page.
    EXPECT_FALSE(scanner.setProperties(properties));
    EXPECT_EQ(scanner.acquire(false, [](const QImage&) { return true; }), Scanner::AcquireResult::Failed);
}

TEST_F(SaneScan, AReaderCancelledWhileItHoldsALockLeavesTheScansWorking)
{
    LatchBackend latch;
    ASSERT_TRUE(latch.written);
    SaneScanner scanner;
    // Both names come from the latch backend, which shows that the worker took up the changed
    // environment.
    ASSERT_EQ(scanner.sources().names, (QStringList{QStringLiteral("latch:0"), QStringLiteral("latch:crash")}));
    DialogAnswers answers;
    CMainFrame frame(scanner, ScanCmdInfo(), std::ref(answers));
    // What one scan leaves behind would show in a later one, so three run in a row. Each takes the
    // frame through a whole OnScan.
    for (int scan = 0; scan < 3; ++scan) {
        answers.push(pageProperties(1, 1, 0, false));
        frame.OnScan();
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(frame.document().pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QImage& page = frame.document().page(i)->bitmap;
        ASSERT_EQ(page.size(), QSize(16, 12));
        // every column as the backend sent it
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(qGray(page.pixel(x, 11)), x * 16) << x;
    }
    settleSizes(frame.document());
}

TEST_F(SaneScan, ABackendThatEndsItsProcessFailsOneScanAndTheNextOneWorks)
{
    LatchBackend latch;
    ASSERT_TRUE(latch.written);
    SaneScanner scanner;
    QList<QImage> pages;
    // One list collects the pages of all three acquire calls below, so a page from a failed call
    // would be counted too.
    const auto keep = [&pages](const QImage& page) {
        pages.append(page);
        return true;
    };
    ScannerProperties crash;
    crash.source = QStringLiteral("latch:crash");
    // The crashing device can be selected without trouble; its process ends during the scan.
    ASSERT_TRUE(scanner.setProperties(crash));
    EXPECT_EQ(scanner.acquire(false, keep), Scanner::AcquireResult::Failed);
    // The scanner does not reopen the device by itself after the crash. A source has to be set
    // again, as done below, before a scan can work.
    EXPECT_EQ(scanner.acquire(false, keep), Scanner::AcquireResult::Failed) << "no device is open any more";

    ScannerProperties page;
    page.source = QStringLiteral("latch:0");
    ASSERT_TRUE(scanner.setProperties(page));
    EXPECT_EQ(scanner.acquire(false, keep), Scanner::AcquireResult::Done);
    // The single page comes from the last call.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].size(), QSize(16, 12));
}

} // namespace
