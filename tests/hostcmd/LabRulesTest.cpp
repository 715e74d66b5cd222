/*
 * Checks the rules behind the lab interface on plain values, with no port and no session:
 * splitting host bytes into commands, reading port settings, keeping the log, routing received
 * data and choosing files. Parsing is tested with tables whose case name is printed on a failure.
 * The log and the capture keep state between calls, so the order of the steps in their tests
 * matters.
 */
#include <LabCapture.h>
#include <LabCommand.h>
#include <LabFiles.h>
#include <LabLine.h>
#include <LabLog.h>

#include <IniFile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Step = LabCommand::Step;

// Expected result for one run of pending bytes. The consumed count is what the caller may drop
// from the front; 0 means wait for more.
struct ParseCase
{
    const char* name;
    QByteArray pending;
    Step::Kind kind;
    unsigned char subCommand;
    QByteArray text;
    qsizetype consumed;
};

// The consumed count covers lead, sub-command, text and closing delimiter: for the write case 2 +
// 8 + 1 = 11, and "next" stays pending. The closing delimiter is the sub-command byte again. An
// unknown sub-command takes 1, so its own byte goes on as ordinary data.
TEST(LabCommand, ParsesTheSubCommandAndItsDelimitedText)
{
    const ParseCase cases[] = {
        {"lead alone waits", "\xdb", Step::Incomplete, 0, "", 0},
        {"open", "\xdb\xf1rest", Step::Command, 0xF1, "", 2},
        {"any lead", "\xf0\xf0", Step::Command, 0xF0, "", 2},
        {"capture on", "\xed\xe9", Step::Command, 0xE9, "", 2},
        {"write", "\xdb\xefORDER 1\r\xefnext", Step::Command, 0xEF, "ORDER 1\r", 11},
        {"empty text", "\xdb\xe6\xe6", Step::Command, 0xE6, "", 3},
        {"settings", "\xf2\xf2" "096N18\xf2", Step::Command, 0xF2, "096N18", 9},
        {"no closing delimiter waits", "\xdb\xf8*.RES", Step::Incomplete, 0xF8, "", 0},
        {"sub-command alone waits for its text", "\xdb\xf4", Step::Incomplete, 0xF4, "", 0},
        {"unknown takes only the lead", "\xdb\xec" "ABC", Step::Unknown, 0xEC, "", 1},
        {"unused value", "\xdb\xf5", Step::Unknown, 0xF5, "", 1},
        {"printable after lead", "\xdbX", Step::Unknown, 'X', "", 1},
    };
    for (const ParseCase& c : cases) {
        const Step step = LabCommand::Parse(c.pending);
        EXPECT_EQ(step.kind, c.kind) << c.name;
        // The sub-command of an incomplete step is not part of the contract and is not compared.
        if (c.kind != Step::Incomplete)
            EXPECT_EQ(step.subCommand, c.subCommand) << c.name;
        EXPECT_EQ(step.text, c.text) << c.name;
        EXPECT_EQ(step.consumed, c.consumed) << c.name;
    }
}

// A text of exactly MaxText bytes still waits, because its delimiter may be the next byte. One
// more byte gives it up: only the lead and the sub-command are consumed, and the text stays
// pending.
TEST(LabCommand, ALostDelimiterEndsAfterTheLongestText)
{
    const QByteArray open = "\xdb\xef" + QByteArray(LabCommand::MaxText, 'x');
    EXPECT_EQ(LabCommand::Parse(open).kind, Step::Incomplete);
    const Step step = LabCommand::Parse(open + 'x');
    EXPECT_EQ(step.kind, Step::TooLong);
    EXPECT_EQ(step.consumed, 2);
}

// Parity and stop bits hold setting codes, not counts: 0 is one stop bit and 2 is two.
struct PortTextCase
{
    const char* name;
    QByteArray text;
    QByteArray device;
    quint32 baud;
    int parity;
    int stopBits;
    int dataBits;
    bool xonXoff;
};

