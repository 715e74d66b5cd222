/*
 * Crashes a child process on purpose and lets the parent inspect what the crash handler left on
 * disk and on standard error. Each scenario points the cache folder at a fresh temporary directory
 * before the child starts, so the child inherits that setting and the parent knows where to look.
 */
#include "CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int modeOf(const QString& path)
{
    struct stat info {};
    // lstat looks at a link itself instead of its target, and -1 can never equal a real mode.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// The user's cache folder is a temporary one while it lives.
class PrivateCache
{
public:
    PrivateCache() : m_old(qgetenv("XDG_CACHE_HOME")) { qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path())); }
    ~PrivateCache() { qputenv("XDG_CACHE_HOME", m_old); }
    QString Crashes() const { return dir.filePath(QStringLiteral("brindlepax/crashes")); }
    QTemporaryDir dir;

private:
    QByteArray m_old;
};

} // namespace

TEST(CrashHandlerDeathTest, WritesANewOwnerOnlyReportIntoThePrivateFolder)
{
    struct Case
    {
        const char* program;
        const char* file;
    };
    // An empty program name makes the report file start with "Application".
    for (const Case& c : {Case{"crashprobe", "crashprobe"}, Case{"", "Application"}}) {
        PrivateCache cache;
        QDir().mkpath(cache.Crashes());
        // The folder already exists with access for everybody, so finding 0700 later shows that
        // the handler narrowed it.
        QFile::setPermissions(cache.Crashes(), QFileDevice::Permissions(0x7777));
        // The block runs in the child, which must still die of the original signal after the
        // report is written. The pattern is matched against the child's standard error.
        EXPECT_EXIT(
            {
                CrashHandler::install(c.program);
                std::raise(SIGSEGV);
            },
            ::testing::KilledBySignal(SIGSEGV),
            std::string(": A fatal error has occured, Saved diagnostic file to '.*/brindlepax/crashes/") + c.file +
                "17\\.0\\.16-[0-9]+-[0-9a-f]+\\.dmp'");
        const QStringList dumps = QDir(cache.Crashes()).entryList(QDir::Files);
        // The cache is new in each round, so a report from the previous round cannot be counted.
        ASSERT_EQ(dumps.size(), 1) << c.file;
        EXPECT_TRUE(dumps[0].startsWith(QString::fromLatin1(c.file) + "17.0.16-")) << dumps[0].toStdString();
        EXPECT_EQ(modeOf(cache.Crashes()), 0700);
        const QString dump = cache.Crashes() + '/' + dumps[0];
        EXPECT_EQ(modeOf(dump), 0600);
        const QByteArray report = readAll(dump);
        // SIGSEGV has the number 11 on Linux.
        EXPECT_TRUE(report.contains("Signal: 11")) << report.constData();
        EXPECT_TRUE(report.contains("Backtrace:")) << report.constData();
    }
}

TEST(CrashHandlerDeathTest, NeverWritesThroughALinkedFolder)
{
    PrivateCache cache;
    QTemporaryDir elsewhere;
    QDir().mkpath(cache.dir.filePath(QStringLiteral("brindlepax")));
    // Only the last folder of the path is a link. The handler must refuse it and report the
    // failure, and the process must still end with SIGABRT.
    ASSERT_TRUE(QFile::link(elsewhere.path(), cache.Crashes()));
    EXPECT_EXIT(
        {
            CrashHandler::install("crashprobe");
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "crashprobe: Failed to create dump file '.*/brindlepax/crashes/");
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}
