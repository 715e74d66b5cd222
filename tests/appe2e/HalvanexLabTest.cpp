/*
 * Runs the lab interface between a scripted host and a pretend instrument on a pseudo terminal,
 * and checks the Options pages that set up its serial line. Orders travel from the host through
 * the session to the serial port, and the instrument's answers come back the same way or end in
 * files. The port names COM1 and COM2 are mapped to the terminal's path through environment
 * variables, which must be set before the port is opened. The instrument works from the test's own
 * event loop, so it answers only while the test is processing events.
 */
#include "HalvanexFixture.h"
#include "ModalSteps.h"
#include "../connection/PtyPair.h"

#include <FrameIds.h>
#include <LabStatusDlg.h>
#include <PropertySheet.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QSocketNotifier>

namespace {

// The ward's analyser on the far end of a pseudo terminal: it answers each
// order line with its result line.
class Instrument
{
public:
    // Keeps a reference to the line, which must outlive this object. The notifier is a member, so
    // the lambda's use of this ends with it.
    explicit Instrument(PtyPair& line) : m_line(line), m_notifier(line.masterFd(), QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { Read(); });
    }
    // Holds everything the port sent and is not trimmed, so a test can compare the whole exchange.
    QByteArray received;

private:
    // Takes up to 256 bytes at a time; the notifier fires again if more is waiting. A read may end
    // inside an order: "ORDER 1\rORD" answers the first order and keeps "ORD" until the rest
    // arrives.
    void Read()
    {
        char buffer[256];
        const ssize_t n = ::read(m_line.masterFd(), buffer, sizeof buffer);
        if (n <= 0) {
            // A closed end stays readable, so the notifier would otherwise fire without pause.
            m_notifier.setEnabled(false); // the port closed its end
            return;
        }
        received.append(buffer, n);
        m_pending.append(buffer, n);
        for (qsizetype end; (end = m_pending.indexOf('\r')) >= 0; m_pending.remove(0, end + 1))
            Answer(m_pending.left(end));
    }
    // The order must match exactly, without its carriage return. An unknown one gets no answer and
    // shows up only in the received bytes.
    void Answer(const QByteArray& order)
    {
        static const QList<std::pair<QByteArray, QByteArray>> Answers = {
            {"ORDER 1", "RESULT 1\r"}, {"ORDER 2", "RUN 2 OK\r"}, {"ORDER 3", "TAIL 3\r"}};
        for (const auto& [asked, answer] : Answers)
            if (order == asked)
                m_line.write(answer);
    }

    PtyPair& m_line;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
};

class HalvanexLab : public HalvanexSession
{
protected:
    void SetUp() override
    {
        HalvanexSession::SetUp();
        ASSERT_TRUE(line.ok());
        qputenv("BRINDLEPAX_COM1", line.slavePath());
        // The checks look for WKLAB, AALAB and iface.log in this folder.
        QDir::setCurrent(startIn.path());
    }
    void TearDown() override
    {
        // The session ends before its working folder and port variable are taken away.
        HalvanexSession::TearDown();
        QDir::setCurrent(folder);
        qunsetenv("BRINDLEPAX_COM1");
    }

    // Initialised when the fixture is constructed, so it holds the folder from before SetUp
    // changes it.
    const QString folder = QDir::currentPath();
    PtyPair line;
};

TEST_F(HalvanexLab, AFullLabRoundOverTheSerialLine)
{
    // Listening starts before the session opens, so the first order finds someone to answer it.
    Instrument instrument(line);
    QFile script(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/lab-round.txt"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    Open(script.readAll());

    ASSERT_TRUE(WaitForScreen("PRESS")) << Screen().constData();
    EXPECT_TRUE(host->recorded().contains("\x15\x06RESULT 1\r"));
    EXPECT_EQ(doc().terminal().touchText, "LAB");
    auto* status = view().findChild<CLabStatusDlg*>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->title(), "Receiving from COM1");
    // "RESULT 1" is eight characters and the carriage return makes nine.
    EXPECT_EQ(status->statusText(), "9 Characters Received");

    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    // Logging is switched on after the first exchange and before Y is typed, which is why
    // iface.log later holds ORDER 2 and its answer but nothing of ORDER 1.
    QTest::keyClick(&frame(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(status->statusText(), "Event logging enabled.");
    QTest::keyClick(&view(), Qt::Key_Y);

    ASSERT_TRUE(WaitForScreen("WAIT")) << host->recorded().toHex(' ').constData() << "\n"
                                        << instrument.received.constData();
    // The file is polled until the third result is complete, carriage return included, and only
    // then is Z typed. The same text is expected in AALAB afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadFile(startIn.filePath(QStringLiteral("WKLAB"))) == "TAIL 3\r"; },
                                10000));
    QTest::keyClick(&view(), Qt::Key_Z);
    ASSERT_TRUE(WaitForScreen("LAB ROUND DONE")) << Screen().constData();

    EXPECT_EQ(instrument.received, "ORDER 1\rORDER 2\rORDER 3\r");
    EXPECT_TRUE(host->recorded().contains("RUN 2 OK\r"));
    EXPECT_EQ(ReadFile(startIn.filePath(QStringLiteral("AALAB"))), "TAIL 3\r");
    EXPECT_EQ(ReadFile(startIn.filePath(QStringLiteral("iface.log"))), "<<<ORDER 2\r\n>>>RUN 2 OK\r");
    EXPECT_TRUE(doc().terminal().touchText.isEmpty());
    // The window is looked up again because the earlier pointer may be dangling once it has
    // closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view().findChild<CLabStatusDlg*>(); }, 5000));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    // Not one lab byte reached the screen.
    const QByteArray screen = Screen();
    // Shows that the screen was really read; an empty one would pass the loop below.
    EXPECT_TRUE(screen.contains("LAB ROUND")) << screen.constData();
    for (const char* text : {"096N", "ORDER", "RESULT", "RUN 2", "TAIL"})
        EXPECT_FALSE(screen.contains(text)) << text << "\n" << screen.constData();
}

} // namespace