// The text is a port digit counted from 0, two characters for the rate, a parity letter, stop
// bits, data bits and an optional flow digit. "348E271" gives COM4, 4800 baud, even parity, two
// stop bits, 7 data bits and XON/XOFF on. The two rate characters are a short form: 01 is 110 and
// 57 is 57600.
TEST(LabLine, PortSettingsTextSetsDeviceRateFormatAndFlow)
{
    const quint32 XonXoff = DeviceControlBlock::OutX | DeviceControlBlock::InX;
    const PortTextCase cases[] = {
        {"COM1 9600 N 1 8 without flow digit", "096N18", "COM1", 9600, 0, 0, 8, false},
        {"flow digit 1", "348E271", "COM4", 4800, 2, 2, 7, true},
        {"flow digit 0", "219O180", "COM3", 19200, 1, 0, 8, false},
        {"mark and space", "157M18", "COM2", 57600, 3, 0, 8, false},
        {"110 baud, space", "011S18", "COM1", 110, 4, 0, 8, false},
        {"14400 and 56000", "114N18", "COM2", 14400, 0, 0, 8, false},
        {"unknown port, rate, parity, stop and data bits keep them", "9xxX99", "COM2", 2400, 2, 2, 7, false},
    };
    for (const PortTextCase& c : cases) {
        LabLine line;
        // Starting values for the last case, whose characters are all unknown and must leave them
        // as they are. Flow control is the exception: without its digit it ends up off.
        line.device = "COM2";
        line.settings.baudRate = 2400;
        line.settings.parity = DeviceControlBlock::EvenParity;
        line.settings.stopBits = DeviceControlBlock::TwoStopBits;
        line.settings.byteSize = 7;
        ASSERT_TRUE(line.ApplyPortText(c.text)) << c.name;
        EXPECT_EQ(line.device, c.device) << c.name;
        EXPECT_EQ(line.settings.baudRate, c.baud) << c.name;
        EXPECT_EQ(line.settings.parity, c.parity) << c.name;
        EXPECT_EQ(line.settings.stopBits, c.stopBits) << c.name;
        EXPECT_EQ(line.settings.byteSize, c.dataBits) << c.name;
        // Flow control counts as on only with both directions set.
        EXPECT_EQ((line.settings.flags & XonXoff) == XonXoff, c.xonXoff) << c.name;
    }
}

// Five characters are one short of the six that are needed, so even the valid leading ones must
// not be applied.
TEST(LabLine, AShortSettingsTextChangesNothing)
{
    LabLine line;
    EXPECT_FALSE(line.ApplyPortText("096N1"));
    EXPECT_TRUE(line.device.isEmpty());
    EXPECT_EQ(line.settings.flags, LabLine::DefaultSettings().flags);
}

TEST(LabLine, InterfaceSectionIsReadOnlyWithADevice)
{
    QTemporaryDir dir;
    // The file does not exist yet, so the first read shows the values used without any section.
    IniFile ini(dir.filePath(QStringLiteral("halvane.ini")));
    const LabLine none = LabLine::Read(ini);
    EXPECT_TRUE(none.device.isEmpty());
    EXPECT_EQ(none.settings.baudRate, 9600u);
    EXPECT_TRUE(none.settings.has(DeviceControlBlock::OutX));
    EXPECT_TRUE(none.settings.has(DeviceControlBlock::InX));
    EXPECT_TRUE(none.settings.has(DeviceControlBlock::TxContinueOnXoff));

    // Without a device the other keys are not read.
    ini.writeInt("Interface", "BaudRate", 1200);
    EXPECT_EQ(LabLine::Read(ini).settings.baudRate, 9600u);

    // With a device named, the BaudRate of 1200 written above takes effect as well.
    ini.writeString("Interface", "Device", "COM3");
    ini.writeInt("Interface", "Line discipline", 0x1093);
    ini.writeInt("Interface", "Xon Limit", 20);
    ini.writeInt("Interface", "Xoff Limit", 30);
    ini.writeInt("Interface", "Data Bits", 7);
    ini.writeInt("Interface", "Parity", 1);
    ini.writeInt("Interface", "Stop Bits", 2);
    const LabLine read = LabLine::Read(ini);
    EXPECT_EQ(read.device, "COM3");
    EXPECT_EQ(read.settings.baudRate, 1200u);
    EXPECT_EQ(read.settings.flags, 0x1093u);
    EXPECT_EQ(read.settings.xonLimit, 20);
    EXPECT_EQ(read.settings.xoffLimit, 30);
    EXPECT_EQ(read.settings.byteSize, 7);
    EXPECT_EQ(read.settings.parity, DeviceControlBlock::OddParity);
    EXPECT_EQ(read.settings.stopBits, DeviceControlBlock::TwoStopBits);
}

// Switch is a toggle: it starts the log only when its argument is true, and a call while the log
// is on ends it and hands back the text for the file.
TEST(LabLog, MarksEachChangeOfDirectionAndKeepsTheLast50000)
{
    LabLog log;
    log.LogData(LabLog::Received, "ignored while off");
    EXPECT_TRUE(log.text().isEmpty());
    EXPECT_FALSE(log.Switch(false).enabled) << "only an open port with pass-through starts it";
    ASSERT_TRUE(log.Switch(true).enabled);
    // Two pieces in the same direction share one marker; only a change of direction starts a new
    // line.
    log.LogData(LabLog::Sent, "ORDER");
    log.LogData(LabLog::Sent, " 1");
    log.LogData(LabLog::Received, "RES");
    log.LogData(LabLog::Received, "ULT");
    EXPECT_EQ(log.text(), "\n<<<ORDER 1\n>>>RESULT");

    const LabLog::Toggle off = log.Switch(true);
    EXPECT_TRUE(off.writeFile);
    EXPECT_FALSE(off.enabled);
    EXPECT_EQ(off.fileText, "<<<ORDER 1\n>>>RESULT") << "leading white space removed";
    EXPECT_TRUE(log.text().isEmpty());

    log.Switch(true);
    // With its marker this makes 60004 characters, over the bound. The oldest go, marker included,
    // and the newest digits stay.
    log.LogData(LabLog::Received, QByteArray(59990, 'a') + "0123456789");
    EXPECT_EQ(log.text().size(), LabLog::MaxChars);
    EXPECT_TRUE(log.text().endsWith("a0123456789"));
    // A switch back on starts a new direction run.
    log.Switch(true);
    log.Switch(true);
    log.LogData(LabLog::Received, "x");
    EXPECT_EQ(log.text(), "\n>>>x");
}

