#include "ForegroundWindows.h"

#include "ProgramWindows.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

ForegroundWindows* chosenForeground = nullptr;

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// EWMH through a connection of our own to the X display; bringing a window
// to the front is the desktop program windows' job.
class X11ForegroundWindows : public ForegroundWindows
{
public:
    X11ForegroundWindows() : m_programs(CreateDesktopProgramWindows())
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
        m_root = it.data ? it.data->root : 0;
        m_active = Atom("_NET_ACTIVE_WINDOW");
        m_name = Atom("_NET_WM_NAME");
        m_utf8 = Atom("UTF8_STRING");
        m_type = Atom("_NET_WM_WINDOW_TYPE");
        m_typeDesktop = Atom("_NET_WM_WINDOW_TYPE_DESKTOP");
    }
    ~X11ForegroundWindows() override
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    Window Active() const override
    {
        Window window;
        if (!m_connection)
            return window;
        const QByteArray active = Property(m_root, m_active, XCB_ATOM_WINDOW);
        if (active.size() < 4)
            return window;
        window.id = *reinterpret_cast<const quint32*>(active.constData());
        if (window.id == 0)
            return window;
        QByteArray title = Property(window.id, m_name, m_utf8);
        if (title.isEmpty())
            title = Property(window.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        window.title = QString::fromUtf8(title);
        const QByteArray types = Property(window.id, m_type, XCB_ATOM_ATOM);
        for (qsizetype at = 0; at + 4 <= types.size(); at += 4)
            window.desktop |= *reinterpret_cast<const quint32*>(types.constData() + at) == m_typeDesktop;
        window.desktop |= window.id == m_root;
        return window;
    }

    bool BringToFront(quint32 window) override { return m_programs->BringToFront(window); }

private:
    xcb_atom_t Atom(const char* name) const
    {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(name)), name);
        XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : XCB_ATOM_NONE;
    }

    QByteArray Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
    {
        if (property == XCB_ATOM_NONE)
            return {};
        const xcb_get_property_cookie_t cookie = xcb_get_property(m_connection, 0, window, property, type, 0, 1024);
        XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        if (!reply || reply->type == XCB_ATOM_NONE)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    std::unique_ptr<ProgramWindows> m_programs;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_active = XCB_ATOM_NONE;
    xcb_atom_t m_name = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_type = XCB_ATOM_NONE;
    xcb_atom_t m_typeDesktop = XCB_ATOM_NONE;
};

} // namespace

ForegroundWindows& theForegroundWindows()
{
    if (chosenForeground)
        return *chosenForeground;
    static X11ForegroundWindows desktop;
    return desktop;
}

void setForegroundWindows(ForegroundWindows* windows)
{
    chosenForeground = windows;
}
