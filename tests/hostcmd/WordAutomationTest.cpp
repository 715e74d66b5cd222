/*
 * Runs the word processor commands against a fake office suite and follows a document from opening
 * to the completion text sent to the host. A lock file beside the document stands for being open:
 * the fake creates it, closeDocument removes it, and the watch looks for it. While the watch finds
 * the document open, keys typed in the session are refused. Tests call the watch directly through
 * tick, let its timer run, or trigger it by sending a key, then compare the suite's calls, the
 * status log, the boxes and the bytes sent.
 */
#include "HostCommandSetFixture.h"

#include <AutomationStatusDlg.h>
#include <DocumentLock.h>
#include <WordAutomation.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QByteArray Done = "\rWordIsDoneDude\r";
const QByteArray Reminder = "You must first complete the document which\nis currently open in Microsoft Word\n"
                            "before you may continue.\n";

// The session's sending asks the document watch, as the session window
// wires it.
class WatchingEnvironment : public SessionEnvironment
{
public:
    explicit WatchingEnvironment(HostCommandSet& commands) : m_commands(commands) {}
    bool watchedWordDocumentOpen(bool quiet) override
    {
        // WatchWordDocument returns 0 while the document is still open. Sending a key therefore
        // also runs a full check, which can finish the watch.
        return m_commands.word()->WatchWordDocument(quiet) == 0;
    }

private:
    HostCommandSet& m_commands;
};

// A handler session whose suite opens a document the way the office suite
// does: its lock file appears beside it while it is open.
class WordSession : public HandlerSession
{
public:
    // The base class has already created commands at this point, so it can be handed to the
    // environment.
    WordSession() : environment(*commands)
    {
        doc().setEnvironment(&environment);
        // Answers each call of the suite. Opening creates an empty lock file only if the document
        // exists, so a missing document looks as if it had never been opened. Verbs in
        // refusedVerbs fail, and the others succeed.
        office.answer = [this](const QByteArray& verb, const QStringList& arguments) {
            if (verb == "open-document" && QFileInfo::exists(arguments[0]) && opensDocuments)
                QFile(DocumentLock::lockFilePath(arguments[0])).open(QIODevice::WriteOnly);
            const bool refused = refusedVerbs.contains(QString::fromLatin1(verb));
            return OfficeSuite::Reply{!refused, refused ? "refused" : "done"};
        };
    }
    // The user closes the document in the suite.
    void closeDocument(const char* name) { QFile::remove(DocumentLock::lockFilePath(path(name))); }
    // What the watch finds now; what reached the host meanwhile.
    QByteArray tick()
    {
        // Drops earlier output, so the result is only what this look at the document sent.
        session.connection.take();
        commands->word()->WatchWordDocument(true);
        return session.connection.take();
    }
    QByteArrayList log() const { return commands->windows().automationStatusDlg->lines(); }
    // The log without its first two lines (the separator and the dated
    // "Switching to Word" line).
    QByteArrayList steps() const { return log().mid(2); }

    WatchingEnvironment environment;
    // When false, opening succeeds but leaves no lock file behind.
    bool opensDocuments = true;
    QStringList refusedVerbs;
};

TEST(WordAutomation, EditorTypesAnswerForcedInBothForms)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int wpInterface;
        int editBoxes;
        QByteArray reply;
    };
    // The 0xCD form puts a line feed before each line; the private bytes do not. wpInterface 1
    // answers WORD, 0 answers NONE, and 2 leaves the first line out, so only the edit box line
    // follows.
    const Case cases[] = {
        {"command with prefix, Word, no edit boxes", Block(0xCD), 1, 0, "\nWORD\n\nNONE\n"},
        {"command with prefix, defaults", Block(0xCD), 0, 1, "\nNONE\n\nEDIT\n"},
        {"private 0xD9 without prefix", B("\xD9"), 1, 1, "WORD\nEDIT\n"},
        {"private 0xE8 without prefix", B("\xE8"), 0, 0, "NONE\nNONE\n"},
        {"another word processor gives no first line", B("\xD9"), 2, 1, "EDIT\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordSession s;
        s.doc().options.wpInterface = c.wpInterface;
        s.doc().options.editBoxes = c.editBoxes;
        EXPECT_EQ(s.feed(c.bytes), c.reply);
        EXPECT_TRUE(s.doc().pendingInput.isEmpty());
    }
}

