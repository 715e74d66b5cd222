/*
 * Checks which transport CLoginConn chooses and what it asks of it, using a FakeFactory whose
 * transports log their calls as text instead of opening anything. A test prepares the connection
 * context and a profile, calls Open and compares the log, where the order of entries is the order
 * of calls. The card reader tests build on the same fixture and replace the program starter with
 * one that records its command line. The profile file lives in a temporary directory, so each test
 * begins with empty settings.
 */
#include "CardReader.h"
#include "CommOptsDlg.h"
#include "FakeTransports.h"
#include "IniFile.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LoginConnTest : public ::testing::Test
{
protected:
    // The members already exist when this body runs, so dir can supply the path. It has to come
    // before any test reads IniFile::profile().
    LoginConnTest() { IniFile::setProfile(dir.filePath(QStringLiteral("halvane.ini"))); }

    // An empty host selects the serial line on COM2. Any other host leads to a socket, unless the
    // station function decides otherwise.
    CCommOptsDlg Profile(const QByteArray& host)
    {
        CCommOptsDlg profile(IniFile::profile());
        profile.host = host;
        profile.device = "COM2";
        return profile;
    }
    int Open(CCommOptsDlg& profile, int localPort = 2003)
    {
        return connection.Open(profile, TransportRecorder::Callback, &recorder, localPort);
    }

    QTemporaryDir dir;
    ContextGuard context;
    MessageBoxCapture boxes;
    TransportRecorder recorder;
    // The test keeps its own share of the factory, so the log can still be read after a connection
    // has been destroyed.
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
    CLoginConn connection{factory};
};

// One row of the decision table. The calls are the complete expected log, so an extra call fails
// as much as a missing one.
struct OpenCase
{
    const char* name;
    int stationFunction;
    bool timeClockRun;
    bool secure;
    const char* host;
    QStringList calls;
};

class OpenDecisionTest : public LoginConnTest, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(OpenDecisionTest, OpensTheTransportTheProfileDescribes)
{
    const OpenCase& c = GetParam();
    theConnectionContext().stationFunction = c.stationFunction;
    theConnectionContext().timeClockRun = c.timeClockRun;
    CCommOptsDlg profile = Profile(c.host);
    profile.secure = c.secure;
    EXPECT_EQ(Open(profile, 3005), 1);
    EXPECT_EQ(factory->log.calls, c.calls);
    // The list is searched for the whole entry "port", which the serial rows have and the socket
    // rows lack.
    EXPECT_EQ(connection.IsSerial(), c.calls.contains(QStringLiteral("port")));
}

