/*
 * Feeds registry, digest and program-starting commands to a session and compares the replies, the
 * message boxes and the traces that started programs leave. Real shell scripts serve as the site's
 * programs: RecordingProgram writes one that stores its own arguments, a settings or registry
 * entry points the command at it, and ArgumentsOf reads the record afterwards. Those entries have
 * to be in place before the block is fed, because the command looks them up while it runs.
 */
#include "HostCommandSetFixture.h"

#include <Digest.h>

#include <QCryptographicHash>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(RegistryCommands, ValueLinesByHiveKeyAndType)
{
    struct Case
    {
        const char* name;
        QByteArray argument;
        QByteArray reply;
    };
    // The argument names the hive, the key path and the value, separated by bars. With a single
    // bar there is no key path and the value is read from the hive itself. In these rows only the
    // exact spelling HKEY_CURRENT_USER reaches the user's values; a misspelt or lower-case hive
    // name reads the machine hive and raises no error.
    const Case cases[] = {
        {"user text value", "HKEY_CURRENT_USER|Software\\TORV\\EIS|Path", "VALUE:/opt/eis/\n"},
        {"user number", "HKEY_CURRENT_USER|Software\\TORV\\EIS|Count", "VALUE:-2\n"},
        {"expandable text is another type", "HKEY_CURRENT_USER|Software\\TORV\\EIS|Home",
         "VALUE:invalid regtype: 2\n"},
        {"binary data", "HKEY_CURRENT_USER|Software\\TORV\\EIS|Blob", "VALUE:invalid regtype: 3\n"},
        {"missing value", "HKEY_CURRENT_USER|Software\\TORV\\EIS|None", "VALUE:missing\n"},
        {"missing key", "HKEY_CURRENT_USER|Software\\TORV\\Nope|Path", "VALUE:missing\n"},
        {"text longer than the buffer", "HKEY_CURRENT_USER|Software\\TORV\\EIS|Long", "VALUE:missing\n"},
        {"machine value from the system registry", "HKEY_LOCAL_MACHINE|Software\\TORV\\Site|Name",
         "VALUE:ward 7\n"},
        {"misspelt hive reads the machine hive", "HKEY_LOCAL_MACHIN|Software\\TORV\\Site|Name",
         "VALUE:ward 7\n"},
        {"hive names are case-sensitive", "hkey_current_user|Software\\TORV\\Site|Name", "VALUE:ward 7\n"},
        {"single separator: the hive's root", "HKEY_CURRENT_USER|Root", "VALUE:top\n"},
        {"key path with separators kept", "HKEY_CURRENT_USER|Software\\TORV\\EIS|Path", "VALUE:/opt/eis/\n"},
    };
    HandlerSession s;
    Registry& user = s.settings.registry();
    const QByteArray eis = "HKEY_CURRENT_USER\\Software\\TORV\\EIS";
    user.setValue(eis, "Path", "/opt/eis/");
    // The 32 bits are read as a signed number, so fffffffe is answered as -2.
    user.setValue(eis, "Count", "dword:fffffffe");
    // The type number in the reply is the registry's own: hex(2) is expandable text and plain hex
    // is binary data, type 3. Both exist but are refused by type, unlike a value that is missing.
    user.setValue(eis, "Home", "hex(2):25,00,48,00");
    user.setValue(eis, "Blob", "hex:01,02");
    // Text that is too long is not cut; the reply is the same as for a missing value.
    user.setValue(eis, "Long", QByteArray(260, 'x'));
    user.setValue("HKEY_CURRENT_USER", "Root", "top");
    // Written to the system registry and not to the session's own, which shows where machine
    // values are looked up.
    SystemRegistry().setValue("HKEY_LOCAL_MACHINE\\Software\\TORV\\Site", "Name", "ward 7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.feed(Block(0xB4, c.argument)), c.reply);
    }
}

