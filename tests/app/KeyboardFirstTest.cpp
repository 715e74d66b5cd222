/*
 * Tests that keyboard input overtakes host data and timers waiting in the event loop. The policy
 * tests use plain values: the queue order, and the kind given to a Qt event type. The filter tests
 * install a KeyboardFirstFilter on the application, let sockets, timers and posted keys compete,
 * and compare a shared journal with the expected order of arrival. The filter reports user input
 * through one callback and asks for the shown map through another, which is how Escape can reach a
 * map before the view.
 */
#include "KeyboardFirstFilter.h"
#include "KeyboardFirstPolicy.h"
#include "ShownMapView.h"

#include <HostDataTimer.h>

#include <QEventLoop>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <array>
#include <chrono>
#include <thread>

namespace {

using Policy = KeyboardFirstPolicy;
using Kind = Policy::Kind;

// Empties a copy of the queue through TakeNext, which removes one item per call and returns false
// when none is left. The tags give the order; {Socket 1, Key 2} yields {2, 1}.
QVector<int> DeliveryOrder(QVector<Policy::Item> queue)
{
    QVector<int> order;
    Policy::Item next{};
    while (Policy::TakeNext(queue, next))
        order.append(next.tag);
    return order;
}

TEST(KeyboardFirstPolicy, KeyboardEventsLeaveTheQueueFirstTheRestInArrivalOrder)
{
    struct Case
    {
        const char* name;
        QVector<Policy::Item> queue;
        QVector<int> order;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"a key behind a socket notification",
         {{Kind::Socket, 1}, {Kind::Key, 2}}, {2, 1}},
        {"keys and input-method text keep their order",
         {{Kind::Timer, 1}, {Kind::Key, 2}, {Kind::Socket, 3}, {Kind::InputMethod, 4}, {Kind::Key, 5}},
         {2, 4, 5, 1, 3}},
        {"mouse input is not keyboard",
         {{Kind::MouseButton, 1}, {Kind::Socket, 2}, {Kind::Key, 3}, {Kind::MouseMove, 4}}, {3, 1, 2, 4}},
        {"no keyboard: arrival order", {{Kind::Other, 1}, {Kind::Timer, 2}, {Kind::Socket, 3}}, {1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeliveryOrder(c.queue), c.order) << c.name;
}

TEST(KeyboardFirstPolicy, KindsOfQtEventsAndWhatTheyRestart)
{
    // The two flags differ on purpose: mouse moves, socket notifications and painting restart the
    // idle work but are not user input, and a timer event does neither.
    struct Case
    {
        QEvent::Type type;
        Kind kind;
        bool userInput;
        bool restartsIdle;
    };
    const Case cases[] = {
        {QEvent::KeyPress, Kind::Key, true, true},
        {QEvent::KeyRelease, Kind::Key, true, true},
        {QEvent::InputMethod, Kind::InputMethod, true, true},
        {QEvent::MouseButtonPress, Kind::MouseButton, true, true},
        {QEvent::Wheel, Kind::MouseButton, true, true},
        {QEvent::NonClientAreaMouseButtonPress, Kind::MouseButton, true, true},
        {QEvent::MouseMove, Kind::MouseMove, false, true},
        {QEvent::SockAct, Kind::Socket, false, true},
        {QEvent::Timer, Kind::Timer, false, false},
        {QEvent::Paint, Kind::Other, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Policy::KindOf(c.type), c.kind) << c.type;
        EXPECT_EQ(Policy::IsUserInput(c.kind), c.userInput) << c.type;
        EXPECT_EQ(Policy::RestartsIdle(c.kind), c.restartsIdle) << c.type;
    }
}

// A widget that notes the keys it receives in the shared journal.
class KeyJournal : public QWidget
{
public:
    explicit KeyJournal(QStringList& journal) : m_journal(journal) {}

protected:
    void keyPressEvent(QKeyEvent* event) override { m_journal << "key " + event->text(); }

private:
    QStringList& m_journal;
};

// Stands in for a shown map. Returning true from OnEscapeKey reports the key as handled, so the
// filter keeps it from the widget.
struct RecordingMap : ShownMapView
{
    void SendMapEvent(const QByteArray& text) override { events << text; }
    bool OnEscapeKey(QObject*) override
    {
        events << "escape";
        return true;
    }
    QByteArrayList events;
};

class KeyboardFirstFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both callbacks read the fixture's members when they are called, so a test can set map
        // after the filter is installed and the filter will see it.
        filter = std::make_unique<KeyboardFirstFilter>([this] { ++inputs; }, [this] { return map; });
        qApp->installEventFilter(filter.get());
    }
    // The filter sits on the application and would see the events of later tests too, so it is
    // taken off after each one.
    void TearDown() override { qApp->removeEventFilter(filter.get()); }

    std::unique_ptr<KeyboardFirstFilter> filter;
    RecordingMap* map = nullptr;
    int inputs = 0;
};

