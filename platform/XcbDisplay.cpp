/*
 * Wraps an xcb connection and turns its request and reply pairs into blocking calls that return
 * plain values. The constructor sets m_root only once a screen is found, and connected() tests
 * just that, so the request methods check it first and return an empty result without a
 * connection. Values() builds on Property() and splits its bytes.
 */
#include "XcbDisplay.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb replies and errors are allocated with malloc and belong to the caller, so free() releases
// them.
template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

XcbDisplay::XcbDisplay(const QByteArray& display)
{
    if (display.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    int screenNumber = 0;
    m_connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    // xcb_connect never returns null: a failed connection is an object too, which the destructor
    // must still release.
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Steps to the screen named in the display string: one step for ":0.1". With too few screens
    // m_root stays 0.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (it.rem)
        m_root = it.data->root;
}

XcbDisplay::~XcbDisplay()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

quint32 XcbDisplay::Atom(const char* name) const
{
    if (!connected())
        return XCB_ATOM_NONE;
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name);
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

std::optional<QByteArray> XcbDisplay::Property(quint32 window, quint32 property, quint32 type) const
{
    if (!connected() || property == XCB_ATOM_NONE)
        return std::nullopt;
    // The length asked for is in 32-bit units: long properties are read whole.
    const xcb_get_property_cookie_t cookie = xcb_get_property(m_connection, 0, window, property, type, 0, 1u << 24);
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
    // A missing property is answered with type none rather than an error; a window that is gone
    // gives no reply.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QList<quint32> XcbDisplay::Values(quint32 window, quint32 property, quint32 type) const
{
    QList<quint32> values;
    const std::optional<QByteArray> bytes = Property(window, property, type);
    if (!bytes)
        return values;
    // Trailing bytes that do not fill a value are dropped: 10 bytes give two values.
    for (qsizetype at = 0; at + qsizetype(sizeof(quint32)) <= bytes->size(); at += sizeof(quint32)) {
        quint32 value = 0;
        std::memcpy(&value, bytes->constData() + at, sizeof value);
        values.append(value);
    }
    return values;
}

bool XcbDisplay::SendRootMessage(quint32 window, quint32 type, std::initializer_list<quint32> data) const
{
    if (!connected() || type == XCB_ATOM_NONE)
        return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    int i = 0;
    // The event has room for five values: further ones are ignored, missing ones stay 0.
    for (quint32 value : data)
        if (i < 5)
            event.data.data32[i++] = value;
    const xcb_void_cookie_t sent = xcb_send_event_checked(
        m_connection, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    // Waits until the server has taken the message: a program that ends
    // right after it (cobblecue) would otherwise lose it now and then.
    XcbReply<xcb_generic_error_t> error(xcb_request_check(m_connection, sent), &std::free);
    // A lost connection also yields no error object, hence the second test.
    return !error && !xcb_connection_has_error(m_connection);
}
