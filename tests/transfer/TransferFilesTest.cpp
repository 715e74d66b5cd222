/*
 * Checks how transferred files are opened, filled and finished on disk, without an engine or a
 * host. Data go through a file object in blocks of 128 bytes, as in a transfer, and finish()
 * decides whether a received file takes its name or vanishes. The gzip program serves as the
 * independent judge: it makes the streams to be received and expands the ones that were sent. Most
 * tests work in a temporary folder and list it afterwards, hidden files included, to catch
 * leftovers.
 */
#include <GZippedFile.h>
#include <TransferFiles.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Random bytes do
// not compress, which makes the gzip stream longer than its input.
QByteArray Noise(int size)
{
    QRandomGenerator random(5);
    QByteArray out(size, Qt::Uninitialized);
    // The array starts uninitialized, so this loop has to set every byte.
    for (char& c : out)
        c = char(random.bounded(256));
    return out;
}

QByteArray Gzip(const QByteArray& data)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
    gzip.waitForStarted();
    gzip.write(data);
    // Gzip reads its input to the end; without closing the channel it would wait for more until
    // the timeout.
    gzip.closeWriteChannel();
    gzip.waitForFinished(30000);
    return gzip.readAllStandardOutput();
}

// exitCode must point to an int, as it is written without a check. It is needed beside the output
// because gzip can print part of a damaged stream before it fails.
QByteArray Gunzip(const QByteArray& data, int* exitCode)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc")});
    gzip.waitForStarted();
    gzip.write(data);
    gzip.closeWriteChannel();
    gzip.waitForFinished(30000);
    *exitCode = gzip.exitCode();
    return gzip.readAllStandardOutput();
}

// A file that cannot be opened and an empty file both give an empty array, so callers that care
// check for existence as well.
QByteArray ReadAllOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TransferFiles, HostNamesStayInsideTheCurrentFolder)
{
    const struct { const char* name; bool allowed; } cases[] = {
        {"report.txt", true},      {"sub\\dir\\report.txt", true}, {"a..b.txt", true},
        {"/etc/passwd", false},    {"c:\\temp\\x.txt", false},     {"..\\up.txt", false},
        {"sub/../../up", false},   {"", false},
    };
    for (const auto& c : cases) {
        const QByteArray path = TransferFiles::ConfinedPath(c.name);
        EXPECT_EQ(!path.isEmpty(), c.allowed) << c.name;
        // The slash belongs to the prefix: without it a neighbouring folder whose name merely
        // begins like the current one would pass.
        if (c.allowed)
            EXPECT_TRUE(path.startsWith(QDir::currentPath().toLocal8Bit() + '/')) << c.name;
    }
}

TEST(TransferFiles, AReceivedFileAppearsUnderItsNameOnlyWhenComplete)
{
    QTemporaryDir dir;
    for (bool complete : {false, true}) {
        const QString path = dir.filePath(complete ? QStringLiteral("kept.bin") : QStringLiteral("dropped.bin"));
        auto file = TransferFiles::Open(path.toLocal8Bit(), true, false, nullptr);
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->write("abc", 3));
        // Written data must not show under the final name before finish(), or a broken transfer
        // could be mistaken for a file.
        EXPECT_FALSE(QFile::exists(path));
        // Dropping an incomplete file as asked is a success too, so finish() returns true in both
        // rounds.
        EXPECT_TRUE(file->finish(complete, nullptr));
        EXPECT_EQ(QFile::exists(path), complete);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.bin")});
    EXPECT_EQ(ReadAllOf(dir.filePath(QStringLiteral("kept.bin"))), QByteArray("abc"));
}

// Data that does not compress gives compressed data longer than the file:
// the send goes on to the end of the compressed data, not the file's length.
TEST(TransferFiles, ACompressedSendReadsTheWholeCompressedData)
{
    QTemporaryDir dir;
    // The three sources cover an empty file, one that shrinks strongly and one that grows when
    // compressed.
    for (const QByteArray& data : {QByteArray(), QByteArray(100000, 'a'), Noise(50000)}) {
        const QString path = dir.filePath(QStringLiteral("source.bin"));
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(data);
        source.close();
        auto file = CGZippedFile::OpenSend(path.toLocal8Bit(), nullptr);
        ASSERT_TRUE(file);
        // length() still tells the size of the source file, so a sender must not stop there when
        // this is false.
        EXPECT_FALSE(file->boundedByLength());
        EXPECT_EQ(file->length(), data.size());
        QByteArray sent;
        char block[128];
        // The loop can end in two ways. With 300 compressed bytes the next position is 384, past
        // the end, and seek() refuses it; with 256 the position is the end itself, where a read of
        // 0 is also accepted as the end.
        for (qint64 at = 0; file->seek(at); at += 128) {
            const qint64 got = file->read(block, 128);
            ASSERT_GE(got, 0);
            if (got == 0)
                break;
            sent.append(block, int(got));
        }
        EXPECT_FALSE(file->seek(sent.size() + 1));
        EXPECT_TRUE(file->finish(true, nullptr));
        int exitCode = -1;
        EXPECT_EQ(Gunzip(sent, &exitCode), data);
        EXPECT_EQ(exitCode, 0);
    }
}

