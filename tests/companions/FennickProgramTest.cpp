// fennick run as a program from a program folder of its own, with the argv
// recorder as halvanex: the child's argument vector, and an install that is
// killed half-way.
#include "CompanionsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace CompanionsTest;

namespace {

class FennickProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"start", "program", "etc"})
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(folder));
        ASSERT_TRUE(QFile::copy(BP_FENNICK_PATH, program("fennick")));
        ASSERT_TRUE(QFile::copy(BP_ARGV_RECORDER, program("halvanex")));
        m_env.insert("ARGV_RECORD_FILE", m_dir.filePath("argv.txt"));
        m_env.insert("BRINDLEPAX_CONFIG_DIR", m_dir.filePath("etc"));
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
    }

    QString program(const QString& name) const { return m_dir.filePath("program/" + name); }

    ProgramRun run(const QStringList& arguments, const std::function<void()>& childSetup = {})
    {
        return RunProgram(program("fennick"), arguments, m_dir.filePath("start"), m_env, childSetup);
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};

TEST_F(FennickProgram, StartsHalvanexFromItsOwnFolderWithAnArgumentVector)
{
    const ProgramRun r = run({"Ward 3", "/v", "-w=12; rm -rf ~", "/v"});
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.exitCode, 0) << r.errors.constData();
    EXPECT_EQ(RecordedArguments(m_dir.filePath("argv.txt")),
              QStringList({program("halvanex"), "-x", "Ward 3", "-w=12; rm -rf ~", "/v"}));
    // The verbose note goes to stderr on the offscreen platform.
    EXPECT_TRUE(r.errors.contains("Running " + QFile::encodeName(program("halvanex"))));
}

TEST_F(FennickProgram, AnInstallKilledHalfWayLeavesTheOldFileForTheNextStart)
{
    const QByteArray old = "old scanner";
    const QByteArray update(4 << 20, 'n');
    WriteFile(program("lumagrab"), old);
    WriteFile(program("lumagrab.new"), update);
    WriteFile(program("update.sha256"), Sha256Hex(update) + "  lumagrab.new\n");
    WriteFile(program("updatecomplete"), "");

    // A file size limit kills fennick (SIGXFSZ) while it writes the new file.
    const ProgramRun killed = run({}, [] {
        const rlimit limit{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_FALSE(killed.ended);
    EXPECT_EQ(ReadFile(program("lumagrab")), old);
    EXPECT_TRUE(QFile::exists(program("lumagrab.new")));
    EXPECT_TRUE(QFile::exists(program("updatecomplete")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("argv.txt")));

    const ProgramRun resumed = run({});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.errors.constData();
    EXPECT_EQ(ReadFile(program("lumagrab")), update);
    EXPECT_FALSE(QFile::exists(program("updatecomplete")));
    EXPECT_EQ(QDir(m_dir.filePath("program")).entryList({"*.install-*"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(RecordedArguments(m_dir.filePath("argv.txt")).isEmpty());
}

} // namespace