TEST(RegistryCommands, DigestOfTheFirstTwentyCharacters)
{
    // The expected digest is worked out independently with Qt, as lower-case hex.
    const auto sha1 = [](const QByteArray& t) {
        return QCryptographicHash::hash(t, QCryptographicHash::Sha1).toHex();
    };
    struct Case
    {
        const char* name;
        QByteArray text;
        QByteArray digested;
    };
    // The text is shortened before it is hashed, at the first NUL or after 20 characters: the
    // alphabet row is hashed only up to "t". An empty text still gets a reply, the digest of zero
    // bytes.
    const Case cases[] = {
        {"short text", "secret", "secret"},
        {"thirty characters", "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrst"},
        {"empty text", "", ""},
        {"up to the first NUL", B("pin\0tail"), "pin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        EXPECT_EQ(s.feed(Block(0x97, c.text)), sha1(c.digested));
        // Without force: a watched Word document holds it back.
        s.session.environment.wordOpen = true;
        EXPECT_EQ(s.feed(Block(0x97, c.text)), "");
    }
}

// A program that writes its arguments, one a line, to a file of its own
// name in the test folder.
QString RecordingProgram(HandlerSession& s, const char* name)
{
    const QString path = s.path(name);
    // The record starts with the script's own path, so a run without arguments still leaves one
    // line. Quoting "$@" keeps an argument with blanks on a single line.
    s.writeFile(name, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    // The shell script can be started only with the execute permission set.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Waits for the started program's record.
QByteArray ArgumentsOf(const QString& program)
{
    // The shell creates the record before the first line is written, so waiting for the file to
    // exist would not be enough; it must also have content.
    QFile f(program + ".args");
    (void)QTest::qWaitFor([&] { return f.exists() && f.size() > 0; }, 5000);
    // The lines are written one by one. The short pause lets the rest follow the first.
    QTest::qWait(20);
    // A program that never ran gives a text no record can equal, so the comparison fails with a
    // readable message.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(not run)");
}

TEST(ProgramCommands, ShellOpenHandsTheTargetAsOneArgument)
{
    HandlerSession s;
    const QString opener = RecordingProgram(s, "opener");
    s.settings.ini().writeString("Site Programs", "Shell Open", opener.toLocal8Bit());
    // A shell parsing this target would split it at the blanks and start a second command at the
    // semicolon. It must arrive as one line of the record.
    EXPECT_EQ(s.feed(Block(0xEA, "chart notes; rm -rf x.pdf")), "");
    EXPECT_EQ(ArgumentsOf(opener), opener.toLocal8Bit() + "\nchart notes; rm -rf x.pdf\n");
}

TEST(ProgramCommands, NotificationsProgramGetsTheSessionAndStation)
{
    HandlerSession s;
    const QString program = RecordingProgram(s, "notify");
    s.settings.ini().writeString("TTY Configuration", "TTYREAL", "042");
    SystemRegistry().setValue("HKEY_LOCAL_MACHINE\\Software\\TORV\\Notifications", "Path",
                              program.toLocal8Bit());
    EXPECT_EQ(s.feed(Block(0x99, "ward 7 session")), "");
    // The command waits for the program: its arguments are there at once.
    QFile args(program + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The process id passed on is that of this test, since the session runs inside it.
    EXPECT_EQ(args.readAll(), program.toLocal8Bit() + "\n/addsession=ward 7 session\n/pid="
                                  + QByteArray::number(QCoreApplication::applicationPid())
                                  + "\n/tty=042\n/server=127.0.0.2\n");
}

TEST(ProgramCommands, NotificationsWithoutPathStartNothing)
{
    HandlerSession s;
    // A missing path ends the command silently, whereas the EIS command below tells the user when
    // nothing can be started.
    EXPECT_EQ(s.feed(Block(0x99, "x")), "");
    EXPECT_TRUE(s.boxes.isEmpty());
}

TEST(ProgramCommands, EisProgramAndItsInstaller)
{
    struct Case
    {
        const char* name;
        bool pathSet;
        bool installerThere;
        QByteArrayList boxes;
        bool eisRuns;
    };
    const Case cases[] = {
        {"installed: runs with session parameter 9", true, false, {}, true},
        {"no path, no installer", false, false,
         {"Unable to locate the EISInstall.Exe application in current Path."}, false},
        {"installer sets the path", false, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        QDir().mkpath(s.path("eis"));
        // The program exists in all three cases, so whether it runs depends only on the registry
        // path.
        const QString eis = RecordingProgram(s, "eis/TVEIS.Exe");
        const QByteArray key = "HKEY_CURRENT_USER\\Software\\TORV\\EIS";
        const QByteArray eisFolder = s.path("eis/").toLocal8Bit();
        if (c.pathSet)
            s.settings.registry().setValue(key, "Path", eisFolder);
        // A name that cannot be started is the default; the installer case replaces it below.
        s.settings.ini().writeString("Site Programs", "EIS Installer", "no-such-installer");
        // The path reaches the registry file from another process. The command finds it only by
        // waiting for the installer to end and then reading the registry again. Four backslashes
        // in the source are two in the script, and printf writes them as one.
        if (c.installerThere) {
            // The installer records the path in the user's registry file.
            s.writeFile("installer", "#!/bin/sh\nprintf '[HKEY_CURRENT_USER\\\\Software\\\\TORV\\\\EIS]\\n@Path=" + eisFolder
                                          + "\\n' >> \"" + s.path("registry.ini").toLocal8Bit() + "\"\n");
            QFile::setPermissions(s.path("installer"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            s.settings.ini().writeString("Site Programs", "EIS Installer", s.path("installer").toLocal8Bit());
        }
        EXPECT_EQ(s.feed(Block(0xDE)), "");
        // A box appears only when there is neither a path nor an installer that can be started.
        EXPECT_EQ(s.boxes, c.boxes);
        if (c.eisRuns)
            EXPECT_EQ(ArgumentsOf(eis), eis.toLocal8Bit() + "\nChartData.txt\nChartLabels.txt\n1\n0\n");
        else
            EXPECT_FALSE(QFile::exists(eis + ".args"));
    }
}

TEST(ProgramCommands, TouchCalibrationTriesBothProgramsThenTellsTheUser)
{
    struct Case
    {
        const char* name;
        bool first;
        bool second;
        QByteArrayList boxes;
    };
    // The second program is tried when the first cannot be started, and the box comes only after
    // both have failed.
    const Case cases[] = {
        {"first program", true, false, {}},
        {"second program", false, true, {}},
        {"neither", false, false, {"Calibration program\nnot found."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSession s;
        const QString one = RecordingProgram(s, "calibrate1");
        const QString two = RecordingProgram(s, "calibrate2");
        // Both scripts exist in every case. The settings decide which can be found, by naming
        // either the script or a program that does not exist.
        s.settings.ini().writeString("Site Programs", "Touch Calibration",
                                     c.first ? one.toLocal8Bit() : "no-such-calibrator");
        s.settings.ini().writeString("Site Programs", "Touch Calibration 2",
                                     c.second ? two.toLocal8Bit() : "no-such-calibrator-2");
        EXPECT_EQ(s.feed(Block(0xF2)), "");
        EXPECT_EQ(s.boxes, c.boxes);
        // The record is the program's path alone: calibration is started without arguments.
        if (c.first)
            EXPECT_EQ(ArgumentsOf(one), one.toLocal8Bit() + "\n");
        if (c.second)
            EXPECT_EQ(ArgumentsOf(two), two.toLocal8Bit() + "\n");
    }
}

} // namespace