// The 3005 passed to Open shows up only in the secure row, where localhost also replaces the
// profile's host. Station functions 2 and 3 listen whatever the host is, and 2 does so even for a
// secure profile. Function 5 takes the serial line only during a time clock run. The row names
// become test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Branches, OpenDecisionTest,
    ::testing::Values(
        OpenCase{"NetworkHostGetsTheGreeting", 0, false, false, "tvhost",
                 {"socket showErrors=1", "RLConnectTo tvhost 2003"}},
        OpenCase{"SecureProfileGoesToTheTunnelPort", 0, false, true, "tvhost",
                 {"socket showErrors=1", "RLConnectTo localhost 3005"}},
        OpenCase{"PcBackupListensEvenWhenSecure", 2, false, true, "tvhost",
                 {"socket showErrors=1", "Listen 2000"}},
        OpenCase{"TimeClockListens", 3, false, false, "tvhost", {"socket showErrors=1", "Listen 2000"}},
        OpenCase{"RemoteTimeClockRunUsesTheSerialLine", 5, true, false, "tvhost",
                 {"port", "Create", "Open COM2"}},
        OpenCase{"RemoteTimeClockOutsideARunConnects", 5, false, false, "tvhost",
                 {"socket showErrors=1", "RLConnectTo tvhost 2003"}},
        OpenCase{"EmptyHostUsesTheSerialLine", 0, false, false, "", {"port", "Create", "Open COM2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginConnTest, ConnectResultIsReturned)
{
    factory->log.connectResult = 0;
    CCommOptsDlg profile = Profile("tvhost");
    EXPECT_EQ(Open(profile), 0);
}

TEST_F(LoginConnTest, SerialProfileGivesItsLineSettingsToThePort)
{
    CCommOptsDlg profile = Profile("");
    profile.dcb.baudRate = 2400;
    profile.dcb.parity = DeviceControlBlock::EvenParity;
    ASSERT_EQ(Open(profile), 1);
    EXPECT_EQ(factory->log.portBlock.baudRate, 2400u);
    EXPECT_EQ(factory->log.portBlock.parity, DeviceControlBlock::EvenParity);
}

TEST_F(LoginConnTest, InitStringIsWrittenWithOneCarriageReturn)
{
    CCommOptsDlg profile = Profile("");
    profile.initString = "ATZ";
    ASSERT_EQ(Open(profile), 1);
    // The carriage return is added on sending and is not part of the profile's string.
    EXPECT_EQ(factory->log.written, "ATZ\r");
}

TEST_F(LoginConnTest, EmptyInitStringWritesNothing)
{
    CCommOptsDlg profile = Profile("");
    ASSERT_EQ(Open(profile), 1);
    EXPECT_TRUE(factory->log.written.isEmpty());
}

// A failed open returns 0 and must not go on to the init string. The connection shows no message
// of its own here.
TEST_F(LoginConnTest, PortThatDoesNotOpenFailsWithoutWriting)
{
    factory->log.openResult = 0;
    CCommOptsDlg profile = Profile("");
    profile.initString = "ATZ";
    EXPECT_EQ(Open(profile), 0);
    EXPECT_TRUE(factory->log.written.isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(LoginConnTest, WithoutTransportSendsNothingAndHasNoAddress)
{
    EXPECT_EQ(connection.Send("x", 1), 0);
    // Without a socket, whether nothing is open or the line is serial, the address is this fixed
    // text rather than an empty one.
    EXPECT_EQ(connection.GetLocalAddress(), "0.0.0.0");
    EXPECT_FALSE(connection.IsSerial());
}

TEST_F(LoginConnTest, SerialConnectionSendsThroughThePortAndHasNoAddress)
{
    CCommOptsDlg profile = Profile("");
    ASSERT_EQ(Open(profile), 1);
    EXPECT_EQ(connection.Send("abc", 3), 3);
    EXPECT_EQ(factory->log.written, "abc");
    EXPECT_EQ(connection.GetLocalAddress(), "0.0.0.0");
    connection.SetHold(true); // a serial line is not held
    EXPECT_FALSE(factory->log.calls.contains(QStringLiteral("SetHold 1")));
}

TEST_F(LoginConnTest, HoldAndReleaseReachTheSocket)
{
    CCommOptsDlg profile = Profile("tvhost");
    ASSERT_EQ(Open(profile), 1);
    connection.SetHold(true);
    connection.ReleaseHold();
    // The first two entries are the socket's creation and its connect, which are skipped here.
    EXPECT_EQ(factory->log.calls.mid(2), (QStringList{"SetHold 1", "SetHold 0"}));
}

// Does nothing, as only its address is compared.
void OtherCallback(unsigned, void*, void*) {}

// A null callback means "keep the present one", while the owner pointer is replaced in both calls.
TEST_F(LoginConnTest, SetOwnerWithoutCallbackKeepsTheCallback)
{
    CCommOptsDlg profile = Profile("tvhost");
    ASSERT_EQ(Open(profile), 1);
    int otherOwner = 0;
    connection.SetOwner(&otherOwner, nullptr);
    EXPECT_EQ(connection.socket()->callback(), &TransportRecorder::Callback);
    EXPECT_EQ(connection.socket()->user(), &otherOwner);
    connection.SetOwner(&otherOwner, &OtherCallback);
    EXPECT_EQ(connection.socket()->callback(), &OtherCallback);
}

TEST_F(LoginConnTest, DestructionClosesTheSerialPortFirst)
{
    {
        CLoginConn serial(factory);
        CCommOptsDlg profile = Profile("");
        ASSERT_EQ(serial.Open(profile, TransportRecorder::Callback, &recorder, 2003), 1);
    }
    EXPECT_EQ(factory->log.calls.last(), QStringLiteral("DestroyWindow"));
}

TEST_F(LoginConnTest, OpenProfileLooksTheProfileUpByName)
{
    CCommOptsDlg stored(IniFile::profile());
    stored.profileName = "Main";
    stored.host = "tvhost";
    ASSERT_EQ(stored.SaveProfile(), 1);
    EXPECT_EQ(connection.OpenProfile("Other", TransportRecorder::Callback, &recorder, 2003), 0);
    // An unknown name is turned down before any transport is created.
    EXPECT_TRUE(factory->log.calls.isEmpty());
    EXPECT_EQ(connection.OpenProfile("Main", TransportRecorder::Callback, &recorder, 2003), 1);
    EXPECT_EQ(factory->log.calls.last(), QStringLiteral("RLConnectTo tvhost 2003"));
}

TEST_F(LoginConnTest, PlainConnectHasNoGreeting)
{
    EXPECT_EQ(connection.ConnectTo("tvhost", 2006, TransportRecorder::Callback, &recorder), 1);
    EXPECT_EQ(factory->log.calls, (QStringList{"socket showErrors=1", "ConnectTo tvhost 2006"}));
}

// The card reader of time-clock stations.
class CardReaderTest : public LoginConnTest
{
protected:
    // Points the reader program at a path where no file exists yet, and replaces the starter so
    // that no process runs. Station function 3 with RFReader on is the state in which Open starts
    // the reader, so each test needs to change only the one condition it is about.
    CardReaderTest()
    {
        program = dir.filePath(QStringLiteral("cardreader"));
        qputenv("BRINDLEPAX_CARDREADERPROGRAM", QFile::encodeName(program));
        theConnectionContext().startProgram = [this](const QString& p, const QStringList& args) {
            started << p + ' ' + args.join(' ');
            return startResult;
        };
        IniFile::profile().writeInt("TimeClock", "RFReader", 1);
        theConnectionContext().stationFunction = 3;
    }
    // The environment belongs to the whole process, so the variable would otherwise reach later
    // tests.
    ~CardReaderTest() override { qunsetenv("BRINDLEPAX_CARDREADERPROGRAM"); }
    // An empty file is enough, since the program is never really run.
    void Install()
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString program;
    QStringList started;
    bool startResult = true;
};

// A last character that is not a digit becomes "0", as for USB, while an empty port gives an empty
// argument.
TEST(CardReaderArgumentTest, IsTheLastCharacterOfThePort)
{
    EXPECT_EQ(CardReaderArgument("COM3"), "3");
    EXPECT_EQ(CardReaderArgument("COM1"), "1");
    EXPECT_EQ(CardReaderArgument("USB"), "0");
    EXPECT_EQ(CardReaderArgument(""), "");
}

TEST_F(CardReaderTest, TimeClockStationStartsTheReaderBeforeListening)
{
    Install();
    IniFile::profile().writeString("TimeClock", "ComPort", "COM4");
    CCommOptsDlg profile = Profile("tvhost");
    ASSERT_EQ(Open(profile), 1);
    // The 4 comes from the ComPort setting and not from the profile's device, which is COM2.
    EXPECT_EQ(started, QStringList{program + " 4"});
    EXPECT_EQ(factory->log.calls.last(), QStringLiteral("Listen 2000"));
}

// Takes away one condition at a time: first another station function with the reader on, then the
// right function with the reader off.
TEST_F(CardReaderTest, OtherStationsAndReaderOffStartNothing)
{
    Install();
    theConnectionContext().stationFunction = 2;
    CCommOptsDlg profile = Profile("tvhost");
    ASSERT_EQ(Open(profile), 1);
    theConnectionContext().stationFunction = 3;
    IniFile::profile().writeInt("TimeClock", "RFReader", 0);
    ASSERT_EQ(Open(profile), 1);
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(CardReaderTest, RunningReaderIsNotStartedAgain)
{
    Install();
    theConnectionContext().cardReaderRunning = [] { return true; };
    connection.StartCardReader();
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// The two failures are told apart by the file: the first call finds none, and the second finds it
// but the starter returns false.
TEST_F(CardReaderTest, UserHearsWhenTheReaderIsMissingOrDoesNotStart)
{
    connection.StartCardReader();
    EXPECT_EQ(boxes.texts, QStringList{"CardReader software is not installed.  Please Install first."});
    Install();
    startResult = false;
    connection.StartCardReader();
    EXPECT_EQ(boxes.texts.last(), QStringLiteral("Unable to start cardreader.exe"));
}

} // namespace
