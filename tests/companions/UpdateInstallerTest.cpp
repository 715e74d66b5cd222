// Installing an update set in a temporary program folder: digests, busy
// targets, errors, and what stays for the next start.
#include "CompanionsTestSupport.h"

#include <FileInstall.h>
#include <MessageBox.h>
#include <ProcessRunner.h>
#include <UpdateInstaller.h>
#include <UpdateProgress.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace CompanionsTest;

namespace {

// Puts the calls it receives into one list, as text, so that a test can compare both their order
// and their values in a single check. ShowFile("alpha", 33) becomes "alpha 33".
class RecordingProgress : public UpdateProgress
{
public:
    void Open() override { events << QStringLiteral("open"); }
    void ShowFile(const QString& name, int percent) override { events << name + QLatin1Char(' ') + QString::number(percent); }
    void Close() override { events << QStringLiteral("close"); }
    QStringList events;
};

// A lock on a file, as a running program would hold it.
class HeldLock
{
public:
    // The file has to exist, as nothing creates it here: a failed open leaves -1, and flock() on
    // that fails the expectation below. A flock() lock belongs to one opening of the file, so it
    // conflicts with an exclusive lock tried through another opening, even within this same
    // process.
    explicit HeldLock(const QString& path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        EXPECT_EQ(::flock(m_fd, LOCK_SH), 0);
    }
    ~HeldLock() { Release(); }
    // Closing the descriptor gives up the lock, as no other descriptor shares this opening. The
    // reset to -1 lets the destructor run after an explicit release without closing a number that
    // meanwhile belongs to another file.
    void Release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

class UpdateInstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The text is recorded before m_answer runs, so an answer that looks at m_messages.size()
        // already counts the box it is answering. Without m_answer a box is answered with OK. The
        // responder captures this fixture, which is why TearDown() has to take it out again.
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            m_messages << request.text;
            return m_answer ? m_answer(request) : int(MessageBox::IdOk);
        });
        for (const char* name : {"alpha", "beta"})
            WriteFile(path(name), QByteArray("old ") + name);
    }
    void TearDown() override { MessageBox::setResponder({}); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A .new file with its line in the digest list (a wrong digest when asked).
    void addPending(const QString& name, const QByteArray& content, bool rightDigest = true)
    {
        // The digest line is only collected here; apply() writes the whole list to disk. A line is
        // the hex digest, two spaces and the name with its .new ending.
        WriteFile(path(name + ".new"), content);
        // The wrong digest is a well-formed SHA-256 of other content, so the test meets a mismatch
        // and not a line that cannot be parsed.
        m_digests += (rightDigest ? Sha256Hex(content) : Sha256Hex("something else")) + "  " + name.toUtf8() + ".new\n";
    }

    // Runs the installer once over what the test has prepared, so all .new files, locks and
    // answers have to be in place before the call.
    void apply(bool withMarker = true)
    {
        if (withMarker)
            WriteFile(path("updatecomplete"), "");
        // With no addPending() call there is no update.sha256 at all, which is how the tests get
        // the case of a missing list.
        if (!m_digests.isEmpty())
            WriteFile(path("update.sha256"), m_digests);
        // alpha stands in the table twice on purpose, to show that an entry whose .new file is
        // already used up does no harm. The pause function only notes the time asked for, so no
        // test really waits; m_onPause lets a test change the situation at that moment.
        UpdateInstaller installer(m_dir.path(), {"alpha", "beta", "alpha"}, m_progress,
                                  [this](int msecs) {
                                      m_pauses << msecs;
                                      if (m_onPause)
                                          m_onPause();
                                  });
        installer.ApplyUpdates();
    }

    QStringList leftovers() const
    {
        // The temporary names start with a dot, as in ".alpha.install-Ab12Cd", so without
        // QDir::Hidden the list would be empty whatever is left in the folder.
        return QDir(m_dir.path()).entryList({"*.install-*"}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir m_dir;
    QByteArray m_digests;
    RecordingProgress m_progress;
    QStringList m_messages;
    QList<int> m_pauses;
    std::function<int(const MessageBox::Request&)> m_answer;
    std::function<void()> m_onPause;
};

// The percentages count table entries and not pending files: with three entries the first gives
// 100 * 1 / 3 = 33 and the second 100 * 2 / 3 = 66, both rounded down. The set therefore ends at
// 66, because the third entry shows nothing.
TEST_F(UpdateInstallerTest, InstallsAGoodSetInTableOrderAndRemovesTheMarker)
{
    addPending("alpha", "new alpha");
    addPending("beta", "new beta");
    apply();
    EXPECT_EQ(ReadFile(path("alpha")), "new alpha");
    EXPECT_EQ(ReadFile(path("beta")), "new beta");
    for (const char* gone : {"alpha.new", "beta.new", "updatecomplete", "update.sha256"})
        EXPECT_FALSE(QFile::exists(path(gone))) << gone;
    // The table's third entry names alpha again; its .new file is gone by then.
    EXPECT_EQ(m_progress.events, QStringList({"open", "alpha 33", "beta 66", "close"}));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_TRUE(leftovers().isEmpty());
}

// A refused file does not stop the run: beta, which comes after alpha in the table, is still
// installed. The marker and alpha.new stay, so the set still counts as pending.
TEST_F(UpdateInstallerTest, ABadDigestKeepsTheOldFileAndTheMarker)
{
    addPending("alpha", "tampered alpha", false);
    addPending("beta", "new beta");
    apply();
    EXPECT_EQ(ReadFile(path("alpha")), "old alpha");
    EXPECT_TRUE(QFile::exists(path("alpha.new")));
    EXPECT_EQ(ReadFile(path("beta")), "new beta");
    EXPECT_TRUE(QFile::exists(path("updatecomplete")));
    EXPECT_EQ(m_messages, QStringList(path("alpha.new") + " was not installed: its SHA-256 digest does not match update.sha256."));
    EXPECT_TRUE(leftovers().isEmpty());
}

// The .new file is written directly and not through addPending(), so update.sha256 does not exist.
// The message is worded for a list without an entry, and this case is expected to give the same
// text.
TEST_F(UpdateInstallerTest, AMissingDigestKeepsTheOldFile)
{
    WriteFile(path("beta.new"), "unlisted beta");
    apply();
    EXPECT_EQ(ReadFile(path("beta")), "old beta");
    EXPECT_TRUE(QFile::exists(path("beta.new")));
    EXPECT_TRUE(QFile::exists(path("updatecomplete")));
    EXPECT_EQ(m_messages, QStringList(path("beta.new") + " was not installed: update.sha256 holds no SHA-256 digest for it."));
}

// The good digest is there, so the missing marker is the one thing that holds the installation
// back. The progress is opened and closed all the same, with no file shown between.
TEST_F(UpdateInstallerTest, WithoutTheMarkerNothingIsInstalled)
{
    addPending("alpha", "new alpha");
    apply(false);
    EXPECT_EQ(ReadFile(path("alpha")), "old alpha");
    EXPECT_TRUE(QFile::exists(path("alpha.new")));
    EXPECT_EQ(m_progress.events, QStringList({"open", "close"}));
}

TEST_F(UpdateInstallerTest, AMarkerWithoutFilesIsRemovedWithoutProgress)
{
    apply();
    EXPECT_FALSE(QFile::exists(path("updatecomplete")));
    EXPECT_EQ(m_progress.events, QStringList({"open", "close"}));
}

// The lock goes during the pause that follows the first busy result, so the next attempt succeeds
// before a question is due. That gives one pause of 500 ms and no message.
TEST_F(UpdateInstallerTest, ABusyTargetFreedDuringTheFirstPauseAsksNothing)
{
    addPending("alpha", "new alpha");
    HeldLock lock(path("alpha"));
    m_onPause = [&] { lock.Release(); };
    apply();
    EXPECT_EQ(m_pauses, QList<int>({500}));
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(ReadFile(path("alpha")), "new alpha");
}

TEST_F(UpdateInstallerTest, ABusyTargetThatFreesAfterTwoRetriesIsInstalled)
{
    addPending("alpha", "new alpha");
    addPending("beta", "new beta");
    HeldLock lock(path("alpha"));
    // The course is: busy, pause of 500 ms, still busy, first box, still busy, second box. The
    // lock is dropped while the second box is being answered, so the attempt after it succeeds. A
    // single recorded pause shows that the attempts after a box follow without another one.
    m_answer = [&](const MessageBox::Request& request) {
        EXPECT_EQ(request.buttons, MessageBox::OkCancel);
        if (m_messages.size() == 2)
            lock.Release();
        return int(MessageBox::IdOk);
    };
    apply();
    EXPECT_EQ(m_pauses, QList<int>({500}));
    EXPECT_EQ(m_messages, QStringList(2, "You must close all open Brindlepax sessions for the update."));
    EXPECT_EQ(ReadFile(path("alpha")), "new alpha");
    EXPECT_EQ(ReadFile(path("beta")), "new beta");
    EXPECT_FALSE(QFile::exists(path("updatecomplete")));
}

// Cancel ends the whole run and not just the one file: beta is free and has a good digest, yet
// stays old.
TEST_F(UpdateInstallerTest, CancelOnABusyTargetStopsAndKeepsTheRest)
{
    addPending("alpha", "new alpha");
    addPending("beta", "new beta");
    HeldLock lock(path("alpha"));
    m_answer = [](const MessageBox::Request&) { return int(MessageBox::IdCancel); };
    apply();
    EXPECT_EQ(ReadFile(path("alpha")), "old alpha");
    EXPECT_EQ(ReadFile(path("beta")), "old beta");
    for (const char* kept : {"alpha.new", "beta.new", "updatecomplete", "update.sha256"})
        EXPECT_TRUE(QFile::exists(path(kept))) << kept;
    // "alpha 33" is there although alpha was not installed, so a file is shown before its
    // installation is tried. beta has no event because the run stopped before it.
    EXPECT_EQ(m_progress.events, QStringList({"open", "alpha 33", "close"}));
}

TEST_F(UpdateInstallerTest, AnotherErrorShowsTheSystemTextAndStops)
{
    QFile::remove(path("alpha"));
    // A directory in the target's place cannot be replaced by a file, which gives EISDIR and not
    // the busy result. The box is answered with OK here, yet there is one message and no second
    // attempt. Unlike a bad digest, this error also keeps beta from being installed.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("alpha"));
    addPending("alpha", "new alpha");
    addPending("beta", "new beta");
    apply();
    EXPECT_EQ(m_messages, QStringList(FileInstall::ErrorText(EISDIR)));
    EXPECT_EQ(ReadFile(path("beta")), "old beta");
    EXPECT_TRUE(QFile::exists(path("updatecomplete")));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(UpdateInstallerTest, LeftoversOfAnInterruptedInstallAreRemoved)
{
    // A half-written temporary file, as an earlier run that was cut off would leave it. Its name
    // carries the target's name, and it has to be gone after the run without its content reaching
    // alpha.
    WriteFile(path(".alpha.install-Ab12Cd"), "half of new al");
    addPending("alpha", "new alpha");
    apply();
    EXPECT_EQ(ReadFile(path("alpha")), "new alpha");
    EXPECT_TRUE(leftovers().isEmpty());
}

// Two cases in one run: alpha exists, so its own permissions outlast the new content; beta has no
// target, so the permissions of beta.new are what it gets.
TEST_F(UpdateInstallerTest, TheTargetKeepsItsPermissionsAndANewFileTakesTheUpdates)
{
    QFile(path("alpha")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    addPending("alpha", "new alpha");
    QFile::remove(path("beta"));
    addPending("beta", "new beta");
    QFile(path("beta.new")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    apply();
    // The mask 0x7000 leaves the three owner bits: read 0x4000, write 0x2000, execute 0x1000.
    // alpha must give 0x7000 and beta 0x6000. The mask is needed because permissions() also
    // reports the current user's rights in other bits.
    EXPECT_EQ(QFile(path("alpha")).permissions() & 0x7000, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QFile(path("beta")).permissions() & 0x7000, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadFile(path("beta")), "new beta");
}

TEST(FileInstallBusy, AProgramThatIsRunningIsBusyUntilItEnds)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("halvanex");
    // A copy is run, as the test later replaces the program file.
    ASSERT_TRUE(QFile::copy(BP_ARGV_RECORDER, copy));
    WriteFile(dir.filePath("halvanex.new"), "new");
    // Both variables have to be set before the start, as the child takes over the environment at
    // that moment. They are removed straight after it, so that processes started later do not get
    // them. The program has to outlive the busy checks below.
    qputenv("ARGV_RECORD_SLEEP_MS", "3000");
    qputenv("ARGV_RECORD_FILE", QFile::encodeName(dir.filePath("argv.txt")));
    ProcessRunner runner;
    const ProcessRunner::StartResult started = runner.start({copy});
    qunsetenv("ARGV_RECORD_SLEEP_MS");
    qunsetenv("ARGV_RECORD_FILE");
    ASSERT_TRUE(started.started());
    // Busy once the child has become the program.
    QDeadlineTimer deadline(5000);
    while (!FileInstall::IsBusy(copy) && !deadline.hasExpired())
        QThread::msleep(10);
    // The loop also ends when the 5 seconds are over, so the state is checked once more here to
    // turn a timeout into a failure.
    EXPECT_TRUE(FileInstall::IsBusy(copy));
    // A busy result must leave halvanex.new in place: the second Install() below uses the same
    // file and still finds its content.
    EXPECT_EQ(FileInstall::Install(dir.filePath("halvanex.new"), copy).outcome, FileInstall::Outcome::Busy);
    runner.terminate(started.pid);
    // The wait is needed because terminate() does not mean that the process has ended, and the
    // file stays busy as long as it runs.
    ASSERT_TRUE(runner.waitForFinished(started.pid, 10000));
    EXPECT_FALSE(FileInstall::IsBusy(copy));
    EXPECT_EQ(FileInstall::Install(dir.filePath("halvanex.new"), copy).outcome, FileInstall::Outcome::Installed);
    EXPECT_EQ(ReadFile(copy), "new");
}

TEST(FileInstallBusy, ALoadedLibraryIsBusyUntilItIsUnloaded)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("libimaging.so");
    ASSERT_TRUE(QFile::copy(BP_FAKE_GROUPER_ECHO, copy));
    void* library = dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(FileInstall::IsBusy(copy));
    // The library comes from a fresh temporary path, so this handle holds the only reference the
    // test has taken. dlclose() drops it, and the test relies on the file then being unmapped.
    dlclose(library);
    EXPECT_FALSE(FileInstall::IsBusy(copy));
}

} // namespace
