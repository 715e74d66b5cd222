/*
 * Feeds the 0xE1 host command to a session and checks the office calls it logs, the message boxes
 * and the files left on disk. The lead takes one code byte: 1 imports the text file into the
 * database, 2 closes the database and deletes both files, 3 and 4 begin and end the wait cursor,
 * and 0xFF deletes the text file if the disconnect option is set. State carries over between
 * commands: a started suite is reused by the next import, and the finish code closes a database
 * only after an import.
 */
#include "HostCommandSetFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QByteArray NotFound = "Microsoft Access or file(s) not found.";

class AccessSession : public HandlerSession
{
public:
    AccessSession()
    {
        // Both files must exist before an import, because a missing one ends the command before
        // the suite is started. Tests that need a failure remove one again.
        writeFile("acpfile.mdb", "old database");
        writeFile("acpfile.txt", "Name,Age\nAnn,34\n");
    }
    bool exists(const char* name) const { return QFileInfo::exists(path(name)); }
};

TEST(AccessAutomation, ImportLoadsTheTextIntoTheTable)
{
    AccessSession s;
    // The Z after the code byte is ordinary host text. Its arrival on the screen shows that the
    // command consumed exactly two bytes.
    EXPECT_EQ(s.feed(B("\xE1\x01" "Z")), "");
    EXPECT_EQ(s.office.calls, (QStringList{"start", "database-import acpfile.mdb acpfile.txt TORV Custom Data"}));
    EXPECT_TRUE(s.boxes.isEmpty());
    EXPECT_TRUE(s.topRow(2) == "Z ") << "the code byte never shows";

    // The suite stays up: the next import needs no start.
    s.office.calls.clear();
    s.feed(B("\xE1\x01"));
    EXPECT_EQ(s.office.calls, QStringList{"database-import acpfile.mdb acpfile.txt TORV Custom Data"});
}

TEST(AccessAutomation, TheLeadWaitsForItsCodeByte)
{
    AccessSession s;
    s.feed(B("\xE1"));
    // An incomplete command stays in pendingInput and has no effect yet. The code byte then
    // completes it, and the two calls are the start and the import.
    EXPECT_EQ(s.doc().pendingInput, B("\xE1"));
    EXPECT_TRUE(s.office.calls.isEmpty());
    s.feed(B("\x01"));
    EXPECT_EQ(s.office.calls.size(), 2);
}

