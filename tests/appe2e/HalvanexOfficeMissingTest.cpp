/*
 * Plays a host script of office commands in a session that has no office suite to start. The host
 * must get a single completion answer, the user must see four message boxes in a fixed order, and
 * the commands must leave nothing on the terminal screen.
 */
#include "HalvanexOfficeFixture.h"

namespace {

// The office commands on a PC without the office suite, as the host sees
// them.
class HalvanexOfficeMissing : public HalvanexOfficeSession
{
};

TEST_F(HalvanexOfficeMissing, EditorTypesAnswerAndTheOfficeCodesFailVisiblyWithoutScreenBytes)
{
    IniFile ini = StartInIni();
    ASSERT_TRUE(ini.writeInt("Options Section", "WP Interface", 1));
    ASSERT_NO_FATAL_FAILURE(WriteStartInFile("report.rtf", "{\\rtf1 report}"));

    ASSERT_NO_FATAL_FAILURE(Open(OfficeScript("office-missing.txt")));
    ASSERT_TRUE(WaitForScreen("Done.")) << Screen().constData() << host->recorded().constData();
    const QByteArray sent = host->recorded();
    EXPECT_EQ(sent.count("\rWordIsDoneDude\r"), 1) << sent.constData();
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("Error Creating CLSID\n"), QStringLiteral("Error Creating Dispatch\n"),
                                  QStringLiteral("Unable to start Microsoft Access."),
                                  QStringLiteral("Could not find Microsoft\nWord 95 or Word 97.")}));
    QByteArray after;
    for (const QByteArray& row : Screen().split('\n'))
        if (row.contains("After"))
            after = row;
    // A command that leaked bytes to the screen would move "After" from column 10 or add text to
    // its row. If no row holds the word, the index is -1 and the check fails.
    EXPECT_EQ(after.indexOf("After"), 10) << Screen().constData();
    EXPECT_EQ(after.trimmed(), "After") << Screen().constData();
}

} // namespace
