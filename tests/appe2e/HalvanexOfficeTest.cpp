// halvanex with a real headless LibreOffice of the test program's own.
#include "HalvanexOfficeFixture.h"

#include <DocumentLock.h>
#include <LibreOfficeSuite.h>
#include <SessionHostCommands.h>

#include <QProcess>

namespace {

// The suite lives as long as the program: its profile folder too.
QTemporaryDir officeProfile;

class HalvanexOffice : public HalvanexOfficeSession
{
protected:
    // Runs once before the first test of this class, so the settings are in place before a session
    // asks for the suite. The separate profile folder and the headless mode keep the run away from
    // the user's own LibreOffice.
    static void SetUpTestSuite()
    {
        qputenv("BRINDLEPAX_OFFICEPROGRAM", "soffice");
        qputenv("BRINDLEPAX_OFFICEPROFILE", officeProfile.path().toLocal8Bit());
        qputenv("BRINDLEPAX_OFFICEHEADLESS", "1");
    }

    // The user closes the document in the suite.
    static bool CloseInSuite(const QString& path)
    {
        // A helper script reaches the running suite through its pipe name and closes the document
        // at this path. The exit code is read after the process has finished; a failed start or 30
        // seconds without an end gives false.
        QProcess peek;
        peek.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(BP_TEST_DATA "/office/officepeek.py"),
                    dynamic_cast<LibreOfficeSuite&>(ProcessOfficeSuite()).pipeName(), QStringLiteral("close"), path});
        return peek.waitForFinished(30000) && peek.exitCode() == 0;
    }
};

TEST_F(HalvanexOffice, TheHostHearsOnceWhenTheUserHasFinishedTheDocument)
{
    const QString path = startIn.filePath(QStringLiteral("report.rtf"));
    ASSERT_NO_FATAL_FAILURE(WriteStartInFile("report.rtf", "{\\rtf1\\ansi Discharge report}"));

    ASSERT_NO_FATAL_FAILURE(Open(OfficeScript("office-word.txt")));
    ASSERT_TRUE(WaitForScreen("Editing")) << Screen().constData();
    // The "Editing" screen does not show that the suite has loaded the file, so the test waits for
    // the document's lock before it types or closes anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return DocumentLock::isOpenInSuite(path); }, 30000));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    // A key while the document is open only brings the reminder.
    QTest::keyClick(&view(), Qt::Key_X);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("You must first complete the document which\nis currently open in "
                                                "Microsoft Word\nbefore you may continue.\n")});

    ASSERT_TRUE(CloseInSuite(path));
    ASSERT_TRUE(WaitForScreen("Done.", 20000)) << Screen().constData();
    const QByteArray sent = host->recorded();
    // The host is told once, after the close, and the reminder must not have produced an answer of
    // its own.
    EXPECT_EQ(sent.count("\rWordIsDoneDude\r"), 1) << sent.constData();
    // The key typed during editing is dropped, not kept for later: no x may appear anywhere in
    // what the host received.
    EXPECT_FALSE(sent.contains('x')) << sent.constData();
}

TEST_F(HalvanexOffice, ALineDroppedWhileTheDocumentIsOpenWarnsThatItsChangesAreLost)
{
    const QString path = startIn.filePath(QStringLiteral("report.rtf"));
    ASSERT_NO_FATAL_FAILURE(WriteStartInFile("report.rtf", "{\\rtf1\\ansi Transfer note}"));
    ASSERT_NO_FATAL_FAILURE(Open(OfficeScript("office-word-drop.txt")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 20000)) << Screen().constData();
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "The connection has dropped.  Brindlepax has lost connection, changes made to the document "
                         "you have open in Microsoft Word will not be saved.  Please close Microsoft Word, reconnect "
                         "Brindlepax, and check your document.")});
    // The watch has ended: keys are no longer held for the document.
    EXPECT_TRUE(DocumentLock::isOpenInSuite(path));
    // A key that was still held for the document would add the reminder as a second box, so the
    // count must stay at one.
    QTest::keyClick(&view(), Qt::Key_X);
    EXPECT_EQ(boxes.size(), 1);
    // The dropped line leaves the document open in the suite, which outlives this test, so it is
    // closed here.
    ASSERT_TRUE(CloseInSuite(path));
}

} // namespace
