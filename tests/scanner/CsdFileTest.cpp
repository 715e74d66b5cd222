// The .csd file on hand-built bytes: the layout, a round trip and every way
// a file can be cut short or lie about its sizes.
#include <CsdFile.h>

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Title "Chart", two pages: "AB" and "" as image bytes.
QByteArray handBuilt()
{
    // The file starts with two text lines, the title and the page count, each ended by a newline.
    // Here they take 8 bytes, the offset at which the bad-file cases split these bytes.
    QByteArray bytes("Chart\n2\n");
    // Each page starts with six little-endian 32-bit numbers, the last being the length of the
    // image bytes that follow. So 2c010000 reads as 300, and the closing 02000000 announces the
    // two bytes of "AB". The second page announces 0 bytes and ends with its header.
    bytes += QByteArray::fromHex("05000000" "01000000" "02000000" "32000000" "2c010000" "02000000") + "AB";
    bytes += QByteArray::fromHex("00000000" "04000000" "00000000" "c8000000" "64000000" "00000000");
    return bytes;
}

TEST(CsdFile, ReadsTheDocumentedLayout)
{
    QString error;
    const std::optional<CsdContents> contents = readCsd(handBuilt(), &error);
    ASSERT_TRUE(contents) << error.toStdString();
    EXPECT_EQ(contents->title, QByteArray("Chart"));
    ASSERT_EQ(contents->pages.size(), 2);
    EXPECT_EQ(contents->pages[0], (CsdPageRecord{5, 1, 2, 50, 300, "AB"}));
    EXPECT_EQ(contents->pages[1], (CsdPageRecord{0, 4, 0, 200, 100, ""}));
}

TEST(CsdFile, WritesTheSameBytesItReads)
{
    QString error;
    const std::optional<CsdContents> contents = readCsd(handBuilt(), &error);
    ASSERT_TRUE(contents);
    EXPECT_EQ(writeCsd(*contents), handBuilt());
}

TEST(CsdFile, AnEmptyDocumentIsItsTitleAndZero)
{
    EXPECT_EQ(writeCsd(CsdContents{"Empty", {}}), QByteArray("Empty\n0\n"));
    QString error;
    // Reading accepts CRLF line ends and keeps the carriage return out of the title, while writing
    // ends lines with LF alone.
    const std::optional<CsdContents> contents = readCsd("Empty\r\n0\r\n", &error);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->title, QByteArray("Empty"));
    EXPECT_TRUE(contents->pages.isEmpty());
}

TEST(CsdFile, TheFixtureFileReads)
{
    QFile file(QStringLiteral(BP_TEST_DATA "/scanner/two-pages.csd"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const std::optional<CsdContents> contents = readCsd(file.readAll(), &error);
    ASSERT_TRUE(contents) << error.toStdString();
    EXPECT_EQ(contents->title, QByteArray("Referral letter"));
    ASSERT_EQ(contents->pages.size(), 2);
    EXPECT_EQ(contents->pages[1].reserved, 7);
    EXPECT_EQ(contents->pages[1].zoom, 50);
    EXPECT_TRUE(contents->pages[1].image.startsWith("\x89PNG"));
}

TEST(CsdFile, BadFilesAreRefusedWithAReason)
{
    const QByteArray good = handBuilt();
    struct Case { const char* name; QByteArray bytes; const char* reason; };
    // A count that cannot fit is reported before any fault in a page. Three 24-byte headers need
    // 72 bytes and good.mid(8) has 50; the cut in the first image leaves 25 where two headers need
    // 48, so the count is blamed and not the image. The truncated second header has 24 + 32 + 20 =
    // 76 bytes, enough to pass that test, and then fails with 20 of its 24 header bytes.
    const Case cases[] = {
        {"empty file", QByteArray(), "the title line is missing"},
        {"no count line", "Chart\n", "the page count is missing or not a number"},
        {"count not a number", "Chart\nmany\n", "the page count is missing or not a number"},
        {"negative count", "Chart\n-1\n", "the page count is missing or not a number"},
        {"count larger than the data", "Chart\n3\n" + good.mid(8), "the file holds fewer pages than its count of 3"},
        {"huge count", "Chart\n4000000000\n", "the file holds fewer pages than its count of 4000000000"},
        {"truncated in the second header",
         "Chart\n2\n" + QByteArray::fromHex("000000000000000000000000640000006400000020000000") + QByteArray(32, 'x')
             + QByteArray(20, '\0'),
         "page 2 is cut short"},
        {"cut inside the first image", good.left(8 + 24 + 1), "the file holds fewer pages than its count of 2"},
        {"a length past the end",
         "Chart\n1\n" + QByteArray::fromHex("000000000000000000000000640000006400000010000000") + "short",
         "the image of page 1 runs past the end of the file"},
        {"a length of 4 GB",
         "Chart\n1\n" + QByteArray::fromHex("0000000000000000000000006400000064000000ffffffff"),
         "the image of page 1 runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(readCsd(c.bytes, &error));
        EXPECT_EQ(error, QString::fromLatin1(c.reason));
    }
}

TEST(CsdFile, CompoundFileSignature)
{
    // All eight signature bytes must be there: the same bytes without the last one are refused,
    // and what follows them does not matter.
    EXPECT_TRUE(isCompoundFile(QByteArray::fromHex("d0cf11e0a1b11ae1") + "rest"));
    EXPECT_FALSE(isCompoundFile(QByteArray::fromHex("d0cf11e0a1b11a")));
    EXPECT_FALSE(isCompoundFile("Chart\n0\n"));
}

} // namespace