namespace {

// The lab PC's Function page in the Options sheet: the interface's port and
// its serial line settings, chosen with Setup.
class HalvanexLabSetup : public HalvanexLab
{
protected:
    void SetUp() override
    {
        HalvanexLab::SetUp();
        IniFile ini = StartInIni();
        ini.writeInt("Options Section", "Function", 4);
        ini.writeString("Interface", "Device", "COM2");
        ini.writeInt("Interface", "BaudRate", 4800);
        // COM2 leads to the same pseudo terminal as COM1, so either name reaches the one line the
        // fixture owns.
        qputenv("BRINDLEPAX_COM2", line.slavePath());
    }
    void TearDown() override
    {
        HalvanexLab::TearDown();
        qunsetenv("BRINDLEPAX_COM2");
    }

    // One round of the Options sheet: on the Function page the station,
    // the port typed into its combo, then Setup with the line's choices
    // (name of the dialog's combo, text to pick), OK or Cancel on both.
    struct Round
    {
        // The station, port and Setup numbers are the object names of the controls on the page,
        // and the two ports have different sets.
        int station;
        int portCombo;
        int setupButton;
        QString port;
        // Combos not named here keep the value they opened with.
        QList<std::pair<QString, QString>> choices;
        bool setupOk;
        bool sheetOk;
    };
    // What the Setup dialog showed when it opened, by combo name.
    QHash<QString, QString> shown;
    // Starts as true so that a run that never reaches the page fails the check for a disabled
    // button.
    bool setupEnabledForEmptyPort = true;

    // Opens the Options sheet and works through it and the Setup dialog. The step function is
    // called for the sheet, whose click on Setup opens the second dialog; that one is handled by
    // the first branch and closed before the sheet's own OK or Cancel is pressed.
    void Run(const Round& round)
    {
        shown.clear();
        ASSERT_TRUE(RunModalSteps(
            [&](QWidget& modal) {
                // Only the sheet contains the page named "210", so a dialog without it is taken to
                // be Setup.
                if (auto* setup = qobject_cast<QDialog*>(&modal); setup && !modal.findChild<QWidget*>("210")) {
                    // The values are noted before the choices change them.
                    for (auto* combo : setup->findChildren<QComboBox*>())
                        shown[combo->objectName()] = combo->currentText();
                    for (const auto& [name, text] : round.choices) {
                        auto* combo = setup->findChild<QComboBox*>(name);
                        EXPECT_TRUE(combo) << name.toStdString();
                        if (combo)
                            combo->setCurrentIndex(combo->findText(text));
                    }
                    round.setupOk ? setup->accept() : setup->reject();
                    return false;
                }
                QWidget* page = modal.findChild<QWidget*>("210");
                EXPECT_TRUE(page);
                if (!page)
                    return true;
                page->findChild<QAbstractButton*>(QString::number(round.station))->click();
                auto* port = page->findChild<QComboBox*>(QString::number(round.portCombo));
                auto* setup = page->findChild<QAbstractButton*>(QString::number(round.setupButton));
                // An empty port is tried first to record whether Setup is enabled. The real port
                // has to follow, because clicking a disabled button does nothing.
                port->setCurrentText(QString());
                setupEnabledForEmptyPort = setup->isEnabled();
                port->setCurrentText(round.port);
                EXPECT_TRUE(setup->isEnabled());
                setup->click();
                modal.findChild<QPushButton*>(QString::number(round.sheetOk ? CPropertySheet::IdOk
                                                                            : CPropertySheet::IdCancel))
                    ->click();
                return true;
            },
            [&] { frame().FindCommand(FrameId::Options)->trigger(); }));
    }
};

} // namespace

