/*
 * Drives a serial port object over a pseudo terminal: the port opens the slave end, and the test
 * plays the remote side at the master end. The fixture's Open() creates the port and opens it with
 * a recorder as callback target, and the tests then compare the recorded events and bytes with
 * what went over the line. Changes of the modem lines come from a fake source that has to be set
 * on the port before it opens. What a carrier change does depends on the station function in the
 * shared connection context, whose quit handler is replaced to collect exit codes. The last test
 * goes through a login connection with a serial profile.
 */
#include "ComPort.h"
#include "CommOptsDlg.h"
#include "IniFile.h"
#include "LoginConn.h"
#include "PtyPair.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Modem status lines that the test raises and drops.
class FakeModemStatus : public SerialPort::ModemStatus
{
public:
    int lines(int) override { return value; }
    // Atomic, as the test changes the value while the port's watcher may be reading it.
    std::atomic<int> value{0};
};

class ComPortTest : public ::testing::Test
{
protected:
    // Create() has to come before Open(). The result is 1 for an open port and 0 for a failure.
    // The port keeps reporting to the recorder, so the recorder has to outlive it; the ports here
    // are locals of the tests or members of a derived fixture and go first.
    int Open(CComPort& port)
    {
        port.Create();
        return port.Open(pty.slavePath(), TransportRecorder::Callback, &recorder);
    }

    ContextGuard context;
    PtyPair pty;
    TransportRecorder recorder;
};

TEST_F(ComPortTest, OpenRaisesWritableAndDeliversReceivedBytes)
{
    ASSERT_TRUE(pty.ok());
    CComPort port;
    ASSERT_EQ(Open(port), 1);
    // Opening alone reports that the line can be written to, once, before any byte has moved.
    EXPECT_EQ(recorder.events, std::vector<unsigned>{TransportWritable});
    pty.write("login: ");
    ASSERT_TRUE(recorder.waitForReceived("login: "));
    EXPECT_EQ(recorder.received, "login: ");
}

TEST_F(ComPortTest, BurstArrivesIn512BytePieces)
{
    ASSERT_TRUE(pty.ok());
    CComPort port;
    ASSERT_EQ(Open(port), 1);
    std::vector<qsizetype> pieces;
    recorder.onEvent = [&](unsigned event) {
        // Notes the running total and not the size of the piece, so sizes come from the difference
        // of neighbours. Totals of 512 and 700 would mean pieces of 512 and 188 bytes.
        if (event == TransportReceived)
            pieces.push_back(recorder.received.size());
    };
    QByteArray burst;
    for (int i = 0; i < 700; ++i)
        burst += char('A' + i % 26);
    pty.write(burst);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.received.size() == 700; }, 5000));
    EXPECT_EQ(recorder.received, burst);
    // 700 bytes cannot fit into one piece of 512, so there are at least two. How the terminal
    // splits them further is open, which is why only the upper limit is checked.
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_LE(pieces.front(), 512);
    for (size_t i = 1; i < pieces.size(); ++i)
        EXPECT_LE(pieces[i] - pieces[i - 1], 512);
}

TEST_F(ComPortTest, WriteReachesTheLineAndRaisesWritableWhenDone)
{
    ASSERT_TRUE(pty.ok());
    CComPort port;
    ASSERT_EQ(Open(port), 1);
    EXPECT_EQ(port.Write("ATDT123\r", 8), 8);
    EXPECT_EQ(port.WriteByte('\x04'), 1);
    // The eight bytes of Write() and the one of WriteByte() have to arrive in that order, nine in
    // all.
    EXPECT_EQ(pty.read(9), "ATDT123\r\x04");
    // The first of these events comes from opening the port, so a second one is needed to show
    // that the writing was reported.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.count(TransportWritable) >= 2; }, 5000));
}

TEST_F(ComPortTest, LineThatGoesAwayClosesTheConnection)
{
    ASSERT_TRUE(pty.ok());
    CComPort port;
    ASSERT_EQ(Open(port), 1);
    // Closing the master end acts as a hang-up. The port has to close itself and report it once,
    // without a call from the test.
    pty.closeMaster();
    ASSERT_TRUE(recorder.waitForEvent(TransportClosed));
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(recorder.count(TransportClosed), 1);
}

