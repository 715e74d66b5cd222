/*
 * Checks when the system's copy of a settings file replaces the one in the start-in folder, and
 * which paths count as network folders. Each copy case writes the two files with chosen
 * modification times, runs the refresh twice and looks at the content that remains. The times are
 * set explicitly, so the results do not depend on how fast the test runs.
 */
#include "ProfileLocation.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& text, const QDateTime& modified)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    // Buffered text written after the time is set would change the modification time again, so it
    // goes out first.
    f.flush();
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // The marker keeps a missing file apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(ProfileLocation, SystemCopyReplacesOnlyWhenStrictlyNewer)
{
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);
    struct Case
    {
        const char* name;
        bool startInExists;
        int startInAge; // seconds after base
        bool systemExists;
        int systemAge;
        QByteArray expected;
    } cases[] = {
        {"same time: no copy", true, 0, true, 0, "start-in"},
        {"system newer: copied", true, 0, true, 10, "system"},
        {"system older: no copy", true, 10, true, 0, "start-in"},
        {"start-in missing: copied", false, 0, true, 0, "system"},
        {"no system copy", true, 0, false, 0, "start-in"},
        {"neither", false, 0, false, 0, "<missing>"},
    };
    for (const Case& c : cases) {
        // New folders for each case, so no file is left over from the case before.
        QTemporaryDir startIn, system;
        const QString target = startIn.filePath("halvane.ini");
        const QString source = system.filePath("halvane.ini");
        if (c.startInExists)
            writeFile(target, "start-in", base.addSecs(c.startInAge));
        if (c.systemExists)
            writeFile(source, "system", base.addSecs(c.systemAge));
        // True is expected in all the cases, also when nothing is copied or neither file exists,
        // so the result does not tell whether a copy was made.
        EXPECT_TRUE(ProfileLocation::RefreshFromSystemCopy(target, source)) << c.name;
        EXPECT_EQ(readFile(target), c.expected) << c.name;
        // A copy once made is not made again.
        EXPECT_TRUE(ProfileLocation::RefreshFromSystemCopy(target, source)) << c.name;
        // The copy carries the source's modification time. With equal times the source is not
        // strictly newer, so the second call has no reason to copy.
        if (c.systemExists && c.expected == "system")
            EXPECT_EQ(QFileInfo(target).lastModified(), QFileInfo(source).lastModified()) << c.name;
    }
}

TEST(ProfileLocation, NetworkFolders)
{
    EXPECT_TRUE(ProfileLocation::IsNetworkFolder("//server/share"));
    EXPECT_TRUE(ProfileLocation::IsNetworkFolder("\\\\server\\share"));
    EXPECT_FALSE(ProfileLocation::IsNetworkFolder("/home/ward"));
}
