#include "CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CrashHandlerDeathTest, WritesReportIntoCurrentFolder)
{
    QTemporaryDir dir;
    const QString expected = dir.filePath("crashprobe17.0.16.dmp");
    EXPECT_EXIT(
        {
            ::chdir(dir.path().toLocal8Bit().constData());
            CrashHandler::install("crashprobe");
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV),
        "crashprobe: A fatal error has occured, Saved diagnostic file to '.*crashprobe17\\.0\\.16\\.dmp'");
    const QByteArray report = readAll(expected);
    EXPECT_TRUE(report.contains("Program: crashprobe 17.0.16")) << report.constData();
    EXPECT_TRUE(report.contains("Signal: 11")) << report.constData();
    EXPECT_TRUE(report.contains("Backtrace:")) << report.constData();
}

TEST(CrashHandlerDeathTest, FallsBackToTemporaryFolder)
{
    QTemporaryDir temp;
    QTemporaryDir gone;
    EXPECT_EXIT(
        {
            qputenv("TMPDIR", temp.path().toLocal8Bit());
            ::chdir(gone.path().toLocal8Bit().constData());
            QDir().rmdir(gone.path()); // the current folder can no longer be read
            CrashHandler::install("crashprobe");
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "Saved diagnostic file to");
    EXPECT_TRUE(QFile::exists(temp.filePath("crashprobe17.0.16.dmp")));
}

TEST(CrashHandler, UnnamedProgramIsApplication)
{
    CrashHandler::install("");
    EXPECT_STREQ(CrashHandler::dumpFileName(), "Application17.0.16.dmp");
    CrashHandler::install("halvanex");
    EXPECT_STREQ(CrashHandler::dumpFileName(), "halvanex17.0.16.dmp");
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        std::signal(sig, SIG_DFL);
}
