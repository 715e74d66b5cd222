#include "ProgramWindows.h"

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

ProgramWindows* chosenWindows = nullptr;

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// EWMH through a connection of our own to the X display.
class X11ProgramWindows : public ProgramWindows
{
public:
    X11ProgramWindows()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return;
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            m_root = it.data->root;
        m_clientList = Atom("_NET_CLIENT_LIST");
        m_pid = Atom("_NET_WM_PID");
        m_activeWindow = Atom("_NET_ACTIVE_WINDOW");
        m_closeWindow = Atom("_NET_CLOSE_WINDOW");
    }
    ~X11ProgramWindows() override
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    quint32 FindTopLevelWindow(qint64 pid) const override
    {
        if (!m_connection || !m_root || pid <= 0)
            return 0;
        for (xcb_window_t window : Windows(m_root, m_clientList))
            if (const QList<quint32> pids = Cardinals(window, m_pid); !pids.isEmpty() && pids[0] == pid)
                return window;
        return 0;
    }

    bool BringToFront(quint32 window) override
    {
        if (!m_connection || !window)
            return false;
        xcb_map_window(m_connection, window); // restores a minimised window
        // Source 2: a pager or taskbar asks, so the window manager obeys.
        return SendRootMessage(window, m_activeWindow, {2, XCB_CURRENT_TIME, 0});
    }

    bool Close(quint32 window) override
    {
        if (!m_connection || !window)
            return false;
        return SendRootMessage(window, m_closeWindow, {XCB_CURRENT_TIME, 2, 0});
    }

private:
    xcb_atom_t Atom(const char* name) const
    {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name);
        XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : XCB_ATOM_NONE;
    }

    QList<quint32> Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
    {
        QList<quint32> values;
        if (property == XCB_ATOM_NONE)
            return values;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, window, property, type, 0, 4096);
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr),
                                                 &std::free);
        if (!reply || reply->format != 32)
            return values;
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        for (int i = 0; i < count; ++i)
            values.append(data[i]);
        return values;
    }
    QList<quint32> Windows(xcb_window_t window, xcb_atom_t property) const
    {
        return Property(window, property, XCB_ATOM_WINDOW);
    }
    QList<quint32> Cardinals(xcb_window_t window, xcb_atom_t property) const
    {
        return Property(window, property, XCB_ATOM_CARDINAL);
    }

    bool SendRootMessage(xcb_window_t window, xcb_atom_t type, std::initializer_list<quint32> data)
    {
        if (type == XCB_ATOM_NONE)
            return false;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = type;
        int i = 0;
        for (quint32 value : data)
            event.data.data32[i++] = value;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        return xcb_flush(m_connection) > 0;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_clientList = XCB_ATOM_NONE;
    xcb_atom_t m_pid = XCB_ATOM_NONE;
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
    xcb_atom_t m_closeWindow = XCB_ATOM_NONE;
};

} // namespace

std::unique_ptr<ProgramWindows> CreateDesktopProgramWindows()
{
    return std::make_unique<X11ProgramWindows>();
}

ProgramWindows& theProgramWindows()
{
    if (chosenWindows)
        return *chosenWindows;
    static const std::unique_ptr<ProgramWindows> desktop = CreateDesktopProgramWindows();
    return *desktop;
}

void setProgramWindows(ProgramWindows* windows)
{
    chosenWindows = windows;
}