TEST(AccessAutomation, ImportFailures)
{
    struct Case
    {
        const char* name;
        const char* missing;
        bool installed;
        bool startable;
        bool importFails;
        QByteArray box;
        QStringList calls;
    };
    // The expected calls show how far each import got: none when a file is missing or the suite is
    // not installed, only the start when that fails, and both when the import itself fails. Only
    // the missing installation has its own message; the other failures share one.
    const Case cases[] = {
        {"the text file is missing: the suite is not started", "acpfile.txt", true, true, false, NotFound, {}},
        {"the database file is missing", "acpfile.mdb", true, true, false, NotFound, {}},
        {"not installed", nullptr, false, false, false, "Unable to start Microsoft Access.", {}},
        {"the suite does not start", nullptr, true, false, false, NotFound, {"start"}},
        {"the import fails", nullptr, true, true, true, NotFound,
         {"start", "database-import acpfile.mdb acpfile.txt TORV Custom Data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccessSession s;
        if (c.missing)
            QFile::remove(s.path(c.missing));
        s.office.isInstalled = c.installed;
        s.office.startable = c.startable;
        s.office.answer = [&](const QByteArray&, const QStringList&) {
            return OfficeSuite::Reply{!c.importFails, {}};
        };
        s.feed(B("\xE1\x01"));
        EXPECT_EQ(s.boxes, QByteArrayList{c.box});
        EXPECT_EQ(s.office.calls, c.calls);
    }
}

TEST(AccessAutomation, AFailedImportLeavesNoImporterSoTheNextOneTriesAgain)
{
    AccessSession s;
    s.office.startable = false;
    s.feed(B("\xE1\x01"));
    s.office.startable = true;
    s.feed(B("\xE1\x01"));
    // The second start shows that nothing was kept from the failed attempt; after a successful
    // import the next one would log no start. The single box belongs to the first attempt.
    EXPECT_EQ(s.office.calls, (QStringList{"start", "start", "database-import acpfile.mdb acpfile.txt TORV Custom Data"}));
    EXPECT_EQ(s.boxes, QByteArrayList{NotFound});
}

TEST(AccessAutomation, FinishClosesTheDatabaseAndDeletesBothFiles)
{
    struct Case
    {
        const char* name;
        bool imported;
        QStringList calls;
    };
    for (const Case& c : {Case{"after an import", true, {"database-close acpfile.mdb"}},
                          Case{"without an import", false, {}}}) {
        SCOPED_TRACE(c.name);
        AccessSession s;
        if (c.imported)
            s.feed(B("\xE1\x01"));
        // Drops the start and import calls, so that only what the finish code causes is compared.
        s.office.calls.clear();
        s.feed(B("\xE1\x02"));
        EXPECT_EQ(s.office.calls, c.calls);
        EXPECT_FALSE(s.exists("acpfile.mdb"));
        EXPECT_FALSE(s.exists("acpfile.txt"));
        EXPECT_TRUE(s.boxes.isEmpty());
    }
}

TEST(AccessAutomation, DeletionsStayInsideTheCurrentFolder)
{
    AccessSession s;
    QDir::current().mkdir(QStringLiteral("inner"));
    s.writeFile("keep.txt", "outside the inner folder");
    s.writeFile("inner/acpfile.txt", "text");
    // With inner as the current folder, the database and keep.txt lie one level up, outside the
    // area where deletions are allowed.
    QDir::setCurrent(s.path("inner"));
    // The 0xD2 blocks replace the file names that the finish code deletes, here with paths that
    // climb out of the folder; the next feed tries a rooted path. Such names last only until the
    // finish that uses them: the last plain finish deletes inner/acpfile.txt by its default name.
    s.feed(Block(0xD2, "\x0D" "../acpfile.mdb") + Block(0xD2, "\x0E" "../keep.txt") + B("\xE1\x02"));
    EXPECT_TRUE(s.exists("acpfile.mdb"));
    EXPECT_TRUE(s.exists("keep.txt"));
    s.feed(Block(0xD2, "\x0E" "/" + s.path("keep.txt").toLocal8Bit()) + B("\xE1\x02"));
    EXPECT_TRUE(s.exists("keep.txt"));
    s.feed(B("\xE1\x02"));
    EXPECT_FALSE(s.exists("inner/acpfile.txt")) << "the defaults are inside";
}

TEST(AccessAutomation, DisconnectCodeDeletesTheTextWhenTheOptionIsSet)
{
    struct Case
    {
        const char* name;
        int disconnectOn255;
        bool textKept;
    };
    for (const Case& c : {Case{"option set", 1, false}, Case{"option off", 0, true}}) {
        SCOPED_TRACE(c.name);
        AccessSession s;
        s.doc().options.disconnectOn255 = c.disconnectOn255;
        s.feed(B("\xE1\xFF"));
        EXPECT_EQ(s.exists("acpfile.txt"), c.textKept);
        // Unlike the finish code, the disconnect code leaves the database file in place, whatever
        // the option says.
        EXPECT_TRUE(s.exists("acpfile.mdb"));
        EXPECT_TRUE(s.office.calls.isEmpty());
    }
}

TEST(AccessAutomation, WaitCursorCodes)
{
    AccessSession s;
    s.feed(B("\xE1\x03"));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt stacks override cursors, so a second begin must not push another one, or the single end
    // that follows would leave a wait cursor showing.
    s.feed(B("\xE1\x03"));
    s.feed(B("\xE1\x04"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one begin, one end";
    // An end without a begin and the code 7 change nothing, but their bytes must still be
    // consumed, as the empty pendingInput shows.
    s.feed(B("\xE1\x04" "\xE1\x07"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(s.office.calls.isEmpty());
    EXPECT_TRUE(s.doc().pendingInput.isEmpty());
}

} // namespace
