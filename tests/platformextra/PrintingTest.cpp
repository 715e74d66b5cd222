/*
 * Takes raw print jobs through start, write and end or abort. The folder printer is judged by the
 * files it leaves in a temporary folder, the CUPS printer by its refusal of an unknown queue.
 * Without an open job, write and endJob must fail.
 */
#include "Printing.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened gives "<missing>", so it is not mistaken for an empty job.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

TEST(FolderRawPrinter, WritesEachJobIntoItsOwnFileUnchanged)
{
    QTemporaryDir dir;
    FolderRawPrinter printer(dir.path());
    // The length is passed because the data holds a zero byte, where the constructor would
    // otherwise stop.
    const QByteArray raw("\x1b@abc\x00\x14\xff\r\n", 10);
    ASSERT_TRUE(printer.startJob("PRN", "Job"));
    ASSERT_TRUE(printer.write(raw.left(4)));
    // Nothing is visible before the job ends.
    EXPECT_FALSE(QFile::exists(printer.lastJobPath()));
    ASSERT_TRUE(printer.write(raw.mid(4)));
    ASSERT_TRUE(printer.endJob());
    const QString first = printer.lastJobPath();
    EXPECT_EQ(readFile(first), raw);

    ASSERT_TRUE(printer.startJob("lp2", "Job"));
    ASSERT_TRUE(printer.write("second"));
    ASSERT_TRUE(printer.endJob());
    EXPECT_NE(printer.lastJobPath(), first);
    EXPECT_EQ(readFile(printer.lastJobPath()), "second");
}

TEST(FolderRawPrinter, AbortedJobLeavesNoFileAndNamesStayInTheFolder)
{
    QTemporaryDir dir;
    FolderRawPrinter printer(dir.path());
    // The path is known once the job starts, so it can be checked for leaving the folder before
    // anything is written.
    ASSERT_TRUE(printer.startJob("../../etc/x", "Job"));
    EXPECT_TRUE(printer.lastJobPath().startsWith(dir.path() + "/"));
    EXPECT_FALSE(printer.lastJobPath().contains(".."));
    printer.write("data");
    printer.abortJob();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(printer.write("more"));
    EXPECT_FALSE(printer.endJob());
}

TEST(FolderRawPrinter, UnwritableFolderFailsAtStart)
{
    // /proc takes no new folders, even from root, so the test does not depend on who runs it.
    FolderRawPrinter printer("/proc/no-such-folder");
    EXPECT_FALSE(printer.startJob("PRN", "Job"));
    EXPECT_FALSE(printer.lastError().isEmpty());
}

TEST(CupsRawPrinter, UnknownQueueFailsAtStart)
{
    CupsRawPrinter printer;
    EXPECT_FALSE(printer.startJob("brindlepax-no-such-queue", "Job"));
    EXPECT_FALSE(printer.write("x"));
    EXPECT_FALSE(printer.endJob());
}

TEST(RawPrinter, InjectedPrinterIsTheProcessPrinter)
{
    QTemporaryDir dir;
    FolderRawPrinter sink(dir.path());
    setRawPrinter(&sink);
    EXPECT_EQ(&theRawPrinter(), &sink);
    // Must come before sink goes out of scope, since the process printer is this very object.
    setRawPrinter(nullptr);
    EXPECT_NE(&theRawPrinter(), &sink);
}
