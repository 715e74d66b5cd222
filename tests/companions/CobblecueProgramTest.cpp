// cobblecue run as a program on a private desktop, with the argv recorder
// as the associated program, and on a private X server with a viewer that
// shows its window late.
#include "TestWindowManager.h"
#include "XdgFixture.h"

#include <PrivateXServer.h>

#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

namespace {

using namespace CompanionsTest;

// Each test runs the real binary in a child process, so everything it should see has to go through
// m_env or the files in the temporary folder.
class CobblecueProgram : public XdgFixture
{
protected:
    void SetUp() override
    {
        XdgFixture::SetUp();
        write("data/applications/viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nExec=\""
                                                      BP_ARGV_RECORDER "\" %u --view\nMimeType=text/plain;\n");
        // Read after XdgFixture::SetUp, so the child gets the values in force at that point.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            m_env.insert(name, qEnvironmentVariable(name));
        m_env.insert("ARGV_RECORD_FILE", path("argv.txt"));
        // The delay gives the waiting tests their proof: a cobblecue that returned early would end
        // about 300 ms before argv.txt appears.
        m_env.insert("ARGV_RECORD_SLEEP_MS", "300");
        m_env.insert("QT_QPA_PLATFORM", "offscreen");
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("runtime"));
        // Qt warns on stderr when the runtime folder is open to others, and the usage test
        // compares stderr exactly.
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
    // %u turns the document into an encoded URL, so the blank in "ward notes.txt" arrives as %20.
    // The extra "-p2" comes behind the entry's own --view.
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
    // Checked without waiting: the file can only be there already if the fallback really waited
    // for the recorder.
    EXPECT_TRUE(QFile::exists(path("argv.txt")));
}

TEST_F(CobblecueProgram, OpenFileWaitsForALateWindowAndMinimisesItOnceItDropsTheName)
{
    PrivateXServer x;
    if (!x.running())
        GTEST_SKIP() << "Xvfb is not installed";
    TestWindowManager manager(x.display());
    ASSERT_TRUE(manager.running());
    write("data/applications/late.desktop", "[Desktop Entry]\nType=Application\nName=Late\nExec=\"" BP_LATE_VIEWER
                                            "\" %f\nMimeType=text/plain;\n");
    // SetUp has registered viewer.desktop for text/plain too; the default entry settles that
    // late.desktop is taken.
    write("config/mimeapps.list", "[Default Applications]\ntext/plain=late.desktop\n");
    m_env.insert("DISPLAY", x.display());
    m_env.insert("LATE_VIEWER_RECORD", path("viewer.id"));
    const QString doc = document("Ward Notes.txt", "notes\n");

    const ProgramRun r = run({doc, "OPENFILE"});
    EXPECT_EQ(r.exitCode, 0) << r.errors.constData();
    // A missing or unreadable record becomes 0, since ReadFile gives no bytes and toUInt fails to
    // 0, and 0 is never the id of an X window.
    const quint32 viewer = ReadFile(path("viewer.id")).trimmed().toUInt();
    ASSERT_NE(viewer, 0u) << "the viewer never showed its window";
    // The request reaches the window manager after cobblecue has ended.
    QList<TestWindowManager::Iconified> iconified;
    QElapsedTimer waited;
    waited.start();
    while ((iconified = manager.iconified()).isEmpty() && waited.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_EQ(TestWindowManager::WindowState(x.display(), viewer), 3); // IconicState
    // Stops the test here when nothing was minimised, because first() on an empty list is not
    // allowed.
    ASSERT_EQ(iconified.size(), 1);
    EXPECT_EQ(iconified.first().window, viewer);
    // Minimised after the viewer dropped the document's name, not before.
    EXPECT_EQ(iconified.first().title, "Late Viewer");
}

TEST_F(CobblecueProgram, WithoutArgumentsShowsItsUsage)
{
    const ProgramRun r = run({});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.errors, "cobblecue: Usage: cobblecue [filename]\n");
}

} // namespace
