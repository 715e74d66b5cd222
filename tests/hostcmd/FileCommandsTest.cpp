/*
 * Sends the file, file dialog and secure copy commands as blocks and checks the reply bytes
 * together with the files left behind. Most tests are tables whose rows run in a session of their
 * own, so a file or time from one row can't affect the next. File names from the host are tried
 * relative, absolute and climbing, and the refused ones must leave the files as they were. The
 * dialog tests set the user's answer beforehand and then inspect both the request made and the
 * reply text.
 */
#include "HostCommandSetFixture.h"
#include "LogCapture.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Whole seconds, the unit the file time commands use.
qint64 ModifiedAt(const QString& path)
{
    return QFileInfo(path).lastModified().toSecsSinceEpoch();
}

// 0xA9 takes "seconds|name" and sends no reply; 0xAE takes a name and replies with the seconds and
// a line break. A missing file or empty name gives "0\n", the same text as a file dated 0. Without
// a separator the whole argument is the name and the time is 0, so "data.txt" sets that file to 0.
// The largest time tried is 2147483647, the top of a signed 32-bit number.
TEST(FileCommands, FileTimeReadAndSet)
{
    struct Case
    {
        const char* name;
        QByteArray setBlock; // empty: no 0xA9 first
        QByteArray askFor;
        QByteArray reply;
    };
    const Case cases[] = {
        {"missing file", {}, "absent.txt", "0\n"},
        {"empty name", {}, "", "0\n"},
        {"time set, then read", Block(0xA9, "1700000000|data.txt"), "data.txt", "1700000000\n"},
        {"backslash path", Block(0xA9, "1600000001|sub\\data.txt"), "sub\\data.txt", "1600000001\n"},
        {"largest time", Block(0xA9, "2147483647|data.txt"), "data.txt", "2147483647\n"},
        {"set without separator: time 0 on the whole name", Block(0xA9, "data.txt"), "data.txt", "0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        QDir().mkpath(s.path("sub"));
        s.writeFile("data.txt", "x");
        s.writeFile("sub/data.txt", "x");
        if (!c.setBlock.isEmpty())
            EXPECT_EQ(s.feed(c.setBlock), "");
        EXPECT_EQ(s.feed(Block(0xAE, c.askFor)), c.reply);
        EXPECT_TRUE(s.doc().pendingInput.isEmpty());
    }
}

// The reply is a signed 32-bit number. 4294967296 + 5 keeps just its low bits and gives 5, while
// 2147483648 sets the sign bit and reads as -2147483648.
TEST(FileCommands, TimesBeyond2038AreTheirLow32Bits)
{
    HandlerSession s;
    s.writeFile("late.txt", "x");
    QFile f(s.path("late.txt"));
    // QFile::setFileTime works on an open file, so the handle stays open for both times.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(4294967296LL + 5), QFileDevice::FileModificationTime));
    EXPECT_EQ(s.feed(Block(0xAE, "late.txt")), "5\n");
    ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(2147483648LL), QFileDevice::FileModificationTime));
    EXPECT_EQ(s.feed(Block(0xAE, "late.txt")), "-2147483648\n");
}

TEST(FileCommands, SetTimeOfAMissingOrOutsideFileChangesNothing)
{
    HandlerSession s;
    QTemporaryDir outside;
    const QString victim = outside.filePath("victim.txt");
    QFile(victim).open(QIODevice::WriteOnly);
    // Had a command reached the file, its time would now be 1000, far from the present time noted
    // here.
    const qint64 before = ModifiedAt(victim);
    s.feed(Block(0xA9, "1000|" + victim.toLocal8Bit()));
    s.feed(Block(0xA9, "1000|../victim.txt"));
    EXPECT_EQ(ModifiedAt(victim), before);
    // Setting a time must not create the file as a side effect.
    s.feed(Block(0xA9, "1000|absent.txt"));
    EXPECT_FALSE(QFile::exists(s.path("absent.txt")));
}

