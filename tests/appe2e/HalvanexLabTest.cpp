#include "HalvanexFixture.h"
#include "../connection/PtyPair.h"

#include <LabStatusDlg.h>

#include <QDir>
#include <QSocketNotifier>

namespace {

// The ward's analyser on the far end of a pseudo terminal: it answers each
// order line with its result line.
class Instrument
{
public:
    explicit Instrument(PtyPair& line) : m_line(line), m_notifier(line.masterFd(), QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { Read(); });
    }
    QByteArray received;

private:
    void Read()
    {
        char buffer[256];
        const ssize_t n = ::read(m_line.masterFd(), buffer, sizeof buffer);
        if (n <= 0) {
            m_notifier.setEnabled(false); // the port closed its end
            return;
        }
        received.append(buffer, n);
        m_pending.append(buffer, n);
        for (qsizetype end; (end = m_pending.indexOf('\r')) >= 0; m_pending.remove(0, end + 1))
            Answer(m_pending.left(end));
    }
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
        QDir::setCurrent(startIn.path());
    }
    void TearDown() override
    {
        HalvanexSession::TearDown();
        QDir::setCurrent(folder);
        qunsetenv("BRINDLEPAX_COM1");
    }

    const QString folder = QDir::currentPath();
    PtyPair line;
};

TEST_F(HalvanexLab, AFullLabRoundOverTheSerialLine)
{
    Instrument instrument(line);
    QFile script(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/lab-round.txt"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    Open(script.readAll());

    ASSERT_TRUE(WaitForScreen("PRESS")) << Screen().constData();
    EXPECT_TRUE(host->recorded().contains("\x15\x06RESULT 1\r"));
    EXPECT_EQ(doc().touchText, "LAB");
    auto* status = view().findChild<CLabStatusDlg*>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->title(), "Receiving from COM1");
    EXPECT_EQ(status->statusText(), "9 Characters Received");

    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(status->statusText(), "Event logging enabled.");
    QTest::keyClick(&view(), Qt::Key_Y);

    ASSERT_TRUE(WaitForScreen("WAIT")) << host->recorded().toHex(' ').constData() << "\n"
                                        << instrument.received.constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadFile(startIn.filePath(QStringLiteral("WKLAB"))) == "TAIL 3\r"; },
                                10000));
    QTest::keyClick(&view(), Qt::Key_Z);
    ASSERT_TRUE(WaitForScreen("LAB ROUND DONE")) << Screen().constData();

    EXPECT_EQ(instrument.received, "ORDER 1\rORDER 2\rORDER 3\r");
    EXPECT_TRUE(host->recorded().contains("RUN 2 OK\r"));
    EXPECT_EQ(ReadFile(startIn.filePath(QStringLiteral("AALAB"))), "TAIL 3\r");
    EXPECT_EQ(ReadFile(startIn.filePath(QStringLiteral("iface.log"))), "<<<ORDER 2\r\n>>>RUN 2 OK\r");
    EXPECT_TRUE(doc().touchText.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view().findChild<CLabStatusDlg*>(); }, 5000));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    // Not one lab byte reached the screen.
    const QByteArray screen = Screen();
    EXPECT_TRUE(screen.contains("LAB ROUND")) << screen.constData();
    for (const char* text : {"096N", "ORDER", "RESULT", "RUN 2", "TAIL"})
        EXPECT_FALSE(screen.contains(text)) << text << "\n" << screen.constData();
}

} // namespace
