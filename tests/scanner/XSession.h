#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

// What a user sees of an X display and does on it, for tests and
// benchmarks that run a program on a private X server: its shown top-level
// windows, their titles, the whole screen's pixels, and key presses sent
// to a window as the keyboard would.
class XSession
{
public:
    struct Window
    {
        xcb_window_t id = 0;
        QString title;
        QRect geometry;   // on the screen
        bool popup = false; // override-redirect: a menu or tooltip
    };

    explicit XSession(const QByteArray& display)
    {
        m_connection = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    }
    ~XSession() { xcb_disconnect(m_connection); }
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool connected() const { return m_screen != nullptr; }

    // The shown children of the root window, bottom to top.
    QList<Window> ShownWindows() const
    {
        QList<Window> windows;
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_screen->root), nullptr),
                                           &std::free);
        if (!tree)
            return windows;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            Reply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr),
                &std::free);
            Reply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, children[i]), nullptr), &std::free);
            if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            Reply<xcb_get_property_reply_t> name(
                xcb_get_property_reply(m_connection,
                                       xcb_get_property(m_connection, 0, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 1024),
                                       nullptr),
                &std::free);
            QString title;
            if (name)
                title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                          xcb_get_property_value_length(name.get()));
            windows.append({children[i], title, QRect(geometry->x, geometry->y, geometry->width, geometry->height),
                            attributes->override_redirect != 0});
        }
        return windows;
    }

    // The first shown window whose title holds the text.
    std::optional<Window> WindowTitled(const QString& text) const
    {
        for (const Window& window : ShownWindows())
            if (window.title.contains(text))
                return window;
        return std::nullopt;
    }

    // The topmost shown menu (an override-redirect window of some size).
    std::optional<Window> ShownPopup() const
    {
        std::optional<Window> popup;
        for (const Window& window : ShownWindows())
            if (window.popup && window.geometry.width() > 10 && window.geometry.height() > 10)
                popup = window;
        return popup;
    }

    // The whole screen as the X server holds it.
    QImage Screenshot() const
    {
        const int width = m_screen->width_in_pixels;
        const int height = m_screen->height_in_pixels;
        Reply<xcb_get_image_reply_t> reply(
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root, 0, 0,
                                              uint16_t(width), uint16_t(height), ~0u),
                                nullptr),
            &std::free);
        if (!reply || xcb_get_image_data_length(reply.get()) < width * height * 4)
            return {};
        QImage image(width, height, QImage::Format_RGB32);
        std::memcpy(image.bits(), xcb_get_image_data(reply.get()), size_t(width) * height * 4);
        return image;
    }

    // A key pressed and released on a window, with modifiers held
    // (XCB_MOD_MASK_CONTROL, XCB_MOD_MASK_1 for Alt). keysym: X's symbol
    // (0xff56 Page Down, 0xff1b Escape, or a lower-case letter).
    bool PressKey(xcb_window_t window, quint32 keysym, quint16 modifiers = 0)
    {
        const std::optional<xcb_keycode_t> code = KeycodeOf(keysym);
        if (!code)
            return false;
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_key_press_event_t event{};
        event.detail = *code;
        event.root = m_screen->root;
        event.event = window;
        event.same_screen = 1;
        event.state = modifiers;
        event.response_type = XCB_KEY_PRESS;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_KEY_PRESS, reinterpret_cast<const char*>(&event));
        event.response_type = XCB_KEY_RELEASE;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_KEY_RELEASE, reinterpret_cast<const char*>(&event));
        return xcb_flush(m_connection) > 0;
    }

    // The share of a screen area's pixels in a light grey (a dialog's or a
    // menu's background), from 0 to 1: 0 for an area left black or showing
    // what lay below.
    static double LightShare(const QImage& screen, const QRect& area)
    {
        const QRect clipped = area & screen.rect();
        if (clipped.isEmpty())
            return 0;
        qsizetype light = 0;
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x) {
                const QColor c = screen.pixelColor(x, y);
                if (c.red() >= 200 && c.red() == c.green() && c.green() == c.blue())
                    ++light;
            }
        return double(light) / (qsizetype(clipped.width()) * clipped.height());
    }

private:
    template <typename T>
    using Reply = std::unique_ptr<T, decltype(&std::free)>;

    std::optional<xcb_keycode_t> KeycodeOf(quint32 keysym) const
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Reply<xcb_get_keyboard_mapping_reply_t> mapping(
            xcb_get_keyboard_mapping_reply(m_connection,
                                           xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)),
                                           nullptr),
            &std::free);
        if (!mapping)
            return std::nullopt;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int perCode = mapping->keysyms_per_keycode;
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < perCode; ++j)
                if (syms[i * perCode + j] == keysym)
                    return xcb_keycode_t(setup->min_keycode + i);
        return std::nullopt;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
};