// This reply must pass even though keys are held back, and it must not raise the reminder box.
TEST(WordAutomation, EditorTypesGoOutWhileAWatchedDocumentHoldsKeysBack)
{
    WordSession s;
    s.writeFile("note.rtf", "{\\rtf1 x}");
    s.feed(Block(0xDF, "\x01note.rtf"));
    EXPECT_EQ(s.feed(B("\xE8")), "NONE\nEDIT\n");
    EXPECT_TRUE(s.boxes.isEmpty());
}

TEST(WordAutomation, CommandOpensTheNamedFileAndCompletesOnceAfterItIsClosed)
{
    WordSession s;
    s.writeFile("report.rtf", "{\\rtf1 report}");
    // The text from the bar on is not part of the file name, and Z behind the command is drawn as
    // usual.
    EXPECT_EQ(s.feed(Block(0xDF, "\x01report.rtf|ignored") + "Z"), "");
    EXPECT_EQ(s.office.calls, (QStringList{"start", "open-document report.rtf normal",
                                           "run-macro report.rtf TORVDocumentInit"}));
    const QByteArrayList log = s.log();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0], QByteArray(48, '-'));
    EXPECT_TRUE(log[1].endsWith(" - Switching to Word - Filename report.rtf")) << log[1].constData();
    EXPECT_EQ(s.steps(), (QByteArrayList{"Started Word 97 or greater", "Starting Timer To Monitor Document"}));
    EXPECT_TRUE(s.topRow(2) == "Z ");

    // A look at an open document sends nothing and adds no log line, which is why the later
    // comparison can skip exactly two steps.
    EXPECT_EQ(s.tick(), "") << "still open";
    s.closeDocument("report.rtf");
    EXPECT_EQ(s.tick(), Done);
    // The first look after closing ends the watch, so another one must not repeat the completion.
    EXPECT_EQ(s.tick(), "") << "sent once";
    EXPECT_EQ(s.steps().mid(2), (QByteArrayList{"Check for Word Document Closed", "Sent Complicated Completion String",
                                                "Stopped Monitoring Word Document "}));
    EXPECT_TRUE(s.boxes.isEmpty());
}

TEST(WordAutomation, TheWatchTimerLooksEveryTwoSeconds)
{
    WordSession s;
    s.writeFile("report.rtf", "{\\rtf1 report}");
    s.feed(Block(0xDF, "\x02report.rtf"));
    s.closeDocument("report.rtf");
    QElapsedTimer clock;
    clock.start();
    QByteArray sent;
    // Nothing calls the watch here; only its own timer can send the text while the event loop
    // runs.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sent += s.session.connection.take();
        return !sent.isEmpty();
    }, 5000));
    // The limit lies a little under two seconds to allow for timer tolerance.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_EQ(sent, Done);
    // Longer than another period, so a timer that was still running would be noticed.
    QTest::qWait(2300);
    EXPECT_EQ(s.session.connection.take(), "");
}