// 0xAC names the current file, and the replacement is looked for under that name with .new added.
// On success the .new file is gone and its content stands under the plain name, whether or not
// there was a file before. A refused name leaves both files alone: x/../../prog.exe goes down one
// folder and up two, which ends above the start.
TEST(FileCommands, InstallNewCopy)
{
    struct Case
    {
        // "(missing)" means the file is not written at all, which is a different case from an
        // empty file.
        const char* name;
        QByteArray current; // "(missing)": none
        QByteArray newCopy; // "(missing)": none
        QByteArray argument;
        QByteArray afterwards;
        bool newCopyLeft;
    };
    const Case cases[] = {
        {"newer copy replaces the file", "old", "new", "prog.exe", "new", false},
        {"newer copy without a current file", "(missing)", "new", "prog.exe", "new", false},
        {"no .new file changes nothing", "old", "(missing)", "prog.exe", "old", false},
        {"absolute name refused", "old", "new", "/prog.exe", "old", true},
        {"climbing name refused", "old", "new", "x/../../prog.exe", "old", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        if (c.current != "(missing)")
            s.writeFile("prog.exe", c.current);
        if (c.newCopy != "(missing)")
            s.writeFile("prog.exe.new", c.newCopy);
        EXPECT_EQ(s.feed(Block(0xAC, c.argument)), "");
        EXPECT_EQ(s.readFile("prog.exe"), c.afterwards);
        EXPECT_EQ(QFile::exists(s.path("prog.exe.new")), c.newCopyLeft);
    }
}

// 0xE9 names a file that receives the answer, so there is no reply on the line. "YY" means that
// acu/bin/run32.exe was found; otherwise the content reads as empty. The stale text written first
// proves that an old answer can't be mistaken for a new one.
TEST(FileCommands, RunTimeCheckAnswersInAFile)
{
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "run time present" : "run time missing");
        HandlerSession s;
        s.writeFile("answer.txt", "stale content");
        if (present) {
            QDir().mkpath(s.path("acu/bin"));
            s.writeFile("acu/bin/run32.exe", "MZ");
        }
        EXPECT_EQ(s.feed(Block(0xE9, "answer.txt")), "");
        EXPECT_EQ(s.readFile("answer.txt"), present ? "YY" : "");
    }
    HandlerSession s;
    // An answer name outside the host's folders is refused and no file appears there.
    s.feed(Block(0xE9, "/tmp/answer-outside.txt"));
    EXPECT_FALSE(QFile::exists("/tmp/answer-outside.txt"));
}

