#pragma once

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <optional>

struct xcb_connection_t;

// A connection of our own to an X display, with the requests that the
// desktop's window lists share: atoms, window properties and the EWMH
// client messages to the root window.
class XcbDisplay
{
public:
    // display: e.g. ":1"; empty for $DISPLAY (no connection without one).
    explicit XcbDisplay(const QByteArray& display = {});
    ~XcbDisplay();
    XcbDisplay(const XcbDisplay&) = delete;
    XcbDisplay& operator=(const XcbDisplay&) = delete;

    bool connected() const { return m_root != 0; }
    xcb_connection_t* connection() const { return m_connection; }
    quint32 root() const { return m_root; }

    // 0 when the name cannot be interned.
    quint32 Atom(const char* name) const;
    // The property's bytes, read whole; none when the window lacks it.
    std::optional<QByteArray> Property(quint32 window, quint32 property, quint32 type) const;
    // A property of 32-bit values (windows, cardinals, atoms).
    QList<quint32> Values(quint32 window, quint32 property, quint32 type) const;
    // A client message about window to the root window; false for an unknown type.
    bool SendRootMessage(quint32 window, quint32 type, std::initializer_list<quint32> data) const;

private:
    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
};
