/*
 * Lists, titles and minimises windows over one X connection, whose atoms are looked up once in the
 * constructor. TopLevelWindows() takes the ids from ClientIds() and asks Title() for each, so a
 * window that vanishes before its title is read is left out. OpenDesktop() hands out an object
 * only after its connection has been made.
 */
#include "X11WindowList.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// m_display is declared before the atoms and so is set up when they are looked up; without a
// connection they are all 0.
X11WindowList::X11WindowList(const QByteArray& display)
    : m_display(display),
      m_clientList(m_display.Atom("_NET_CLIENT_LIST")), m_wmName(m_display.Atom("_NET_WM_NAME")),
      m_utf8String(m_display.Atom("UTF8_STRING")), m_changeState(m_display.Atom("WM_CHANGE_STATE"))
{
}

X11WindowList::~X11WindowList() = default;

QList<WindowList::WindowId> X11WindowList::ClientIds()
{
    QList<WindowId> ids;
    // Asked first because Values() gives an empty list both for a missing property and for an
    // empty one: an empty client list is a valid answer and must not lead to the tree query.
    if (m_display.Property(m_display.root(), m_clientList, XCB_ATOM_WINDOW)) {
        for (quint32 id : m_display.Values(m_display.root(), m_clientList, XCB_ATOM_WINDOW))
            ids.append(id);
        return ids;
    }
    xcb_connection_t* connection = m_display.connection();
    const xcb_query_tree_cookie_t cookie = xcb_query_tree(connection, m_display.root());
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, cookie, nullptr), &std::free);
    if (!tree)
        return ids;
    // Without a window manager every program's hidden helper windows are
    // children of the root too: only the shown ones count.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // All requests go out before the first reply is read, so many windows cost about one round
    // trip instead of one each.
    QList<xcb_get_window_attributes_cookie_t> cookies;
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        cookies.append(xcb_get_window_attributes(connection, children[i]));
    for (int i = 0; i < cookies.size(); ++i) {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, cookies[i], nullptr), &std::free);
        // A window destroyed since the tree was read gives no reply and is skipped.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            ids.append(children[i]);
    }
    return ids;
}

QList<WindowList::Window> X11WindowList::TopLevelWindows()
{
    QList<Window> windows;
    if (!connected())
        return windows;
    for (WindowId id : ClientIds()) {
        if (const std::optional<QString> title = Title(id))
            windows.append({id, *title});
    }
    return windows;
}

std::optional<QString> X11WindowList::Title(WindowId id)
{
    if (!connected())
        return std::nullopt;
    if (const std::optional<QByteArray> name = m_display.Property(id, m_wmName, m_utf8String))
        return QString::fromUtf8(*name);
    if (const std::optional<QByteArray> name = m_display.Property(id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
        return QString::fromLatin1(*name);
    return std::nullopt;
}

void X11WindowList::Minimize(WindowId id)
{
    if (!connected())
        return;
    constexpr quint32 kIconicState = 3;
    m_display.SendRootMessage(id, m_changeState, {kIconicState});
}

std::unique_ptr<WindowList> WindowList::OpenDesktop(QString& whyNot)
{
    // The session type decides even when DISPLAY is set, since an X server run under Wayland knows
    // only its own clients.
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("DISPLAY"))) {
        whyNot = QStringLiteral("a Wayland desktop does not show other programs' windows");
        return nullptr;
    }
    auto x11 = std::make_unique<X11WindowList>();
    if (!x11->connected()) {
        whyNot = QStringLiteral("no X display can be reached");
        return nullptr;
    }
    return x11;
}
