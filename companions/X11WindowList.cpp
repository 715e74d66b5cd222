#include "X11WindowList.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

template <typename Reply> struct Freed
{
    Reply* reply;
    ~Freed() { std::free(reply); }
};

} // namespace

X11WindowList::X11WindowList(const QByteArray& display)
{
    m_connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    if (!screen)
        return;
    m_clientList = Atom("_NET_CLIENT_LIST");
    m_wmName = Atom("_NET_WM_NAME");
    m_utf8String = Atom("UTF8_STRING");
    m_changeState = Atom("WM_CHANGE_STATE");
    m_root = screen->root;
}

X11WindowList::~X11WindowList()
{
    xcb_disconnect(m_connection);
}

quint32 X11WindowList::Atom(const char* name) const
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name);
    Freed<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(m_connection, cookie, nullptr)};
    return reply.reply ? reply.reply->atom : 0;
}

std::optional<QByteArray> X11WindowList::Property(WindowId id, quint32 property, quint32 type)
{
    // Long properties are read in full: the length asked for is in 32-bit units.
    const xcb_get_property_cookie_t cookie = xcb_get_property(m_connection, 0, id, property, type, 0, 1u << 24);
    Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(m_connection, cookie, nullptr)};
    if (!reply.reply || reply.reply->type == XCB_NONE)
        return std::nullopt;
    const int length = xcb_get_property_value_length(reply.reply);
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.reply)), length);
}

QList<WindowList::WindowId> X11WindowList::ClientIds()
{
    QList<WindowId> ids;
    if (const std::optional<QByteArray> list = Property(m_root, m_clientList, XCB_ATOM_WINDOW)) {
        for (qsizetype at = 0; at + qsizetype(sizeof(quint32)) <= list->size(); at += sizeof(quint32)) {
            quint32 id = 0;
            std::memcpy(&id, list->constData() + at, sizeof id);
            ids.append(id);
        }
        return ids;
    }
    const xcb_query_tree_cookie_t cookie = xcb_query_tree(m_connection, m_root);
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(m_connection, cookie, nullptr)};
    if (!tree.reply)
        return ids;
    const xcb_window_t* children = xcb_query_tree_children(tree.reply);
    for (int i = 0; i < xcb_query_tree_children_length(tree.reply); ++i)
        ids.append(children[i]);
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
    if (const std::optional<QByteArray> name = Property(id, m_wmName, m_utf8String))
        return QString::fromUtf8(*name);
    if (const std::optional<QByteArray> name = Property(id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
        return QString::fromLatin1(*name);
    return std::nullopt;
}

void X11WindowList::Minimize(WindowId id)
{
    if (!connected())
        return;
    constexpr quint32 kIconicState = 3;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = m_changeState;
    event.data.data32[0] = kIconicState;
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(m_connection);
}

std::unique_ptr<WindowList> WindowList::OpenDesktop(QString& whyNot)
{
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
