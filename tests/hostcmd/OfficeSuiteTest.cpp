// The office commands against a real LibreOffice, headless, with a profile
// of the test's own.
#include "HostCommandSetFixture.h"

#include <DocumentLock.h>
#include <LibreOfficeSuite.h>
#include <WordAutomation.h>

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// All tests here share one suite and one profile, so each uses files of its own and closes the
// documents it opened.
class OfficeSuiteTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        profile = new QTemporaryDir;
        LibreOfficeSuite::Options options;
        options.profileFolder = profile->path();
        options.headless = true;
        suite = new LibreOfficeSuite(options);
    }
    static void TearDownTestSuite()
    {
        // Built before the suite is deleted, since the name comes from it.
        const QString pipe = QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(suite->pipeName());
        // The suite goes before the profile folder that it works in.
        delete suite;
        suite = nullptr;
        delete profile;
        // The suite ended with its client and took its pipe with it.
        EXPECT_FALSE(QFileInfo::exists(pipe)) << pipe.toStdString();
    }

    // What the test's own look into the suite prints.
    static QByteArray Peek(const QStringList& arguments)
    {
        QProcess peek;
        peek.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral(BP_TEST_DATA "/office/officepeek.py"), suite->pipeName()} + arguments);
        // A failed look is reported, but the test goes on with whatever was printed.
        if (!peek.waitForFinished(30000) || peek.exitCode() != 0)
            ADD_FAILURE() << "officepeek " << arguments.join(' ').toStdString() << ": "
                          << peek.readAllStandardError().toStdString();
        return peek.readAllStandardOutput();
    }

    static QTemporaryDir* profile;
    static LibreOfficeSuite* suite;
};

QTemporaryDir* OfficeSuiteTest::profile = nullptr;
LibreOfficeSuite* OfficeSuiteTest::suite = nullptr;

// The host is told only when the document is closed: nothing is sent while it is open, and exactly
// one message afterwards.
TEST_F(OfficeSuiteTest, AWordDocumentOpensAndCompletesOnceTheUserClosesIt)
{
    HandlerSession s(0, true, suite);
    s.writeFile("report.rtf", "{\\rtf1\\ansi Ward report}");
    EXPECT_EQ(s.feed(Block(0xDF, "\x02report.rtf")), "");
    EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join('|').constData();
    EXPECT_TRUE(DocumentLock::isOpenInSuite(s.path("report.rtf")));

    WordAutomation& word = *s.commands->word();
    EXPECT_EQ(word.WatchWordDocument(true), 0);
    EXPECT_EQ(s.session.connection.take(), "");

    // Closes the document from outside the session, as a user would.
    Peek({QStringLiteral("close"), s.path("report.rtf")});
    QByteArray sent;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sent += s.session.connection.take();
        return !sent.isEmpty();
    }, 10000));
    // Keeps listening after the first bytes, so a message sent twice would fail the exact
    // comparison.
    QTest::qWait(2500);
    sent += s.session.connection.take();
    EXPECT_EQ(sent, "\rWordIsDoneDude\r");
}

// The block names the workbook and the 0xE2 command with code 1 does the import. Plain numbers
// become numeric cells, so 34 reads back as 34.0, while 007 and 1e5 stay text as the host wrote
// them. The comma inside the quotes does not split "Smith, Ann".
TEST_F(OfficeSuiteTest, ExcelCodeOneImportsTheHostTextIntoTheWorkbook)
{
    HandlerSession s(0, true, suite);
    ASSERT_TRUE(suite->start());
    // The import needs an existing workbook, so an empty one is made first.
    Peek({QStringLiteral("workbook"), s.path("ward.ods")});
    s.writeFile("ACPFILE.TXT", "Bed,Patient,Age,Record\n1,\"Smith, Ann\",34,007\n2,Bob,51,1e5\n");
    s.feed(Block(0xD2, B("\x00" "ward.ods")));
    EXPECT_EQ(s.feed(B("\xE2\x01")), "");
    EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join('|').constData();
    EXPECT_EQ(Peek({QStringLiteral("cells"), s.path("ward.ods")}),
              "Bed\tPatient\tAge\tRecord\n1.0\tSmith, Ann\t34.0\t007\n2.0\tBob\t51.0\t1e5\n");
    Peek({QStringLiteral("close"), s.path("ward.ods")});
}

// A headless suite has no window to take a key press, so the reply only names the command bound to
// the chord. A chord with nothing bound still succeeds; a workbook that is not open is an error.
TEST_F(OfficeSuiteTest, KeyChordsRunWhatTheSuiteShortcutsGiveThem)
{
    QTemporaryDir folder;
    const QString book = folder.filePath(QStringLiteral("keys.ods"));
    ASSERT_TRUE(suite->start());
    Peek({QStringLiteral("workbook"), book});
    ASSERT_TRUE(suite->request("open-workbook", {book}).ok);
    const OfficeSuite::Reply bound = suite->request("send-keys", {book, QStringLiteral("^+P")});
    EXPECT_TRUE(bound.ok) << bound.text.constData();
    // The suite's own shortcut of the chord; a suite without windows does
    // not press it.
    EXPECT_EQ(bound.text, ".uno:SuperScript not run: the suite shows no windows");
    const OfficeSuite::Reply unbound = suite->request("send-keys", {book, QStringLiteral("^+I")});
    EXPECT_TRUE(unbound.ok) << "a chord without a command does nothing";
    EXPECT_FALSE(suite->request("send-keys", {folder.filePath(QStringLiteral("other.ods")), QStringLiteral("^+P")}).ok)
        << "no such workbook open";
    Peek({QStringLiteral("close"), book});
}

TEST_F(OfficeSuiteTest, AccessCodeOneImportsTheDelimitedFileIntoANewDatabase)
{
    HandlerSession s(0, true, suite);
    // Plain text and not a database, so the import works only if it replaces the file.
    s.writeFile("acpfile.mdb", "the host's old database");
    // Names repeat, a row is longer than the header, a note longer than a
    // short text field.
    const QByteArray note(600, 'n');
    s.writeFile("acpfile.txt", "Name,Unit,name\nAnn Smith,3 West,A\n\"Lee, Bo\",ICU,B," + note + "\n");
    s.feed(B("\xE1\x01"));
    EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join('|').constData();
    // The second "name" differs from the first only in case and becomes name_2. The longer row
    // adds a fourth column, Field4, which is empty for Ann Smith. The note of 600 characters must
    // come back uncut.
    EXPECT_EQ(Peek({QStringLiteral("rows"), s.path("acpfile.mdb"), QStringLiteral("TORV Custom Data")}),
              "Name\tUnit\tname_2\tField4\nAnn Smith\t3 West\tA\t\nLee, Bo\tICU\tB\t" + note + "\n");

    // Code 2 removes both the database and the text file it was made from.
    s.feed(B("\xE1\x02"));
    EXPECT_FALSE(QFileInfo::exists(s.path("acpfile.mdb")));
    EXPECT_FALSE(QFileInfo::exists(s.path("acpfile.txt")));
}

// Uses a suite object of its own, so the shared one is not affected. Every call has to report
// failure instead of waiting for a program that cannot start.
TEST(LibreOfficeSuite, WithoutTheProgramNothingStarts)
{
    LibreOfficeSuite::Options options;
    options.program = QStringLiteral("/nonexistent/soffice");
    options.headless = true;
    LibreOfficeSuite missing(options);
    EXPECT_FALSE(missing.installed());
    EXPECT_FALSE(missing.start());
    EXPECT_FALSE(missing.running());
    EXPECT_FALSE(missing.request("ping", {}).ok);
}

} // namespace