TEST_F(ComPortTest, DtrHandshakingIsKeptAnyOtherDtrSettingBecomesEnabled)
{
    ASSERT_TRUE(pty.ok());
    // The settings before opening, then the ones expected after it. In the first two rows the DSR
    // flow flag is dropped together with the DTR setting; the last row shows that handshaking
    // keeps both.
    struct Case { int dtr; bool dsrFlow; int dtrAfter; bool dsrFlowAfter; };
    const Case cases[] = {
        {DeviceControlBlock::Disable, true, DeviceControlBlock::Enable, false},
        {DeviceControlBlock::Enable, true, DeviceControlBlock::Enable, false},
        {DeviceControlBlock::Toggle, false, DeviceControlBlock::Enable, false},
        {DeviceControlBlock::Handshake, true, DeviceControlBlock::Handshake, true},
    };
    for (const Case& c : cases) {
        DeviceControlBlock block;
        block.setDtrControl(c.dtr);
        if (c.dsrFlow)
            block.flags |= DeviceControlBlock::OutxDsrFlow;
        // The port lives for one round, so the line is free again when the next row opens it.
        CComPort port(&block);
        ASSERT_EQ(Open(port), 1);
        EXPECT_EQ(port.deviceControlBlock().dtrControl(), c.dtrAfter) << c.dtr;
        EXPECT_EQ(port.deviceControlBlock().has(DeviceControlBlock::OutxDsrFlow), c.dsrFlowAfter) << c.dtr;
    }
}

TEST_F(ComPortTest, PortThatCannotBeOpenedOrConfiguredFails)
{
    ASSERT_TRUE(pty.ok());
    CComPort first;
    ASSERT_EQ(Open(first), 1);
    CComPort second;
    EXPECT_EQ(Open(second), 0); // another program holds the line

    CComPort missing;
    missing.Create();
    EXPECT_EQ(missing.Open("/dev/no-such-line", TransportRecorder::Callback, &recorder), 0);

    QTemporaryDir dir;
    CComPort notALine;
    notALine.Create();
    // A directory exists as a path but is no serial line, so this differs from the missing device
    // above.
    EXPECT_EQ(notALine.Open(QFile::encodeName(dir.path()), TransportRecorder::Callback, &recorder), 0);

    // A second terminal is needed because the first one is still held. On that one the opening
    // would fail for a reason other than the speed.
    PtyPair other;
    DeviceControlBlock odd;
    odd.baudRate = 12345;
    CComPort badSpeed(&odd);
    badSpeed.Create();
    EXPECT_EQ(badSpeed.Open(other.slavePath(), TransportRecorder::Callback, &recorder), 0);
}

TEST_F(ComPortTest, PortNameIsMappedToADeviceBySetting)
{
    ASSERT_TRUE(pty.ok());
    qputenv("BRINDLEPAX_COM7", pty.slavePath());
    CComPort port;
    port.Create();
    // The result is kept and checked after the variable is removed, so the mapping of COM7 cannot
    // reach a later test.
    const int opened = port.Open("COM7", TransportRecorder::Callback, &recorder);
    qunsetenv("BRINDLEPAX_COM7");
    EXPECT_EQ(opened, 1);
}

TEST_F(ComPortTest, ClosedPortFreesTheLine)
{
    ASSERT_TRUE(pty.ok());
    {
        CComPort first;
        ASSERT_EQ(Open(first), 1);
        // Closed explicitly, and the destructor follows at the end of the block, so both have to
        // work one after the other.
        first.DestroyWindow();
        EXPECT_FALSE(first.isOpen());
    }
    CComPort second;
    EXPECT_EQ(Open(second), 1);
}