TEST(WordAutomation, PrivateByteOpensTheSessionRtfFileInTheGivenViewWithoutReply)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QString opened;
        QByteArrayList boxes;
    };
    // The second byte picks the view: 1 is normal and 2 is print. An unknown value reports a box
    // but goes on with the view unchanged.
    const Case cases[] = {
        {"view 1", B("\xDE\x01"), "open-document acpfile.rtf normal", {}},
        {"view 2", B("\xDE\x02"), "open-document acpfile.rtf print", {}},
        {"view 3 is refused but the document still opens", B("\xDE\x03"), "open-document acpfile.rtf unchanged",
         {"Second Code not Supported."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordSession s;
        s.writeFile("acpfile.rtf", "{\\rtf1 session}");
        EXPECT_EQ(s.feed(c.bytes), "");
        ASSERT_GE(s.office.calls.size(), 2);
        // Call 0 is the start of the suite, so the open is call 1.
        EXPECT_EQ(s.office.calls[1], c.opened);
        EXPECT_EQ(s.boxes, c.boxes);
        EXPECT_EQ(s.tick(), "");
        s.closeDocument("acpfile.rtf");
        // The private byte asks for no completion. Closing the document still ends the watch, but
        // nothing goes to the host.
        EXPECT_EQ(s.tick(), "") << "no reply was wanted";
        EXPECT_EQ(s.tick(), "");
    }
}

TEST(WordAutomation, SessionParameterElevenNamesTheDocumentAndIsRestored)
{
    WordSession s;
    s.writeFile("chart.rtf", "{\\rtf1 chart}");
    s.feed(Block(0xD2, "\x0B" "chart.rtf"));
    s.feed(B("\xDE\x01"));
    EXPECT_EQ(s.office.calls.value(1), "open-document chart.rtf normal");
    // Opening used the name up, so the default is back. Reading with false makes sure this check
    // does not restore it itself.
    EXPECT_EQ(s.doc().GetSessionParameter(11, false), "acpfile.rtf");
}

TEST(WordAutomation, RequestsThatOpenNothing)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool lockedBefore;
        QByteArrayList boxes;
    };
    const Case cases[] = {
        {"empty argument", Block(0xDF), false, {}},
        {"already open in the suite", Block(0xDF, "\x01report.rtf"), true,
         {"You are already editing a document in another\nwindow on this pc."}},
        {"a name outside the current folder", Block(0xDF, "\x01../report.rtf"), false, {}},
        {"an absolute name", Block(0xDF, "\x01/etc/passwd"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordSession s;
        s.writeFile("report.rtf", "{\\rtf1 report}");
        // A lock file that is there before the command means someone already edits the document;
        // the suite must not even be started.
        if (c.lockedBefore)
            QFile(DocumentLock::lockFilePath(s.path("report.rtf"))).open(QIODevice::WriteOnly);
        EXPECT_EQ(s.feed(c.bytes), "");
        // Names that leave the current folder are turned down before any call, without a box, a
        // completion or a watch.
        EXPECT_TRUE(s.office.calls.isEmpty()) << s.office.calls.join(", ").toStdString();
        EXPECT_EQ(s.boxes, c.boxes);
        EXPECT_EQ(s.tick(), "");
    }
}

TEST(WordAutomation, WithoutTheSuiteTheCompletionGoesAtOnce)
{
    struct Case
    {
        const char* name;
        bool installed;
    };
    // The first case has no suite at all; in the second it is installed but fails to start. Both
    // must end alike, since the host waits for the completion and would otherwise get none.
    for (const Case& c : {Case{"not installed", false}, Case{"does not start", true}}) {
        SCOPED_TRACE(c.name);
        WordSession s;
        s.office.isInstalled = c.installed;
        s.office.startable = false;
        s.writeFile("report.rtf", "{\\rtf1 report}");
        EXPECT_EQ(s.feed(Block(0xDF, "\x01report.rtf")), Done);
        EXPECT_EQ(s.boxes, QByteArrayList{"Could not find Microsoft\nWord 95 or Word 97."});
        // The log goes straight from the start line to the completion; no line about a timer
        // appears because no watch begins.
        EXPECT_EQ(s.steps(), (QByteArrayList{"Started Word 97 or greater", "Sent Complicated Completion String"}));
        EXPECT_EQ(s.tick(), "");
        // Without a watch the session's keys go.
        s.session.connection.take();
        s.doc().Send("k");
        EXPECT_EQ(s.session.connection.take(), "k");
    }
}

TEST(WordAutomation, KeysWaitWithAReminderWhileTheDocumentIsOpen)
{
    WordSession s;
    s.writeFile("report.rtf", "{\\rtf1 report}");
    s.feed(Block(0xDF, "\x01report.rtf"));
    s.session.connection.take();
    s.office.calls.clear();
    // The refused key is not stored. After the document is closed only the second key goes out,
    // once. The user sees the reminder, and the suite is asked to bring the document forward.
    EXPECT_EQ(s.doc().Send("key"), 0);
    EXPECT_EQ(s.session.connection.take(), "");
    EXPECT_EQ(s.boxes, QByteArrayList{Reminder});
    EXPECT_EQ(s.office.calls, QStringList{"activate report.rtf"});

    s.closeDocument("report.rtf");
    // No tick is needed here: sending asks the environment, which runs the watch and finds the
    // document closed.
    s.doc().Send("key");
    // The watch ends at the key: completion first, then the key.
    EXPECT_EQ(s.session.connection.take(), Done + "key");
    EXPECT_EQ(s.boxes.size(), 1);
}

TEST(WordAutomation, AMissingDocumentIsNotReportedAsEdited)
{
    WordSession s;
    // The suite is still asked to open the name, but no file and no lock appear. The first look
    // logs the document as missing and ends the watch without telling the host that it was
    // completed.
    s.feed(Block(0xDF, "\x01gone.rtf"));
    EXPECT_EQ(s.office.calls.value(1), "open-document gone.rtf normal");
    EXPECT_EQ(s.tick(), "");
    EXPECT_TRUE(s.steps().contains("Check for Word Document Missing! - gone.rtf"));
    EXPECT_FALSE(s.steps().contains("Sent Complicated Completion String"));
    s.session.connection.take();
    s.doc().Send("k");
    EXPECT_EQ(s.session.connection.take(), "k") << "the watch has ended";
}

TEST(WordAutomation, ASuiteThatEndedFinishesTheDocument)
{
    WordSession s;
    s.writeFile("report.rtf", "{\\rtf1 report}");
    s.feed(Block(0xDF, "\x01report.rtf"));
    // With the suite gone, the lock file alone must not count as open, or the session's keys would
    // stay blocked.
    s.office.isRunning = false; // the lock file the suite left stays behind
    EXPECT_EQ(s.tick(), Done);
}

TEST(WordAutomation, TheTemplateIsAttachedOnlyWhenTheSiteListsItsDigest)
{
    const QByteArray templateBytes = "template with styles";
    // The list is compared with the SHA-256 of the template's bytes, in hex. Upper case and blanks
    // around an entry are accepted, and semicolons separate the entries.
    const QByteArray digest = QCryptographicHash::hash(templateBytes, QCryptographicHash::Sha256).toHex();
    struct Case
    {
        const char* name;
        QByteArray listed;
        QStringList refused;
        QStringList calls;
        QByteArrayList log;
    };
    // The init macro runs only after a successful attach. If the macro itself fails, the log has
    // both the attached line and the failure line, because the template was already in place.
    const Case cases[] = {
        {"not listed: nothing of it is used", "0123;abcd", {}, {},
         {"Unable tp attach torvtoolbar.dot template"}},
        {"listed: attached, then the init macro", "0123; " + digest.toUpper(), {},
         {"attach-template report.rtf torvtoolbar.dot", "run-macro report.rtf TORVDocumentInit"},
         {"Attached torvtoolbar.dot template"}},
        {"the suite refuses the template", digest, {"attach-template"},
         {"attach-template report.rtf torvtoolbar.dot"}, {"Unable tp attach torvtoolbar.dot template"}},
        {"no installed init macro", digest, {"run-macro"},
         {"attach-template report.rtf torvtoolbar.dot", "run-macro report.rtf TORVDocumentInit"},
         {"Attached torvtoolbar.dot template", "Unable tp attach torvtoolbar.dot template"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the session is built, so that each case sees its own list.
        qputenv("BRINDLEPAX_OFFICETEMPLATEDIGESTS", c.listed);
        WordSession s;
        s.refusedVerbs = c.refused;
        s.writeFile("report.rtf", "{\\rtf1 report}");
        s.writeFile("torvtoolbar.dot", templateBytes);
        s.feed(Block(0xDF, "\x01report.rtf"));
        // The first two calls, start and open, are the same in each case and are skipped; the log
        // comparison likewise leaves out the start line.
        EXPECT_EQ(s.office.calls.mid(2), c.calls);
        EXPECT_EQ(s.steps().mid(1, c.log.size()), c.log);
        // Trouble with the template or macro does not stop the work: the document is open and has
        // to be watched in each case.
        EXPECT_EQ(s.steps().last(), "Starting Timer To Monitor Document");
    }
    // The variable belongs to the whole process and would otherwise carry the last list into later
    // tests.
    qunsetenv("BRINDLEPAX_OFFICETEMPLATEDIGESTS");
}

} // namespace
