#pragma once

#include "WindowList.h"

#include "XcbDisplay.h"

#include <QByteArray>

// The window list of an X11 desktop: the window manager's _NET_CLIENT_LIST
// (the root window's shown children when no manager keeps one), titles from
// _NET_WM_NAME (else WM_NAME), and minimising by the ICCCM WM_CHANGE_STATE
// request.
class X11WindowList : public WindowList
{
public:
    // Connects to the display (empty: $DISPLAY); check connected().
    explicit X11WindowList(const QByteArray& display = {});
    ~X11WindowList() override;

    bool connected() const { return m_display.connected(); }

    QList<Window> TopLevelWindows() override;
    std::optional<QString> Title(WindowId id) override;
    void Minimize(WindowId id) override;

private:
    QList<WindowId> ClientIds();

    XcbDisplay m_display;
    const quint32 m_clientList;
    const quint32 m_wmName;
    const quint32 m_utf8String;
    const quint32 m_changeState;
};