TEST_F(KeyboardFirstFilterTest, KeyQueuedBehindHostDataIsDeliveredFirst)
{
    // Two connections have data waiting; the first notification queues a
    // key, which must come before the second connection's data.
    QStringList journal;
    KeyJournal view(journal);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    std::array<QTcpSocket, 2> clients;
    bool keyQueued = false;
    for (QTcpSocket& client : clients) {
        // The capture by reference stays valid after the loop step, because client names an
        // element of the array and the array outlives the connection.
        QObject::connect(&client, &QTcpSocket::readyRead, [&] {
            journal << "host " + QString::fromLatin1(client.readAll());
            // The exchange gives the old value, so just the first notification posts a key; the
            // second finds the flag set. Qt's event queue takes ownership of the posted event.
            if (!std::exchange(keyQueued, true))
                QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                                 QStringLiteral("a")));
        });
        client.connectToHost(server.serverAddress(), server.serverPort());
        ASSERT_TRUE(client.waitForConnected(5000));
        ASSERT_TRUE(server.waitForNewConnection(5000));
    }
    // Writing waits until both clients are connected, so that the two notifications can be pending
    // together when the loop starts.
    while (QTcpSocket* peer = server.nextPendingConnection()) {
        peer->write("DATA");
        ASSERT_TRUE(peer->waitForBytesWritten(5000));
    }
    // The bytes wait in the sockets; the loop has not seen them yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The blocking waits above must not have delivered any data; otherwise the order checked below
    // would prove nothing.
    ASSERT_TRUE(journal.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal.size() >= 3; }, 5000));
    // The key was posted while the first "DATA" was being handled, and it still comes ahead of the
    // second one, whose bytes had arrived before the key existed.
    EXPECT_EQ(journal, QStringList({"host DATA", "key a", "host DATA"}));
}

TEST_F(KeyboardFirstFilterTest, HostDataDueInTheKeyboardPassWaitsForTheNextPass)
{
    // Both timers are due in one pass. The first one's keyboard pass meets
    // the next piece of host data, which must wait like a read notification
    // and still arrive afterwards.
    QStringList journal;
    QTimer other;
    other.setSingleShot(true);
    QObject::connect(&other, &QTimer::timeout, [&] { journal << "other timer"; });
    HostDataTimer piece([&] { journal << "host piece"; });
    // Started before the piece, so its delivery comes first and the keyboard pass made for it
    // finds the piece already due.
    other.start(0);
    piece.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal.size() >= 2; }, 5000));
    // Gives the loop a little more time, so that a piece delivered twice would show up as a third
    // entry.
    QTest::qWait(20);
    EXPECT_EQ(journal, QStringList({"other timer", "host piece"}));
}

TEST_F(KeyboardFirstFilterTest, TimersDueDuringTheKeyboardPassWaitUntilAfterIt)
{
    // The host piece is due first; the pass before it runs no timer, so the
    // typist fires after the piece, and its key goes out next.
    QStringList journal;
    KeyJournal view(journal);
    HostDataTimer piece([&] { journal << "host piece"; });
    QTimer typist;
    typist.setSingleShot(true);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        journal << "typist";
        QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                         QStringLiteral("a")));
    });
    // The start order matters here: the piece has to be due ahead of the typist for its keyboard
    // pass to meet a waiting timer.
    piece.start();
    typist.start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal.size() >= 3; }, 5000));
    EXPECT_EQ(journal, QStringList({"host piece", "typist", "key a"}));
}

// A widget whose key opens a loop of its own (as a modal dialog does) until
// the host piece arrives or two seconds pass.
class KeyOpensLoop : public QWidget
{
public:
    KeyOpensLoop(QStringList& journal, QEventLoop& loop) : m_journal(journal), m_loop(loop) {}

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        m_journal << "key opens loop";
        // Ends the loop if the host piece never comes, so a failure shows as a wrong journal and
        // not as a test that hangs.
        QTimer::singleShot(2000, &m_loop, &QEventLoop::quit);
        m_loop.exec();
        m_journal << "loop ended";
    }

private:
    QStringList& m_journal;
    QEventLoop& m_loop;
};

TEST_F(KeyboardFirstFilterTest, LoopStartedByAKeyInTheKeyboardPassStillReceivesHostData)
{
    // The typist's key is posted just before the other timer is delivered;
    // that timer's keyboard pass delivers the key, which opens the loop; the
    // host piece, due meanwhile, must still reach that loop.
    QStringList journal;
    QEventLoop dialogLoop;
    KeyOpensLoop view(journal, dialogLoop);
    QTimer typist;
    typist.setSingleShot(true);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                         QStringLiteral("a")));
    });
    QTimer other;
    other.setSingleShot(true);
    QObject::connect(&other, &QTimer::timeout, [&] { journal << "other timer"; });
    // Quitting from the piece ends the inner loop as soon as the data gets through, well before
    // its two-second limit.
    HostDataTimer piece([&] {
        journal << "host piece";
        dialogLoop.quit();
    });
    // The order of these starts builds the case: the typist posts the key, the other timer's
    // keyboard pass delivers it, and the piece falls due while the key's own loop is running.
    typist.start(0);
    other.start(0);
    piece.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal.size() >= 4; }, 5000));
    // "other timer" comes last because its delivery is held up by the keyboard pass, which cannot
    // return until the key's loop has ended.
    EXPECT_EQ(journal, QStringList({"key opens loop", "host piece", "loop ended", "other timer"}));
}

TEST_F(KeyboardFirstFilterTest, UserInputRestartsTheTimersMouseMovesDoNot)
{
    QWidget widget;
    QTest::keyClick(&widget, Qt::Key_B);
    // A click sends a press and a release, and either may be counted. The count is therefore
    // remembered and compared, not checked against a fixed number.
    const int afterKey = inputs;
    EXPECT_GT(afterKey, 0);
    QTest::mouseMove(&widget, QPoint(3, 3));
    EXPECT_EQ(inputs, afterKey);
    QTest::mouseClick(&widget, Qt::LeftButton);
    EXPECT_GT(inputs, afterKey);
}

TEST_F(KeyboardFirstFilterTest, EscapeGoesToAShownMapInsteadOfTheView)
{
    QStringList journal;
    KeyJournal view(journal);
    // Without a map the callback gives null and the view gets Escape like any other key; this is
    // the counterpart to the second click below.
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(journal.size(), 1);
    RecordingMap shown;
    map = &shown;
    journal.clear();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(shown.events, QByteArrayList({"escape"}));
}

} // namespace
