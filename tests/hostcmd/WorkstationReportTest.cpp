/*
 * Checks the workstation report in two stages: collecting facts from their sources, and turning a
 * set of facts into report lines. The WorkstationReportTest cases fill a WorkstationFacts by hand,
 * so formatting, order and force flags are tested without any session. The WorkstationSourcesTest
 * cases run CollectWorkstationFacts against a temporary INI file and registry, which must be
 * filled before collecting. Values are collected raw and shaped later: terminal number "7" stays
 * "7" in the facts and becomes "007" in the report.
 */
#include "HostCommandFakes.h"

#include <WorkstationFactSources.h>
#include <WorkstationReport.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// A baseline with the optional facts left at their defaults; tests switch on what they need. The
// backslashes in startIn are deliberate, as the report is expected to turn them into forward
// slashes.
WorkstationFacts PlainFacts()
{
    WorkstationFacts f;
    f.stationAddress = "10.1.2.3";
    f.terminalNumber = "12";
    f.version = "17.0.16";
    f.windowId = "W7";
    f.startIn = "C:\\Apps\\Client";
    f.accessVersion = 0;
    f.wordVersion = 11;
    f.screenSize = QSize(1280, 1024);
    f.hostAddress = "192.168.7.9";
    return f;
}

// Needs no separator, because the report lines bring their own \r and the last one is the bare
// \x04. With forcedOnly set, lines without the force flag are left out.
QByteArray Joined(const QList<ReportLine>& lines, bool forcedOnly = false)
{
    QByteArray all;
    for (const ReportLine& line : lines)
        if (!forcedOnly || line.force)
            all += line.text;
    return all;
}

TEST(WorkstationReportTest, EveryLineInOrderWithItsForceFlag)
{
    WorkstationFacts f = PlainFacts();
    f.autoUpdate = true;
    f.pdfRegistered = true;
    f.newMapsEnabled = true;
    f.variableLines = {"CHANGETORVPWD FALSE\r", "A B=C\r"};
    f.biometricsVersion = "2.1";
    f.windowsControls = true;
    f.secure = true;
    // The flag is true from TORVIP through TORVPDF and again for the closing \x04. The lines
    // between those, from TORVNEWMAPS to TORVSECURE, are unforced and can be dropped without
    // losing the terminator.
    const QList<std::pair<QByteArray, bool>> expected = {
        {"TORVIP 10.1.2.3\r", true},
        {"TORVPORT 012\r", true},
        {"BXVERSION 17.0.16\r", true},
        {"WRNUMBER W7\r", true},
        {"STARTIN C:/Apps/Client\r", true},
        {"AUTOUPDATEBX TRUE\r", true},
        {"TORVVOICE NONE\r", true},
        {"TORVACCESS 0\r", true},
        {"TORVWORD 11\r", true},
        {"TORVSCRES 1280x1024\r", true},
        {"TORVPDF Y\r", true},
        {"TORVNEWMAPS ENABLED\r", false},
        {"CHANGETORVPWD FALSE\r", false},
        {"A B=C\r", false},
        {"TORVBIOMETRICS 2.1\r", false},
        {"TORVTXHOST 192.168.7.9\r", false},
        {"TORVWINCTRLS ON\r", false},
        {"TORVSECURE TRUE\r", false},
        {"\x04", true},
    };
    const QList<ReportLine> lines = WorkstationReportLines(f);
    // Must stop the test on a mismatch, because the loop below indexes expected with the size of
    // lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].first) << "line " << i + 1;
        EXPECT_EQ(lines[i].force, expected[i].second) << "line " << i + 1;
    }
}

TEST(WorkstationReportTest, WithoutOptionalLinesTheReportStillEndsInEot)
{
    const QList<ReportLine> lines = WorkstationReportLines(PlainFacts());
    // Absent facts are treated in two ways. PDF and biometrics still give a line, with N and NO,
    // whereas auto update, new maps, variables, Windows controls and secure give none.
    EXPECT_EQ(Joined(lines), B("TORVIP 10.1.2.3\rTORVPORT 012\rBXVERSION 17.0.16\rWRNUMBER W7\r"
                               "STARTIN C:/Apps/Client\rTORVVOICE NONE\rTORVACCESS 0\rTORVWORD 11\r"
                               "TORVSCRES 1280x1024\rTORVPDF N\rTORVBIOMETRICS NO\r"
                               "TORVTXHOST 192.168.7.9\r\x04"));
}

TEST(WorkstationReportTest, TerminalNumberIsThreeCharacters)
{
    // Short numbers are padded on the left with zeros and long ones keep their first three
    // characters, so "42" gives "042" and "12345" gives "123". The value is handled as text: "A"
    // is padded to "00A" instead of being rejected.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"7", "007"}, {"", "000"}, {"42", "042"}, {"123", "123"}, {"12345", "123"}, {"A", "00A"}};
    for (const auto& [configured, reported] : cases)
        EXPECT_EQ(ReportedTerminalNumber(configured), reported) << configured.constData();
}

class WorkstationSourcesTest : public ::testing::Test
{
protected:
    TemporarySettings settings;
    const OfficeProgramSetting noOfficeSuite;
};

