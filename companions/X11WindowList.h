#pragma once

#include "WindowList.h"

#include <QByteArray>

struct xcb_connection_t;

// The window list of an X11 desktop: the window manager's _NET_CLIENT_LIST
// (the root window's children when no manager keeps one), titles from
// _NET_WM_NAME (else WM_NAME), and minimising by the ICCCM WM_CHANGE_STATE
// request.
class X11WindowList : public WindowList
{
public:
    // Connects to the display (empty: $DISPLAY); check connected().
    explicit X11WindowList(const QByteArray& display = {});
    ~X11WindowList() override;

    bool connected() const { return m_root != 0; }

    QList<Window> TopLevelWindows() override;
    std::optional<QString> Title(WindowId id) override;
    void Minimize(WindowId id) override;

private:
    quint32 Atom(const char* name) const;
    QList<WindowId> ClientIds();
    std::optional<QByteArray> Property(WindowId id, quint32 property, quint32 type);

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_clientList = 0;
    quint32 m_wmName = 0;
    quint32 m_utf8String = 0;
    quint32 m_changeState = 0;
};
