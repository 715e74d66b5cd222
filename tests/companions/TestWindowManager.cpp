#include "TestWindowManager.h"

#include <QMutexLocker>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t intern(xcb_connection_t* connection, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

} // namespace

TestWindowManager::TestWindowManager(const QByteArray& display)
{
    m_connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(m_connection))
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    m_wmState = intern(m_connection, "WM_STATE");
    m_changeState = intern(m_connection, "WM_CHANGE_STATE");
    m_clientList = intern(m_connection, "_NET_CLIENT_LIST");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    Reply<xcb_generic_error_t> error(
        xcb_request_check(m_connection,
                          xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask)),
        &std::free);
    m_running = !error;
    if (m_running)
        m_thread = std::thread([this] { Run(); });
}

TestWindowManager::~TestWindowManager()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_connection)
        xcb_disconnect(m_connection);
}

QList<TestWindowManager::Iconified> TestWindowManager::iconified() const
{
    QMutexLocker lock(&m_mutex);
    return m_iconified;
}

void TestWindowManager::SetState(quint32 window, quint32 state)
{
    const quint32 value[] = {state, XCB_WINDOW_NONE};
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_wmState, m_wmState, 32, 2, value);
}

void TestWindowManager::PublishClients()
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, m_clientList, XCB_ATOM_WINDOW, 32,
                        uint32_t(m_clients.size()), m_clients.constData());
}

void TestWindowManager::Manage(quint32 window)
{
    xcb_map_window(m_connection, window);
    SetState(window, 1);
    if (!m_clients.contains(window)) {
        m_clients.append(window);
        PublishClients();
    }
}

void TestWindowManager::Run()
{
    while (!m_stop && !xcb_connection_has_error(m_connection)) {
        Reply<xcb_generic_event_t> event(xcb_poll_for_event(m_connection), &std::free);
        if (!event) {
            QThread::msleep(5);
            continue;
        }
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            Manage(reinterpret_cast<xcb_map_request_event_t*>(event.get())->window);
            break;
        case XCB_CONFIGURE_REQUEST: {
            const auto* request = reinterpret_cast<xcb_configure_request_event_t*>(event.get());
            const uint32_t values[] = {uint32_t(request->x), uint32_t(request->y), request->width, request->height};
            xcb_configure_window(m_connection, request->window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                     | XCB_CONFIG_WINDOW_HEIGHT,
                                 values);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (m_clients.removeAll(reinterpret_cast<xcb_destroy_notify_event_t*>(event.get())->window) > 0)
                PublishClients();
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event.get());
            if (message->type != m_changeState || message->data.data32[0] != 3 || !m_clients.contains(message->window))
                break;
            Reply<xcb_get_property_reply_t> name(
                xcb_get_property_reply(m_connection,
                                       xcb_get_property(m_connection, 0, message->window, XCB_ATOM_WM_NAME,
                                                        XCB_ATOM_ANY, 0, 1024),
                                       nullptr),
                &std::free);
            xcb_unmap_window(m_connection, message->window);
            SetState(message->window, 3);
            QMutexLocker lock(&m_mutex);
            m_iconified.append({message->window,
                                name ? QByteArray(static_cast<const char*>(xcb_get_property_value(name.get())),
                                                  xcb_get_property_value_length(name.get()))
                                     : QByteArray()});
            break;
        }
        default:
            break;
        }
        xcb_flush(m_connection);
    }
}

int TestWindowManager::WindowState(const QByteArray& display, quint32 window)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    int state = 0;
    if (!xcb_connection_has_error(connection)) {
        const xcb_atom_t wmState = intern(connection, "WM_STATE");
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 2),
                                   nullptr),
            &std::free);
        if (reply && xcb_get_property_value_length(reply.get()) >= 4)
            state = int(*static_cast<const quint32*>(xcb_get_property_value(reply.get())));
    }
    xcb_disconnect(connection);
    return state;
}
