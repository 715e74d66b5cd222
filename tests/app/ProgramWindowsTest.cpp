/*
 * Runs the program-window functions against a private X server in which the test plays the window
 * manager. VirtualDesktop starts the server, publishes windows with their process ids on the root
 * window, and collects the requests that other clients send. The object under test picks its
 * display from the DISPLAY variable, so the tests change that variable around its creation and
 * restore it afterwards.
 */
#include <ProgramWindows.h>

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// A virtual X display, with this test as its window manager: it keeps the
// client list on the root window and receives what clients ask of it.
class VirtualDesktop
{
public:
    // Leaves early at the first step that fails, without reporting it. Callers must check ready()
    // before they use any other method.
    VirtualDesktop()
    {
        // With -displayfd the server picks a free display number itself and writes it to the given
        // descriptor, here its standard output. Test runs side by side therefore do not collide.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000))
            return;
        QByteArray number;
        (void)QTest::qWaitFor(
            [&] {
                // The number may arrive in pieces, so the output is gathered until the line end.
                // The wait also ends when the server has stopped, instead of using up the ten
                // seconds.
                number += m_server.readAllStandardOutput();
                return number.contains('\n') || m_server.state() == QProcess::NotRunning;
            },
            10000);
        number = number.trimmed();
        if (number.isEmpty())
            return;
        display = ":" + number;
        m_connection = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // Selecting the redirect on the root window makes this client the window manager. Map
        // requests of other clients then arrive here as events and are not carried out, which is
        // what lets Requests() see them.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~VirtualDesktop()
    {
        // xcb_connect returns an object even when connecting fails, and that one has to be
        // released too, so the error state is not asked for.
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
        }
    }
    bool ready() const { return m_connection && !xcb_connection_has_error(m_connection) && m_root; }

    xcb_atom_t Atom(const char* name)
    {
        // The reply is allocated by xcb and belongs to the caller. It is null on failure, which
        // free accepts.
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return atom;
    }

    // A managed top-level window of the process.
    xcb_window_t ManagedWindow(uint32_t pid)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        // The process id on the window is what connects a window to a program. The format 32
        // matches the uint32_t that is passed.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                            1, &pid);
        m_clients.push_back(window);
        // Replaces the whole list on each call, so the root window names all windows made so far,
        // in the order of their creation.
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW,
                            32, uint32_t(m_clients.size()), m_clients.data());
        xcb_flush(m_connection);
        return window;
    }

    // What clients asked of the window manager since the last call: "map W"
    // and the names of the client messages with their window.
    QStringList Requests()
    {
        // The condition never becomes true, so this takes the full 500 ms each time. That leaves
        // late requests time to arrive, and also shows that no further ones follow.
        QStringList seen;
        (void)QTest::qWaitFor(
            [&] {
                while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                    // The top bit marks events sent by another client with a send request, as
                    // client messages are. Without the mask they would not match their type.
                    const int type = event->response_type & 0x7f;
                    if (type == XCB_MAP_REQUEST) {
                        seen.append(QStringLiteral("map %1").arg(reinterpret_cast<xcb_map_request_event_t*>(event)->window));
                    } else if (type == XCB_CLIENT_MESSAGE) {
                        auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                        seen.append(AtomName(message->type) + QStringLiteral(" %1").arg(message->window));
                    }
                    // Each polled event is allocated by xcb and has to be freed here, also the
                    // types that are skipped.
                    std::free(event);
                }
                return false;
            },
            500);
        return seen;
    }

    QByteArray display;

private:
    QString AtomName(xcb_atom_t atom)
    {
        xcb_get_atom_name_reply_t* reply =
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr);
        QString name;
        if (reply)
            name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
        return name;
    }

    QProcess m_server;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::vector<xcb_window_t> m_clients;
};

TEST(ProgramWindows, TheDesktopsWindowOfAProgramIsFoundRaisedAndClosed)
{
    VirtualDesktop desktop;
    ASSERT_TRUE(desktop.ready());
    // A second process with a window listed earlier, so a search that simply took the first entry
    // would be noticed.
    const xcb_window_t other = desktop.ManagedWindow(4000);
    const xcb_window_t window = desktop.ManagedWindow(4242);
    const QByteArray saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", desktop.display);
    const std::unique_ptr<ProgramWindows> windows = CreateDesktopProgramWindows();
    // Restored right after creation. The calls below still have to reach the virtual display, so
    // the object must keep the one it was created with.
    qputenv("DISPLAY", saved);

    EXPECT_EQ(windows->FindTopLevelWindow(4242), window);
    EXPECT_EQ(windows->FindTopLevelWindow(4000), other);
    EXPECT_EQ(windows->FindTopLevelWindow(4343), 0u);
    EXPECT_TRUE(windows->BringToFront(window));
    // The order matters: the window is asked to be mapped first and activated second.
    EXPECT_EQ(desktop.Requests(), QStringList({QStringLiteral("map %1").arg(window),
                                               QStringLiteral("_NET_ACTIVE_WINDOW %1").arg(window)}));
    EXPECT_TRUE(windows->Close(window));
    // Requests() empties the queue, so this holds what came after the previous check and nothing
    // of the raising.
    EXPECT_EQ(desktop.Requests(), QStringList({QStringLiteral("_NET_CLOSE_WINDOW %1").arg(window)}));
}

TEST(ProgramWindows, WithoutDisplayNoWindowIsFound)
{
    const QByteArray saved = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    const std::unique_ptr<ProgramWindows> windows = CreateDesktopProgramWindows();
    // When the variable was not set before, it stays unset rather than becoming an empty value.
    if (!saved.isEmpty())
        qputenv("DISPLAY", saved);
    // Creation has to return a usable object without a display as well; its calls then report that
    // nothing was found or done.
    EXPECT_EQ(windows->FindTopLevelWindow(1), 0u);
    EXPECT_FALSE(windows->BringToFront(1));
    EXPECT_FALSE(windows->Close(1));
}

} // namespace