// Data goes to the result file by default, to the host with pass-through, and into the capture
// when that is on, even with pass-through on as well.
TEST(LabCapture, RoutesDataAndAnswersTheAcknowledgement)
{
    LabCapture capture;
    EXPECT_EQ(capture.Route("to file").sink, LabCapture::ToResultFile);
    EXPECT_FALSE(capture.TakeAcknowledgement(true)) << "no answer without the capture";
    capture.passThrough = true;
    EXPECT_EQ(capture.Route("to host").sink, LabCapture::ToHost);
    capture.captureData = true;

    // An open port with nothing captured yet still answers, with NAK and no data.
    const auto nak = capture.TakeAcknowledgement(true);
    ASSERT_TRUE(nak);
    EXPECT_EQ(nak->answer, LabCapture::Nak);
    EXPECT_TRUE(nak->data.isEmpty());

    EXPECT_EQ(capture.Route("RES").sink, LabCapture::Captured);
    capture.Route("ULT 42\r");
    // Asking with the port closed must not empty the capture; the next call still gets the whole
    // text.
    EXPECT_FALSE(capture.TakeAcknowledgement(false)) << "nothing while the port is closed";
    const auto ack = capture.TakeAcknowledgement(true);
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->answer, LabCapture::Ack);
    EXPECT_EQ(ack->data, "RESULT 42\r");
    EXPECT_TRUE(capture.capturedData().isEmpty());
}

// Two bytes of room are left, so of "xyz12" the first two are kept and three are reported as
// dropped. The capture keeps the oldest data, whereas the log keeps the newest.
TEST(LabCapture, HoldsAtMostItsBoundAndSaysWhatItDropped)
{
    LabCapture capture;
    capture.captureData = true;
    EXPECT_EQ(capture.Route(QByteArray(LabCapture::MaxBytes - 2, 'a')).dropped, 0);
    const LabCapture::Routing full = capture.Route("xyz12");
    EXPECT_EQ(full.dropped, 3);
    EXPECT_EQ(capture.capturedData().size(), LabCapture::MaxBytes);
    EXPECT_TRUE(capture.capturedData().endsWith("axy"));
}

// The phrase may stand in the middle of a line; the name runs to the line's end without the
// carriage return.
TEST(LabFiles, DialResultIsTheLastOpenedFile)
{
    EXPECT_EQ(LabFiles::DialResult(""), "NO FILE");
    EXPECT_EQ(LabFiles::DialResult("dialing\nconnected\n"), "NO FILE");
    EXPECT_EQ(LabFiles::DialResult("x Opening file A.RES\r\nOpening file B.RES\nclosed\n"), "B.RES");
}

TEST(LabFiles, MasksStayInTheCurrentFolderAndNeverNameAalab)
{
    QTemporaryDir dir;
    // The current folder belongs to the whole process and is put back at the end, before the
    // temporary folder is removed.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // b.res is created before a.res, so the expected order shows that the result is sorted.
    for (const char* name : {"b.res", "a.res", "AALAB", "c.txt", "sub/d.res"}) {
        QDir().mkpath(QFileInfo(QString::fromLatin1(name)).path());
        QFile f(QString::fromLatin1(name));
        f.open(QIODevice::WriteOnly);
    }
    EXPECT_EQ(LabFiles::Matching("*.res"), (QStringList{"a.res", "b.res"}));
    // A backslash in a mask separates folders, and the result uses slashes.
    EXPECT_EQ(LabFiles::Matching("sub\\*.res"), (QStringList{"sub/d.res"}));
    // Leaves out AALAB and the folder sub, and does not go down into it.
    EXPECT_EQ(LabFiles::Matching("*"), (QStringList{"a.res", "b.res", "c.txt"}));
    EXPECT_TRUE(LabFiles::Matching("../*").isEmpty());
    EXPECT_TRUE(LabFiles::Matching("/etc/pass*").isEmpty());
    EXPECT_TRUE(LabFiles::Matching("c:\\*.res").isEmpty());
    EXPECT_TRUE(LabFiles::Matching("none.*").isEmpty());
    QDir::setCurrent(before);
}

} // namespace
