// The X11 window list on a private Xvfb display, where the test plays the
// window manager: it keeps _NET_CLIENT_LIST and receives the minimise
// request.
#include "CompanionsTestSupport.h"

#include <PrivateXServer.h>
#include <X11WindowList.h>

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Each test gets a server of its own. It is a member, so it is up before SetUp() and goes only
// after TearDown() has closed the connection to it.
class X11WindowListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here still runs TearDown(), with m_manager null; hence the check there.
        if (!m_server.running())
            GTEST_SKIP() << "Xvfb is not installed";
        m_display = m_server.display();
        m_manager = xcb_connect(m_display.constData(), nullptr);
        // xcb_connect() does not return null when it fails, so the error state has to be asked
        // for. The connection object has to be released in either case.
        ASSERT_EQ(xcb_connection_has_error(m_manager), 0);
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_manager)).data->root;
        // Holding this mask on the root window is what makes a client the window manager, and the
        // server grants it to one client at a time. Messages that others send to the root for the
        // window manager then arrive on m_manager.
        const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_change_window_attributes(m_manager, m_root, XCB_CW_EVENT_MASK, &redirect);
        xcb_flush(m_manager);
    }
    void TearDown() override
    {
        if (m_manager)
            xcb_disconnect(m_manager);
    }

    xcb_atom_t atom(const char* name)
    {
        // The 0 asks the server to create the atom if it does not exist yet. The reply belongs to
        // the caller and has to be freed; it is null when the connection has failed.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_manager, xcb_intern_atom(m_manager, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        return result;
    }

    // The window is created but not mapped, and the request may still wait in the buffer. Call
    // sync() before another client is to see it.
    xcb_window_t window()
    {
        const xcb_window_t id = xcb_generate_id(m_manager);
        xcb_create_window(m_manager, XCB_COPY_FROM_PARENT, id, m_root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        return id;
    }

    void setText(xcb_window_t id, xcb_atom_t property, xcb_atom_t type, const QByteArray& text)
    {
        // Format 8 means that the length counts bytes. Nothing is sent out for certain here, so
        // the caller has to sync() afterwards.
        xcb_change_property(m_manager, XCB_PROP_MODE_REPLACE, id, property, type, 8, uint32_t(text.size()),
                            text.constData());
    }

    void setClientList(const QList<xcb_window_t>& ids)
    {
        // With format 32 the length counts window ids, not bytes. The closing sync() also carries
        // out the window and title requests made before this call.
        xcb_change_property(m_manager, XCB_PROP_MODE_REPLACE, m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW,
                            32, uint32_t(ids.size()), ids.constData());
        sync();
    }

    // A round trip: the server has carried out every request sent before,
    // so that another client sees their effect.
    void sync()
    {
        std::free(xcb_get_input_focus_reply(m_manager, xcb_get_input_focus(m_manager), nullptr));
    }

    PrivateXServer m_server{"640x480x24"};
    QByteArray m_display;
    xcb_connection_t* m_manager = nullptr;
    xcb_window_t m_root = 0;
};

TEST_F(X11WindowListTest, ListsTheClientsWithTheirTitlesAndMinimisesByRequest)
{
    const xcb_window_t chart = window();
    const xcb_window_t mail = window();
    // The title has a dash outside Latin-1, so it comes back intact only if _NET_WM_NAME is read
    // as UTF-8. The other window has just the older WM_NAME, which must serve as the fallback.
    setText(chart, atom("_NET_WM_NAME"), atom("UTF8_STRING"), QStringLiteral("Chart 12.pdf \u2013 Viewer").toUtf8());
    setText(mail, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Mail");
    // The order is the reverse of the creation order, so the checks below prove that the result
    // follows the property.
    setClientList({mail, chart});

    X11WindowList list(m_display);
    ASSERT_TRUE(list.connected());
    const QList<WindowList::Window> windows = list.TopLevelWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows.at(0).id, mail);
    EXPECT_EQ(windows.at(0).title, "Mail");
    EXPECT_EQ(windows.at(1).id, chart);
    EXPECT_EQ(windows.at(1).title, QStringLiteral("Chart 12.pdf \u2013 Viewer"));

    xcb_destroy_window(m_manager, mail);
    // Without this round trip the list could still find the window. A window that is gone gives no
    // value at all, which differs from an empty title.
    sync();
    EXPECT_EQ(list.Title(mail), std::nullopt);

    list.Minimize(chart);
    const xcb_atom_t changeState = atom("WM_CHANGE_STATE");
    bool asked = false;
    QDeadlineTimer deadline(10000);
    while (!asked && !deadline.hasExpired()) {
        // The request comes through the server at some later time, so the queue is polled for up
        // to 10 seconds. Events that arrive while atom() waits for its reply stay in the queue and
        // are not lost.
        xcb_generic_event_t* event = xcb_poll_for_event(m_manager);
        if (!event) {
            QThread::msleep(10);
            continue;
        }
        // The server sets the top bit on events that a client has sent. A client message is type
        // 33 and so arrives as 161; 161 & 0x7f gives 33 again. Other events are freed and passed
        // over.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            EXPECT_EQ(message->window, chart);
            EXPECT_EQ(message->type, changeState);
            EXPECT_EQ(message->data.data32[0], 3u); // IconicState
            asked = true;
        }
        std::free(event);
    }
    EXPECT_TRUE(asked);
}

// No _NET_CLIENT_LIST is set, so the list has to be made from the root's children. Of the three
// windows one is both mapped and titled; each of the others lacks one of the two.
TEST_F(X11WindowListTest, WithoutAClientListTheRootsChildrenAreTheWindows)
{
    // The test holds the redirect, so it maps the windows itself.
    const xcb_window_t chart = window();
    setText(chart, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "chart 12.pdf");
    xcb_map_window(m_manager, chart);
    xcb_map_window(m_manager, window()); // untitled: not listed
    const xcb_window_t hidden = window(); // not shown: not listed
    setText(hidden, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Clipboard owner");
    sync();

    X11WindowList list(m_display);
    const QList<WindowList::Window> windows = list.TopLevelWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.first().id, chart);
    EXPECT_EQ(windows.first().title, "chart 12.pdf");
}

// Needs no Xvfb, so it also runs where the tests above are skipped. Without a connection the
// listing has to come back empty.
TEST(X11WindowListWithoutDisplay, IsNotConnected)
{
    X11WindowList list(":999999");
    EXPECT_FALSE(list.connected());
    EXPECT_TRUE(list.TopLevelWindows().isEmpty());
}

} // namespace
