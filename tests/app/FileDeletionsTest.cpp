/*
 * Tests deletion of files that must lie inside an allowed folder, both at once and delayed. Paths
 * go through confined, which gives the resolved path or an empty string for a refusal. Files due
 * later are kept in the INI value "TimerList" and failed deletions in "List", and PurgeFiles works
 * through them. The tests move the fixture's clock by hand and read the two lists back to see what
 * is still pending.
 */
#include "FileDeletions.h"

#include <IniFile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct DeletionFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString allowed = dir.filePath(QStringLiteral("start"));
    QString outside = dir.filePath(QStringLiteral("elsewhere"));
    IniFile ini{dir.filePath(QStringLiteral("halvane.ini"))};
    qint64 now = 1000000;
    // The clock is a callback reading now, so a test passes time by changing that member. It must
    // be declared after ini, allowed and now, because members are initialised in declaration
    // order.
    FileDeletions deletions{ini, {allowed}, [this] { return now; }};
    QString oldCurrent = QDir::currentPath();

    void SetUp() override
    {
        QDir().mkpath(allowed);
        QDir().mkpath(outside);
        // Relative names such as "lab.txt" are resolved against the current folder. That folder
        // belongs to the whole process, so TearDown puts the old one back.
        QDir::setCurrent(allowed);
    }
    void TearDown() override { QDir::setCurrent(oldCurrent); }

    QString touch(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The canonical path is returned because confined resolves links, and the temporary
        // folder's own path may contain some.
        return QFileInfo(path).canonicalFilePath();
    }
    QByteArray timerList() const { return ini.readString("Files to Delete", "TimerList"); }
    QByteArray list() const { return ini.readString("Files to Delete", "List"); }
};

TEST_F(DeletionFixture, OnlyPathsInsideTheAllowedFoldersAreTaken)
{
    const QString inside = touch(allowed + QStringLiteral("/lab.txt"));
    const QString victim = touch(outside + QStringLiteral("/keep.txt"));
    QDir(allowed).mkpath(QStringLiteral("sub"));
    // An empty second value means refusal. "sub\\x.txt" shows that backslashes separate folders
    // and that the file need not exist, while "." shows that the allowed folder itself may not be
    // deleted.
    const struct
    {
        QString path;
        QString confined;
    } cases[] = {
        {QStringLiteral("lab.txt"), inside},
        {allowed + QStringLiteral("/lab.txt"), inside},
        {QStringLiteral("sub\\x.txt"), QFileInfo(allowed).canonicalFilePath() + QStringLiteral("/sub/x.txt")},
        {QStringLiteral("../elsewhere/keep.txt"), {}},
        {victim, {}},
        {QStringLiteral("sub/../../elsewhere/keep.txt"), {}},
        {QStringLiteral("."), {}},
        {QStringLiteral(".."), {}},
        {QStringLiteral("/etc/passwd"), {}},
        {QString(), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deletions.confined(c.path), c.confined) << c.path.toStdString();

    deletions.DeleteFileNow(QStringLiteral("../elsewhere/keep.txt"));
    deletions.AddTimedDeletion(victim);
    EXPECT_TRUE(QFile::exists(victim));
    EXPECT_EQ(list(), "");
    EXPECT_EQ(timerList(), "");
}

TEST_F(DeletionFixture, LinksOutOfTheFolderDeleteTheLinkNotTheTarget)
{
    const QString victim = touch(outside + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(QFile::link(outside, allowed + QStringLiteral("/out")));
    ASSERT_TRUE(QFile::link(victim, allowed + QStringLiteral("/link.txt")));
    // Refused because the folder "out" resolves to a place outside, whereas link.txt below is an
    // entry of the allowed folder itself.
    EXPECT_EQ(deletions.confined(QStringLiteral("out/keep.txt")), QString());
    deletions.DeleteFileNow(QStringLiteral("link.txt"));
    EXPECT_FALSE(QFileInfo(allowed + QStringLiteral("/link.txt")).isSymLink());
    EXPECT_TRUE(QFile::exists(victim));
}

TEST_F(DeletionFixture, TimedEntriesWaitFiveMinutesAtStartAndGoAtExit)
{
    const QString young = touch(allowed + QStringLiteral("/young.txt"));
    const QString old = touch(allowed + QStringLiteral("/old.txt"));
    // With the clock at 1000000, old.txt is added at 999699 and young.txt at 999701. The purge at
    // 1000000 sees ages of 301 and 299 seconds, one on each side of the five-minute limit.
    now -= 301;
    deletions.AddTimedDeletion(QStringLiteral("old.txt"));
    now += 2;
    deletions.AddTimedDeletion(QStringLiteral("young.txt"));
    now += 299;

    deletions.PurgeFiles(true, true);
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_EQ(timerList(), QFile::encodeName(young) + "|" + QByteArray::number(now - 299));

    // No time has passed since the last purge, so with false as second argument the age no longer
    // matters.
    deletions.PurgeFiles(true, false);
    EXPECT_FALSE(QFile::exists(young));
    EXPECT_EQ(timerList(), "");
}

TEST_F(DeletionFixture, FailedDeletionsAreRetriedAtMostEveryHalfHour)
{
    // A folder that still holds a file cannot be removed, which gives a deletion that fails until
    // inner.txt is gone.
    QDir(allowed).mkpath(QStringLiteral("full"));
    touch(allowed + QStringLiteral("/full/inner.txt"));
    const QString folder = QFileInfo(allowed + QStringLiteral("/full")).canonicalFilePath();
    deletions.DeleteFileNow(QStringLiteral("full"));
    EXPECT_EQ(list(), QFile::encodeName(folder));

    deletions.PurgeFiles(false, false); // the first purge runs at once
    EXPECT_EQ(list(), QFile::encodeName(folder));
    QFile::remove(folder + QStringLiteral("/inner.txt"));
    // Counted from the first purge, 1799 seconds are too few for a retry although the folder is
    // empty by now; one second more makes 1800 and it goes.
    now += 1799;
    deletions.PurgeFiles(false, false);
    EXPECT_TRUE(QFileInfo::exists(folder));
    now += 1;
    deletions.PurgeFiles(false, false);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(list(), "");
}

TEST_F(DeletionFixture, ListsWrittenByHandAreReadAndHostileEntriesDropped)
{
    const QString inside = touch(allowed + QStringLiteral("/a.txt"));
    const QString victim = touch(outside + QStringLiteral("/b.txt"));
    // The stamp 1 makes these entries far older than five minutes. The text also has empty entries
    // and a missing file, and all of them must be gone from the list afterwards.
    ini.writeString("Files to Delete", "TimerList",
                    ";" + QFile::encodeName(victim) + "|1;" + QFile::encodeName(inside) + "|1;;missing.txt|1");
    deletions.PurgeFiles(true, true);
    EXPECT_TRUE(QFile::exists(victim));
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_EQ(timerList(), "");
}

} // namespace