TEST_F(HalvanexLabSetup, TheHostOpensTheLineAsSetupLeftIt)
{
    // Watching begins before anything opens the line, so the settings applied later are seen.
    ASSERT_TRUE(line.watchLineSettings());
    // The host holds back its sequence until "g" is typed, which leaves time to change the
    // settings in the running session first.
    Open("expect \"g\"\nsend \"\\xdb\\xf1\\r\\nOPENED\"\n");
    Run({1091, 1065, 1194, QStringLiteral("COM2"),
         {{QStringLiteral("baud"), QStringLiteral("19200")},
          {QStringLiteral("parity"), QStringLiteral("Even")},
          {QStringLiteral("dataBits"), QStringLiteral("7")},
          {QStringLiteral("stopBits"), QStringLiteral("2")},
          {QStringLiteral("flow"), QStringLiteral("None")}},
         true, true});
    // Setup opened on the line the INI file holds.
    EXPECT_EQ(shown.value(QStringLiteral("baud")), QStringLiteral("4800"));
    EXPECT_EQ(shown.value(QStringLiteral("parity")), QStringLiteral("None"));
    EXPECT_EQ(shown.value(QStringLiteral("flow")), QStringLiteral("Xon / Xoff"));
    EXPECT_FALSE(setupEnabledForEmptyPort);

    IniFile ini = StartInIni();
    EXPECT_EQ(ini.readString("Interface", "Device"), QByteArray("COM2"));
    EXPECT_EQ(ini.readInt("Interface", "BaudRate", -1), 19200);
    // Even parity is stored as 2.
    EXPECT_EQ(ini.readInt("Interface", "Parity", -1), 2);
    EXPECT_EQ(ini.readInt("Interface", "Data Bits", -1), 7);
    EXPECT_EQ(ini.readInt("Interface", "Stop Bits", -1), 2);
    EXPECT_EQ(ini.readInt("Interface", "Line discipline", -1) & 0x300, 0); // no XON/XOFF

    // The running session's interface took the line too (a pseudo
    // terminal keeps its rate, stop bits and flow control, but always
    // has 8 data bits without parity).
    QTest::keyClick(&view(), Qt::Key_G);
    ASSERT_TRUE(WaitForScreen("OPENED")) << Screen().constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc().terminal().touchText == "LAB"; }, 5000)) << boxes.join('|').toStdString();
    const termios settings = line.lineSettings();
    // The rate is compared with the termios constant, as the speed value need not be the plain
    // number 19200.
    EXPECT_EQ(cfgetospeed(&settings), speed_t(B19200));
    EXPECT_TRUE(settings.c_cflag & CSTOPB);
    EXPECT_FALSE(settings.c_iflag & (IXON | IXOFF));
}

TEST_F(HalvanexLabSetup, OnlyOkStoresTheLine)
{
    Open("");
    IniFile ini = StartInIni();
    const std::pair<QString, QString> slow{QStringLiteral("baud"), QStringLiteral("2400")};
    struct Case
    {
        const char* what;
        Round round;
        QByteArray device;
        int baud;
    };
    // The cases run in order on one INI file. Cancelling the sheet drops even a rate accepted in
    // Setup, so COM2 and 4800 remain. Cancelling only Setup stores COM3 but keeps 4800. The last
    // case accepts both and stores COM4 with 1200.
    const Case cases[] = {
        {"setup OK, sheet cancelled", {1091, 1065, 1194, QStringLiteral("COM3"), {slow}, true, false}, "COM2", 4800},
        {"setup cancelled, sheet OK", {1091, 1065, 1194, QStringLiteral("COM3"), {slow}, false, true}, "COM3", 4800},
        {"materials management", {1092, 1066, 1196, QStringLiteral("COM4"),
                                  {{QStringLiteral("baud"), QStringLiteral("1200")}}, true, true}, "COM4", 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c.round);
        EXPECT_EQ(ini.readString("Interface", "Device"), c.device);
        EXPECT_EQ(ini.readInt("Interface", "BaudRate", -1), c.baud);
    }
    // The other station also changes the stored function, from the 4 set up by the fixture to 6.
    EXPECT_EQ(ini.readInt("Interface", "MM", -1), 1);
    EXPECT_EQ(ini.readInt("Options Section", "Function", -1), 6);
    // The materials-management port shows the line the next time, and a
    // sheet that changed nothing on the page writes nothing of it.
    const QByteArray before = ReadFile(ini.path());
    // Setup is opened and accepted with no choices, and comparing the whole file catches any entry
    // that was added or rewritten differently.
    Run({1092, 1066, 1196, QStringLiteral("COM4"), {}, true, true});
    EXPECT_EQ(shown.value(QStringLiteral("baud")), QStringLiteral("1200"));
    EXPECT_EQ(ReadFile(ini.path()), before);
}