TEST(TransferFiles, ACompressedReceiveKeepsOnlyAWholeGzipStream)
{
    const QByteArray data = Noise(40000);
    const QByteArray gz = Gzip(data);
    // A gzip header takes 10 bytes and the trailer 8, so anything up to 18 means gzip did not run
    // or gave no data.
    ASSERT_GT(gz.size(), 18);
    const struct { const char* name; QByteArray wire; bool kept; } cases[] = {
        {"as gzip made it", gz, true},
        {"two members", Gzip("first ") + Gzip("second"), true},
        {"cut before the trailer", gz.left(gz.size() - 4), false},
        {"not gzip at all", data, false},
        {"nothing", QByteArray(), false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("received.bin"));
        QByteArray error;
        auto file = CGZippedFile::OpenReceive(path.toLocal8Bit(), &error);
        ASSERT_TRUE(file) << error.constData();
        // A worker that gave up makes the writes fail instead of blocking.
        bool written = true;
        // Writes pieces of 128 bytes and a shorter last one, and stops at the first refusal. The
        // template argument is spelled out because std::min needs both values in one type.
        for (qint64 at = 0; at < c.wire.size() && written; at += 128)
            written = file->write(c.wire.constData() + at, std::min<qint64>(128, c.wire.size() - at));
        // The caller says the transfer was complete, yet finish() still refuses a stream that gzip
        // would not accept as whole.
        EXPECT_EQ(file->finish(true, &error), c.kept) << c.name;
        EXPECT_EQ(QFile::exists(path), c.kept) << c.name;
        // The std::string makes this compare the characters; two plain char pointers would compare
        // addresses.
        if (c.kept)
            EXPECT_EQ(ReadAllOf(path), c.name == std::string("two members") ? QByteArray("first second") : data);
        else
            EXPECT_EQ(error, "Error expanding compressed file: " + path.toLocal8Bit()) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), c.kept ? 1 : 0) << c.name;
    }
}

// Hosts announce either the bytes they send or the file's length: a whole
// stream matches one of them; any other size is no whole file.
TEST(TransferFiles, ACompressedReceiveIsWholeAtEitherAnnouncedSize)
{
    // 16 bytes repeated 4000 times give 64000 bytes that compress well, so the two sizes a host
    // may announce lie far apart.
    const QByteArray data = QByteArray("Ward 4, bed 12\r\n").repeated(4000);
    const QByteArray gz = Gzip(data);
    ASSERT_NE(gz.size(), data.size());
    const struct { const char* name; QByteArray wire; qint64 announced; bool whole; } cases[] = {
        {"the bytes sent", gz, gz.size(), true},
        {"the expanded length", gz, data.size(), true},
        {"no size", gz, 0, true},
        {"neither", gz, data.size() + 1, false},
        {"cut stream at its own length", gz.left(gz.size() - 8), gz.size() - 8, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        auto file = CGZippedFile::OpenReceive(dir.filePath(QStringLiteral("r.bin")).toLocal8Bit(), nullptr);
        ASSERT_TRUE(file);
        file->write(c.wire.constData(), c.wire.size());
        EXPECT_EQ(file->isWhole(c.announced, c.wire.size()), c.whole) << c.name;
        // isWhole() is asked before finish(), and the false then discards the file.
        file->finish(false, nullptr);
    }
}

// A link planted in the folder leads no received file outside it.
TEST(TransferFiles, AReceiveGoesThroughNoLinkInTheFolder)
{
    QTemporaryDir dir, outside;
    const QString previous = QDir::currentPath();
    // The links are made by relative name and ConfinedPath() works from the current folder, so the
    // test has to move there first.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // The target does not exist yet. A receive that followed the link would create it, and the
    // check for an empty outside folder would find it.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("target")), QStringLiteral("planted.bin")));
    ASSERT_TRUE(QFile::link(outside.path(), QStringLiteral("linked")));
    for (const char* name : {"planted.bin", "linked/file.bin"})
        for (bool compressed : {false, true}) {
            QByteArray error;
            EXPECT_FALSE(TransferFiles::Open(TransferFiles::ConfinedPath(name), true, compressed, &error)) << name;
            EXPECT_TRUE(error.startsWith("Error opening file: ")) << error.constData();
        }
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    // Sending a linked file still reads it.
    QFile target(outside.filePath(QStringLiteral("target")));
    // Creates the target so that the link now leads to a real file that can be read.
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.close();
    EXPECT_TRUE(TransferFiles::Open(TransferFiles::ConfinedPath("planted.bin"), false, false, nullptr));
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(previous);
}

TEST(TransferFiles, AFileThatCannotBeOpenedSaysSo)
{
    QTemporaryDir dir;
    QByteArray error;
    const QByteArray missing = dir.filePath(QStringLiteral("missing.bin")).toLocal8Bit();
    for (bool compressed : {false, true}) {
        EXPECT_FALSE(TransferFiles::Open(missing, false, compressed, &error));
        EXPECT_EQ(error, "Error opening file: " + missing);
        // A folder cannot be replaced by a received file, so opening for receive fails at once and
        // not at finish().
        EXPECT_FALSE(TransferFiles::Open(dir.path().toLocal8Bit(), true, compressed, &error));
    }
}

} // namespace