TEST_F(WorkstationSourcesTest, ValuesComeFromProfileRegistryConnectionAndScreen)
{
    settings.ini().writeString("TTY Configuration", "TTYREAL", "7");
    settings.ini().writeInt("Options Section", "AutoUpdate", 0);
    // Two Word versions are present and 11 has to win. The versions must be compared as numbers,
    // since as text "9.0" would sort above "11.0".
    settings.registry().createKey("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\9.0\\Word");
    settings.registry().createKey("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\11.0\\Word");
    settings.registry().createKey("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\8.0\\Access");
    settings.registry().createKey("HKEY_CLASSES_ROOT\\.pdf");
    // Longer than the 255 bytes that are kept, so the test pins the cut-off at 255 of the 300.
    settings.registry().setValue("HKEY_LOCAL_MACHINE\\SOFTWARE\\TORV\\TORV Biometric Validation",
                                 "Version", QByteArray(300, 'v'));
    HostCommandSession session;
    FakeStationConnection connection;
    connection.address = "10.9.8.7";
    connection.secure = true;
    session.frame.newMaps = true;
    session.dispatcher.state().workstationVariables.Set(0xC8, "CHANGETORVPWD=TRUE");

    // The last member is an optional INI file. With null there, TTYREAL and AutoUpdate come from
    // the settings written above.
    const WorkstationFacts f = CollectWorkstationFacts(
        {session.doc, session.app, session.frame, session.dispatcher.state().workstationVariables,
         &connection, nullptr});
    EXPECT_EQ(f.stationAddress, "10.9.8.7");
    EXPECT_EQ(f.terminalNumber, "7");
    EXPECT_EQ(f.version, "17.0.16");
    EXPECT_EQ(f.windowId, "W1");
    EXPECT_EQ(f.startIn, QDir::currentPath().toLocal8Bit());
    EXPECT_FALSE(f.autoUpdate);
    EXPECT_EQ(f.wordVersion, 11);
    EXPECT_EQ(f.accessVersion, 8);
    EXPECT_EQ(f.screenSize, QGuiApplication::primaryScreen()->size());
    EXPECT_TRUE(f.pdfRegistered);
    EXPECT_TRUE(f.newMapsEnabled);
    // The variable lines arrive already formatted, with a space for the '=' and a closing \r.
    EXPECT_EQ(f.variableLines, QByteArrayList{"CHANGETORVPWD TRUE\r"});
    EXPECT_EQ(f.biometricsVersion, QByteArray(255, 'v'));
    EXPECT_EQ(f.hostAddress, "127.0.0.2");
    EXPECT_FALSE(f.windowsControls); // no terminal view
    EXPECT_TRUE(f.secure);
}

TEST_F(WorkstationSourcesTest, FallbacksWhenNothingIsConfigured)
{
    HostCommandSession session;
    const WorkstationFacts f = CollectWorkstationFacts(
        {session.doc, session.app, session.frame, session.dispatcher.state().workstationVariables,
         nullptr, nullptr});
    // A null connection is allowed and gives the all-zero address, and it also counts as not
    // secure.
    EXPECT_EQ(f.stationAddress, "0.0.0.0");
    EXPECT_EQ(ReportedTerminalNumber(f.terminalNumber), "000");
    // Auto update is on unless the profile says 0, so a missing entry means TRUE in the report.
    EXPECT_TRUE(f.autoUpdate);
    EXPECT_EQ(f.wordVersion, 0);
    EXPECT_EQ(f.accessVersion, 0);
    EXPECT_FALSE(f.pdfRegistered);
    EXPECT_FALSE(f.biometricsVersion.has_value());
    EXPECT_FALSE(f.secure);
}

TEST_F(WorkstationSourcesTest, IpAddressOptionOverridesTheConnection)
{
    settings.ini().writeString("TTY Configuration", "IP Address", "172.16.0.5");
    HostCommandSession session;
    FakeStationConnection connection;
    connection.address = "10.9.8.7";
    // The INI entry wins even though the connection supplies an address of its own.
    EXPECT_EQ(StationAddress(session.doc, &connection), "172.16.0.5");
}

TEST_F(WorkstationSourcesTest, BiometricsKeyWithoutVersionValueIsNo)
{
    settings.registry().createKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\TORV\\TORV Biometric Validation");
    HostCommandSession session;
    const WorkstationFacts f = CollectWorkstationFacts(
        {session.doc, session.app, session.frame, session.dispatcher.state().workstationVariables,
         nullptr, nullptr});
    EXPECT_FALSE(f.biometricsVersion.has_value());
}

TEST_F(WorkstationSourcesTest, InjectedIniFileIsRead)
{
    IniFile other(settings.path("other.ini"));
    // The number is written to this file alone, so 321 can come from no other place than the
    // injected pointer.
    other.writeString("TTY Configuration", "TTYREAL", "321");
    HostCommandSession session;
    const WorkstationFacts f = CollectWorkstationFacts(
        {session.doc, session.app, session.frame, session.dispatcher.state().workstationVariables,
         nullptr, &other});
    EXPECT_EQ(f.terminalNumber, "321");
}

} // namespace