// The argument of 0xAF is "0" for open or "1" for save as, then a separator and extensions split
// by semicolons. "txt;doc" becomes the name "*.txt;*.doc", the filter ".txt;.doc||" and the
// default "txt|doc". An empty list after the separator means all files, whereas a missing
// separator leaves the three texts empty. Replies end with \x04, and paths in them use forward
// slashes.
TEST(FileCommands, FileDialogRequestsAndReplies)
{
    using FileSelection::Answer;
    const QString longName = QString(300, QChar('n'));
    QStringList manyFiles;
    // 240 names of 301 to 303 characters come to 72857 bytes with folder and NULs, well above the
    // limit of 65535.
    for (int i = 0; i < 240; ++i)
        manyFiles.append(QStringLiteral("/data/") + longName + QString::number(i));
    struct Case
    {
        const char* name;
        QByteArray argument;
        Answer answer;
        bool saveAs;
        QByteArray initialName;
        QByteArray filterText;
        QByteArray defaultExtension;
        QByteArray reply;
    };
    // Dialog error 0x3003 gets the same text as a selection that is too long; other errors are
    // reported by number in decimal, so 0x3002 appears as 12290.
    const Case cases[] = {
        {"two extensions, cancelled", "0|txt;doc", {Answer::Cancelled, {}, 0}, false, "*.txt;*.doc",
         ".txt;.doc||", "txt|doc", "CANCEL\n\x04"},
        {"no separator: no texts", "0", {Answer::Cancelled, {}, 0}, false, "", "", "", "CANCEL\n\x04"},
        {"empty extensions: all files", "0|", {Answer::Chosen, {"/data/a.txt"}, 0}, false, "*.*", ".*||", "*",
         "/data/a.txt\n\x04"},
        {"save as, one file", "1|csv", {Answer::Chosen, {"/data/out.csv"}, 0}, true, "*.csv", ".csv||", "csv",
         "/data/out.csv\n\x04"},
        {"two chosen files in order", "0|txt",
         {Answer::Chosen, {"/data/b.txt", "/data/a\\x.txt"}, 0}, false, "*.txt", ".txt||", "txt",
         "/data/b.txt\n/data/a/x.txt\n\x04"},
        {"selection above the buffer", "0|txt", {Answer::Chosen, manyFiles, 0}, false, "*.txt", ".txt||", "txt",
         "ERROR:Total length of selected files too great.  Cannot exceed 65535 bytes\n\x04"},
        {"buffer error of the dialog", "0|txt", {Answer::Failed, {}, 0x3003}, false, "*.txt", ".txt||", "txt",
         "ERROR:Total length of selected files too great.  Cannot exceed 65535 bytes\n\x04"},
        {"other dialog error", "0|txt", {Answer::Failed, {}, 0x3002}, false, "*.txt", ".txt||", "txt",
         "ERROR:Unknown error in file selection 12290\n\x04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        s.dialogs.answer = c.answer;
        const QString folder = QDir::currentPath();
        EXPECT_EQ(s.feed(Block(0xAF, c.argument)), c.reply);
        EXPECT_EQ(QDir::currentPath(), folder);
        // This has to stop the test on failure, because front() of an empty container is
        // undefined.
        ASSERT_EQ(s.dialogs.asked.size(), 1u);
        const FileSelection::Request& r = s.dialogs.asked.front();
        EXPECT_EQ(r.saveAs, c.saveAs);
        EXPECT_EQ(r.initialName, c.initialName);
        EXPECT_EQ(r.filterText, c.filterText);
        EXPECT_EQ(r.defaultExtension, c.defaultExtension);
    }
}

// The limit is inclusive: "/" and 65533 letters are 65534 bytes, and the NUL makes 65535, which
// still passes. Its reply is the path, a line break and \x04. One letter more gives the error
// text.
TEST(FileCommands, BufferLimitCountsFolderNamesAndNuls)
{
    // One path: its bytes and a NUL; several: the folder, each name, their
    // NULs and a closing NUL.
    EXPECT_EQ(FileSelection::NeededBufferBytes({"/d/abc"}), 7);
    EXPECT_EQ(FileSelection::NeededBufferBytes({"/d/abc", "/d/xy"}), 3 + 4 + 3 + 1);
    const QString exact = QStringLiteral("/") + QString(65533, QChar('a'));
    EXPECT_EQ(FileSelection::Reply({FileSelection::Answer::Chosen, {exact}, 0}).size(), 65534 + 1 + 1);
    EXPECT_TRUE(FileSelection::Reply({FileSelection::Answer::Chosen, {exact + "b"}, 0}).startsWith("ERROR:"));
}

// The argument is a direction, a host and the remaining fields, split by separators. With nothing
// after the direction there is no reply; the other cases answer FAIL, and the log tells them
// apart. The session's own host and a listed host get past the host check and end at "not yet
// supported". The list is split at commas and compared without regard to case, so "other,
// Backup.Site" admits backup.site.
TEST(TransferCommands, SecureCopyFailsWithoutSendingToStrangeHosts)
{
    struct Case
    {
        const char* name;
        QByteArray argument;
        QByteArray allowList;
        QByteArray reply;
        // Null where the log is not checked.
        const char* logged;
    };
    const Case cases[] = {
        {"nothing after direction", "1|", "", "", nullptr},
        {"unknown host", "1|evil.example|/etc/x|x.txt|0", "", "FAIL\n", "refused: not the session's host"},
        {"direction 3 to the own host", "3|127.0.0.2|/r|l|0", "", "FAIL\n", "direction 3 refused"},
        {"host on the site's list", "2|backup.site|/r|l|1", "other, Backup.Site", "FAIL\n",
         "not yet supported"},
        {"own host", "1|127.0.0.2|/r|l|0", "", "FAIL\n", "not yet supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        s.settings.ini().writeString("Secure Copy", "Allowed Hosts", c.allowList);
        LogCapture log("brindlepax.hostcmd");
        EXPECT_EQ(s.feed(Block(0x9A, c.argument)), c.reply);
        if (c.logged)
            EXPECT_TRUE(log.joined().contains(c.logged)) << log.joined().constData();
    }
}

} // namespace
