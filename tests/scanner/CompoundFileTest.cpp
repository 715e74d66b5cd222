// Documents kept in a compound file's "Contents" stream, on hand-built
// compound files: a small stream in the mini stream, a large one in
// ordinary sectors, and files whose tables or sizes are wrong.
#include "ScanTestSupport.h"

#include <CompoundFile.h>
#include <CsdFile.h>
#include <DocumentFile.h>

#include <MessageBox.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// A fixture that cannot be opened comes back as an empty array.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(BP_TEST_DATA "/scanner/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites four bytes in place, low byte first, which is the byte order of compound files. The
// bytes from at to at + 3 must exist. data() detaches a shared array, so patching a copy of good
// leaves good itself unchanged.
void setU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

TEST(CompoundFile, ASmallStreamComesFromTheMiniStream)
{
    QString error;
    const std::optional<QByteArray> stream =
        compoundFileStream(fixture("two-pages-compound.csd"), QStringLiteral("Contents"), &error);
    ASSERT_TRUE(stream) << error.toStdString();
    EXPECT_EQ(*stream, fixture("two-pages.csd"));
}

TEST(CompoundFile, ALargeStreamComesFromOrdinarySectors)
{
    QString error;
    const std::optional<QByteArray> stream =
        compoundFileStream(fixture("large-compound.csd"), QStringLiteral("Contents"), &error);
    ASSERT_TRUE(stream) << error.toStdString();
    // Streams under 4096 bytes belong in the mini stream, so this check makes sure the fixture
    // really takes the path through ordinary sectors. Parsing the content afterwards shows that
    // the sectors were joined in the right order.
    EXPECT_GE(stream->size(), 4096);
    const std::optional<CsdContents> contents = readCsd(*stream, &error);
    ASSERT_TRUE(contents) << error.toStdString();
    EXPECT_EQ(contents->title, QByteArray("Large"));
    ASSERT_EQ(contents->pages.size(), 1);
}

TEST(CompoundFile, BadFilesAreRefusedWithAReason)
{
    const QByteArray good = fixture("two-pages-compound.csd");
    QByteArray miniLoop = good;
    // Sector n starts at byte 512 + n * 512, after the header. The mini allocation table is in
    // sector 2, and its entry 1 is at byte 1540. Pointing it to 0 makes the chain run 0, 1, 0
    // without end.
    setU32(miniLoop, 512 + 2 * 512 + 4 * 1, 0); // mini sector 1 chains back to 0
    QByteArray directoryLoop = good;
    // The allocation table is sector 0 and the directory is sector 1, so entry 1, at byte 516,
    // names the sector that follows the directory's first.
    setU32(directoryLoop, 512 + 4 * 1, 1); // the directory sector chains to itself
    QByteArray hugeStream = good;
    // The directory starts at byte 1024 with entries of 128 bytes. This skips the root entry and
    // sets the size field, at 0x78, of the entry after it, at byte 1272.
    setU32(hugeStream, 512 + 512 + 128 + 0x78, 0x7FFFFFFF);
    QByteArray badDirectory = good;
    // Header field 0x30 holds the directory's first sector. Sector 900 would start at byte 461312.
    setU32(badDirectory, 0x30, 900);
    QByteArray badShift = good;
    // 0x1E holds the sector size as a power of two: 9 stands for 512 bytes, while 20 would mean
    // sectors of 1 MiB.
    badShift[0x1E] = 20;
    struct Case { const char* name; QByteArray bytes; const char* reason; };
    // The first two cases differ in where the cut falls. 512 bytes keep the whole header, so
    // reading gets as far as the allocation table, while 100 bytes cut the header itself.
    const Case cases[] = {
        {"header only", good.left(512), "the compound file's allocation table is larger than the file"},
        {"short header", good.left(100), "the compound file header is missing"},
        {"bad sector size", badShift, "the compound file header is not valid"},
        {"directory past the end", badDirectory, "the compound file's directory is cut short"},
        {"a mini chain that loops", miniLoop, "a stream of the compound file loops"},
        {"a directory that loops", directoryLoop, "the compound file's directory is cut short"},
        {"a stream larger than the file", hugeStream, "the \"Contents\" stream is larger than the file"},
        {"no contents stream", fixture("no-contents-compound.csd"), "the compound file holds no \"Contents\" stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(compoundFileStream(c.bytes, QStringLiteral("Contents"), &error));
        EXPECT_EQ(error, QString::fromLatin1(c.reason));
    }
}

TEST(CompoundFile, OpeningChecksTheKindOnATemporaryCopy)
{
    QStringList messages;
    // Answers each message box with OK and records its text, so nothing waits for a user. The
    // lambda refers to the local messages list, so the responder must be cleared before the test
    // returns.
    MessageBox::setResponder([&](const MessageBox::Request& r) {
        messages.append(r.text);
        return int(MessageBox::IdOk);
    });
    // compound is true or false when the kind could be determined, and empty when the check itself
    // failed. The kind does not settle whether a file opens: the third one is a compound file but
    // has no "Contents" stream.
    struct Case { const char* file; std::optional<bool> compound; bool opens; };
    for (const Case& c : {Case{"two-pages-compound.csd", true, true}, Case{"two-pages.csd", false, true},
                          Case{"no-contents-compound.csd", true, false}}) {
        SCOPED_TRACE(c.file);
        const QString path = QStringLiteral(BP_TEST_DATA "/scanner/") + QString::fromLatin1(c.file);
        QString error;
        EXPECT_EQ(compoundFileByCopy(path, &error), c.compound);
        ScanDocument document;
        EXPECT_EQ(openDocumentFile(document, path), c.opens);
        if (c.opens) {
            EXPECT_EQ(document.baseTitle(), QStringLiteral("Referral letter"));
            EXPECT_EQ(document.pageCount(), 2);
        }
        settleSizes(document);
    }
    // Only the third file fails to open, so the three files together show exactly one message.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.value(0).startsWith(QStringLiteral("Unexpected file format.")));
    // A file that cannot be read cannot be copied either.
    QString error;
    // A failed copy gives no answer, which differs from false, the answer for a readable file of
    // another kind.
    EXPECT_EQ(compoundFileByCopy(QStringLiteral("/nonexistent/letter.csd"), &error), std::nullopt);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Failed to open: ")));
    EXPECT_TRUE(error.endsWith(QStringLiteral(" to check file type.")));
    EXPECT_TRUE(error.contains(QStringLiteral("/torv")));
    MessageBox::setResponder({});
}

} // namespace
