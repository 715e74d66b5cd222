// cobblecue run as a program on a private desktop, with the argv recorder
// as the associated program.
#include "XdgFixture.h"

#include <QUrl>

namespace {

using namespace CompanionsTest;

class CobblecueProgram : public XdgFixture
{
protected:
    void SetUp() override
    {
        XdgFixture::SetUp();
        write("data/applications/viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nExec=\""
                                                      BP_ARGV_RECORDER "\" %u --view\nMimeType=text/plain;\n");
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            m_env.insert(name, qEnvironmentVariable(name));
        m_env.insert("ARGV_RECORD_FILE", path("argv.txt"));
        m_env.insert("ARGV_RECORD_SLEEP_MS", "300");
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("runtime"));
        QFile(path("runtime")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_env.insert("XDG_RUNTIME_DIR", path("runtime"));
    }

    ProgramRun run(const QStringList& arguments)
    {
        return RunProgram(BP_COBBLECUE_PATH, arguments, m_dir.path(), m_env);
    }

    QProcessEnvironment m_env;
};

TEST_F(CobblecueProgram, OpensTheDocumentAndWaitsForTheProgram)
{
    const QString doc = document("ward notes.txt", "notes\n");
    const ProgramRun r = run({doc, "-p2"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.constData();
    // Recorded before cobblecue ended, so nothing is waited for here.
    EXPECT_TRUE(QFile::exists(path("argv.txt")));
    EXPECT_EQ(RecordedArguments(path("argv.txt")),
              QStringList({BP_ARGV_RECORDER, QUrl::fromLocalFile(doc).toString(QUrl::FullyEncoded), "--view", "-p2"}));
}

TEST_F(CobblecueProgram, OnWaylandOpenFileSaysItCannotWatchAndWaits)
{
    m_env.insert("XDG_SESSION_TYPE", "wayland");
    const QString doc = document("notes.txt", "notes\n");
    const ProgramRun r = run({doc, "OPENFILE"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.errors.contains("cobblecue: cannot watch the document's window (a Wayland desktop does not show "
                                  "other programs' windows); waiting for the program to end\n"))
        << r.errors.constData();
    EXPECT_TRUE(QFile::exists(path("argv.txt")));
}

TEST_F(CobblecueProgram, WithoutArgumentsShowsItsUsage)
{
    const ProgramRun r = run({});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors, "cobblecue: Usage: cobblecue [filename]\n");
}

} // namespace
