// The launcher's start in temporary folders: the verbose switch, the INI
// refresh, the one-time setup key, pwdchange.log and the argument vector
// that halvanex gets (the argv recorder stands in for it).
#include "CompanionsTestSupport.h"

#include <FennickApp.h>
#include <Folders.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <ProcessRunner.h>
#include <UpdateProgress.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace CompanionsTest;

namespace {

// rest is what remains in the list, in its old order, for halvanex.
struct VerboseCase
{
    const char* name;
    QStringList arguments;
    bool verbose;
    QStringList rest;
};

class VerboseSwitchTest : public ::testing::TestWithParam<VerboseCase>
{
};

TEST_P(VerboseSwitchTest, RemovesOneExactArgument)
{
    QStringList arguments = GetParam().arguments;
    // The list is changed in place and the result says whether a switch was taken out, so both
    // have to be checked.
    EXPECT_EQ(CFennickApp::RemoveVerboseSwitch(arguments), GetParam().verbose);
    EXPECT_EQ(arguments, GetParam().rest);
}

// "/v" is looked for in the whole list before "/V" is tried: from {"/V", "/v"} the second argument
// goes and "/V" stays. Only whole arguments count, and only one is removed.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, VerboseSwitchTest,
    ::testing::Values(VerboseCase{"None", {}, false, {}},
                      VerboseCase{"Alone", {"/v"}, true, {}},
                      VerboseCase{"OnlyTheFirstOfTwo", {"/v", "/v", "Ward 3"}, true, {"/v", "Ward 3"}},
                      VerboseCase{"UpperCaseWhenNoLowerCase", {"Ward", "/V"}, true, {"Ward"}},
                      VerboseCase{"LowerCaseFirst", {"/V", "/v"}, true, {"/V"}},
                      VerboseCase{"NotInsideAnArgument", {"-w=/v", "a/vb", "/verbose"}, false, {"-w=/v", "a/vb", "/verbose"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct NetworkCase
{
    const char* name;
    QString folder;
    bool network;
};

class NetworkFolderTest : public ::testing::TestWithParam<NetworkCase>
{
};

TEST_P(NetworkFolderTest, RefusesShares)
{
    EXPECT_EQ(CFennickApp::IsNetworkFolder(GetParam().folder), GetParam().network);
}

// Both spellings of a share are refused by the form of the path; no such server has to exist.
INSTANTIATE_TEST_SUITE_P(Folders, NetworkFolderTest,
                         ::testing::Values(NetworkCase{"ForwardSlashes", "//server/share/brindlepax", true},
                                           NetworkCase{"Backslashes", "\\\\server\\share", true},
                                           NetworkCase{"LocalFolder", QDir::tempPath(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefreshCase
{
    const char* name;
    bool systemCopy;
    bool localCopy;
    // Negative means newer: -60 puts the system copy at base plus 60 seconds. It matters only when
    // both copies exist.
    int systemAgeSeconds; // how much older than the local copy the system copy is
    bool copied;
};

class ProfileRefreshTest : public ::testing::TestWithParam<RefreshCase>
{
};

TEST_P(ProfileRefreshTest, CopiesOnlyAStrictlyNewerSystemCopy)
{
    QTemporaryDir dir;
    const QString local = dir.filePath("halvane.ini");
    const QString system = dir.filePath("system.ini");
    // A day back, so a file that merely got the time of its writing cannot pass for one with a
    // time set here.
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    if (GetParam().localCopy) {
        WriteFile(local, "local");
        QFile file(local);
        // The time can only be set on an open file, and ReadWrite keeps the content, which
        // WriteOnly alone would truncate.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(base, QFileDevice::FileModificationTime);
    }
    if (GetParam().systemCopy) {
        WriteFile(system, "system");
        QFile file(system);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(base.addSecs(-GetParam().systemAgeSeconds), QFileDevice::FileModificationTime);
    }
    // True in every case, also when there was nothing to copy: the result tells of failure, not of
    // a copy made.
    EXPECT_TRUE(CFennickApp::RefreshProfile(local, system));
    const QByteArray expected = GetParam().copied ? "system" : GetParam().localCopy ? "local" : "";
    EXPECT_EQ(ReadFile(local), expected);
    // The copy has to take over the system copy's time. With the current time instead, it would
    // look newer than a system copy changed shortly before, and that change would be missed.
    if (GetParam().copied)
        EXPECT_EQ(QFileInfo(local).lastModified(), QFileInfo(system).lastModified());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileRefreshTest,
                         ::testing::Values(RefreshCase{"Newer", true, true, -60, true},
                                           RefreshCase{"Equal", true, true, 0, false},
                                           RefreshCase{"Older", true, true, 60, false},
                                           RefreshCase{"NoLocalCopy", true, false, 0, true},
                                           RefreshCase{"NoSystemCopy", false, true, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Satisfies the launcher's progress interface without showing anything, so an update can run
// without a window.
class NoProgress : public UpdateProgress
{
public:
    void Open() override {}
    void ShowFile(const QString&, int) override {}
    void Close() override {}
};

// Gives each test its own start, program and configuration folders, and points the process-wide
// settings at them. The tests fill the folders, call launch() and look at the files, the messages
// and the recorded arguments.
class FennickAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"start", "program", "etc"})
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(folder));
        // Process-wide, like the environment variables and the responder below; TearDown puts each
        // of them back so that the next test starts clear.
        Folders::setSystemConfig(m_dir.filePath("etc"));
        // QFile::copy takes the permissions along, so the copy can be executed. Under this name
        // the recorder writes the full path of halvanex as its first argument.
        ASSERT_TRUE(QFile::copy(BP_ARGV_RECORDER, program("halvanex")));
        qputenv("ARGV_RECORD_FILE", QFile::encodeName(m_dir.filePath("argv.txt")));
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            m_messages << request.text;
            return int(MessageBox::IdOk);
        });
    }
    void TearDown() override
    {
        // The started stand-in writes into the folder; it goes only after that.
        QDeadlineTimer deadline(10000);
        while (m_runner.runningCount() > 0 && !deadline.hasExpired())
            QThread::msleep(10);
        MessageBox::setResponder({});
        qunsetenv("ARGV_RECORD_FILE");
        qunsetenv("BRINDLEPAX_UPDATETABLE");
        Folders::setSystemConfig({});
        // InitInstance makes the start folder's INI the profile of the process; left in place, it
        // would point into a deleted folder.
        IniFile::setProfile(m_savedProfile);
    }

    // Without a name this gives the folder itself with a slash at its end, the form in which
    // launch() passes both folders.
    QString start(const QString& name = {}) const { return m_dir.filePath("start/" + name); }
    QString program(const QString& name = {}) const { return m_dir.filePath("program/" + name); }

    // The app is gone when this returns, while halvanex may still run; the fixture's runner keeps
    // track of it.
    int launch(const QStringList& arguments, const QString& startFolder = {})
    {
        CFennickApp app(m_progress, m_runner);
        return app.InitInstance(arguments, startFolder.isEmpty() ? start() : startFolder, program());
    }

    QTemporaryDir m_dir;
    // Taken when the fixture is constructed, before a launch can change the profile.
    QString m_savedProfile = IniFile::profile().path();
    NoProgress m_progress;
    ProcessRunner m_runner;
    QStringList m_messages;
};

TEST_F(FennickAppTest, StartsHalvanexByItsFullPathWithTheRestOfTheArguments)
{
    EXPECT_EQ(launch({"/v", "/v", "Ward 3"}), 0);
    // Of the two switches only the first is used up. The second follows the launcher's own "-x"
    // and reaches halvanex as an ordinary argument.
    EXPECT_EQ(RecordedArguments(m_dir.filePath("argv.txt")),
              QStringList({program("halvanex"), "-x", "/v", "Ward 3"}));
    EXPECT_EQ(m_messages, QStringList("Running " + program("halvanex")));
}

TEST_F(FennickAppTest, SaysNothingWithoutTheVerboseSwitch)
{
    EXPECT_EQ(launch({"Ward 3"}), 0);
    EXPECT_EQ(RecordedArguments(m_dir.filePath("argv.txt")), QStringList({program("halvanex"), "-x", "Ward 3"}));
    // Looked at after the recorded arguments, so the launch is known to have got as far as
    // starting the program.
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(FennickAppTest, RefreshesTheProfileRecordsTheSetupAndRemovesThePasswordLog)
{
    WriteFile(m_dir.filePath("etc/halvane.ini"), "[Options Section]\nHost=ward\n");
    WriteFile(start("pwdchange.log"), "changed");
    EXPECT_EQ(launch({}), 0);
    // Host can only come from the system copy, as the start folder had no INI. The setup key is
    // not in that copy, so the 1 was written by the launch after the refresh; the default of 0
    // would show it missing.
    IniFile ini(start("halvane.ini"));
    EXPECT_EQ(ini.readString("Options Section", "Host"), "ward");
    EXPECT_EQ(ini.readInt("Setup", "Ran Axdist", 0), 1);
    EXPECT_EQ(IniFile::profile().path(), start("halvane.ini"));
    EXPECT_FALSE(QFile::exists(start("pwdchange.log")));
}

TEST_F(FennickAppTest, InstallsTheUpdateSetBeforeStartingHalvanex)
{
    // An update needs three things: the marker, the file with ".new" behind its name, and a digest
    // list whose entry matches that file's bytes.
    WriteFile(program("updatecomplete"), "");
    WriteFile(program("lvedit.new"), "new editor");
    WriteFile(program("update.sha256"), Sha256Hex("new editor") + "  lvedit.new\n");
    EXPECT_EQ(launch({}), 0);
    // No lvedit was there before, so the install also has to work without an older file to
    // replace.
    EXPECT_EQ(ReadFile(program("lvedit")), "new editor");
    EXPECT_FALSE(QFile::exists(program("updatecomplete")));
    EXPECT_FALSE(RecordedArguments(m_dir.filePath("argv.txt")).isEmpty());
}

// Both files have a matching digest, so only the table can be the reason that lvedit is left out.
TEST_F(FennickAppTest, ASitesTableNamesTheFilesToInstall)
{
    WriteFile(m_dir.filePath("table.txt"), "# site files\nlibimaging.so.15\n");
    qputenv("BRINDLEPAX_UPDATETABLE", QFile::encodeName(m_dir.filePath("table.txt")));
    WriteFile(program("updatecomplete"), "");
    WriteFile(program("libimaging.so.15.new"), "imaging");
    WriteFile(program("lvedit.new"), "new editor");
    WriteFile(program("update.sha256"), Sha256Hex("imaging") + "  libimaging.so.15.new\n"
                                            + Sha256Hex("new editor") + "  lvedit.new\n");
    EXPECT_EQ(launch({}), 0);
    EXPECT_EQ(ReadFile(program("libimaging.so.15")), "imaging");
    EXPECT_FALSE(QFile::exists(program("lvedit")));
}

TEST_F(FennickAppTest, AnUnreadableSiteTableInstallsNothingAndKeepsTheMarker)
{
    qputenv("BRINDLEPAX_UPDATETABLE", QFile::encodeName(m_dir.filePath("missing.txt")));
    WriteFile(program("updatecomplete"), "");
    // A table that cannot be read does not hold up the start. The marker stays, so the update set
    // is still marked as complete for a later launch.
    EXPECT_EQ(launch({}), 0);
    EXPECT_TRUE(QFile::exists(program("updatecomplete")));
    // Ends the test on a wrong count, as first() needs at least one message.
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages.first().startsWith("The update table " + m_dir.filePath("missing.txt") + " cannot be read"));
}

TEST_F(FennickAppTest, RefusesANetworkStartFolder)
{
    // The share is never reached: its form alone makes InitInstance return 1 before halvanex is
    // started.
    EXPECT_EQ(launch({}, "//server/share"), 1);
    EXPECT_EQ(m_messages, QStringList("Invalid startin directory.  Please contact system administrator."));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("argv.txt")));
}

TEST_F(FennickAppTest, SaysSoWhenHalvanexCannotBeStarted)
{
    // Takes away the copy made in SetUp, so the start itself fails while the folders stay usable.
    QFile::remove(program("halvanex"));
    EXPECT_EQ(launch({}), 1);
    EXPECT_EQ(m_messages, QStringList("Brindlepax couldn't be started."));
}

} // namespace