TEST_F(ComPortTest, SetStateAppliesToAnOpenPortAndIsAcceptedBeforeOpening)
{
    ASSERT_TRUE(pty.ok());
    CComPort port;
    DeviceControlBlock fast;
    fast.baudRate = 19200;
    // With no device open yet, the settings are accepted and 1 is returned. On the open port the
    // same call changes the line at once, and a speed it cannot set, such as 1234, gives 0.
    EXPECT_EQ(port.SetState(&fast), 1);
    ASSERT_EQ(Open(port), 1);
    fast.baudRate = 38400;
    EXPECT_EQ(port.SetState(&fast), 1);
    EXPECT_EQ(port.deviceControlBlock().baudRate, 38400u);
    fast.baudRate = 1234;
    EXPECT_EQ(port.SetState(&fast), 0);
}

class CarrierTest : public ComPortTest
{
protected:
    CarrierTest()
    {
        // Collects the exit code in place of ending the program, which would end the test run too.
        theConnectionContext().quit = [this](int code) { exitCodes.push_back(code); };
        port.setModemStatus(modem);
    }
    // One change of the carrier line, seen by the watcher.
    void Toggle()
    {
        // Flips just the carrier bit and leaves the others as they are. The wait lets the watcher
        // see this state; two flips in quick succession would cancel out and could go unnoticed.
        modem->value = modem->value ^ SerialPort::ModemStatus::Carrier;
        QTest::qWait(200);
    }

    std::shared_ptr<FakeModemStatus> modem = std::make_shared<FakeModemStatus>();
    CComPort port;
    std::vector<int> exitCodes;
};

TEST_F(CarrierTest, RemoteTimeClockEndsAtTheSecondCarrierChange)
{
    ASSERT_TRUE(pty.ok());
    // The first change is let pass and the second ends the program with exit code 2.
    theConnectionContext().stationFunction = 5;
    ASSERT_EQ(Open(port), 1);
    Toggle();
    EXPECT_TRUE(exitCodes.empty());
    Toggle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !exitCodes.empty(); }, 5000));
    EXPECT_EQ(exitCodes, std::vector<int>{2});
}

TEST_F(CarrierTest, OtherStationsIgnoreTheCarrier)
{
    ASSERT_TRUE(pty.ok());
    ASSERT_EQ(Open(port), 1);
    for (int i = 0; i < 3; ++i)
        Toggle();
    EXPECT_TRUE(exitCodes.empty());
    // The changes did arrive: the next one on a remote time clock ends it.
    theConnectionContext().stationFunction = 5;
    Toggle();
    EXPECT_EQ(exitCodes, std::vector<int>{2});
}

TEST_F(CarrierTest, DataSetReadyChangeIsNoCarrierChange)
{
    ASSERT_TRUE(pty.ok());
    theConnectionContext().stationFunction = 5;
    ASSERT_EQ(Open(port), 1);
    for (int i = 0; i < 3; ++i) {
        modem->value = modem->value ^ SerialPort::ModemStatus::DataSetReady;
        QTest::qWait(100);
    }
    // Had the three changes of the other line been counted, this first carrier change would
    // already end the program. It must not; the second one does.
    Toggle();
    EXPECT_TRUE(exitCodes.empty());
    Toggle();
    EXPECT_EQ(exitCodes, std::vector<int>{2});
}

TEST_F(ComPortTest, SerialProfileOpensTheLineAndSendsTheModemInit)
{
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("halvane.ini")));
    CCommOptsDlg profile(ini);
    profile.device = pty.slavePath();
    profile.initString = "ATZ";
    CLoginConn connection;
    ASSERT_EQ(connection.Open(profile, TransportRecorder::Callback, &recorder, 2003), 1);
    EXPECT_TRUE(connection.IsSerial());
    // The init string is sent with a carriage return added, so "ATZ" arrives as four bytes.
    EXPECT_EQ(pty.read(4), "ATZ\r");
    pty.write("OK\r\n");
    ASSERT_TRUE(recorder.waitForReceived("OK\r\n"));
    EXPECT_EQ(connection.Send("x", 1), 1);
    EXPECT_EQ(pty.read(1), "x");
}

} // namespace
