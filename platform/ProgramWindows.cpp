/*
 * Finds another program's top-level window by its process id and asks the window manager to raise
 * or close it, all over one X connection. A caller takes the window id from FindTopLevelWindow and
 * hands it to BringToFront or Close; a zero id or a missing display makes these give up before
 * sending anything. theProgramWindows hands out one shared desktop object unless setProgramWindows
 * has put another in its place.
 */
#include "ProgramWindows.h"

#include <QByteArray>
#include <QList>

#include "XcbDisplay.h"

#include <xcb/xcb.h>

#include <memory>

namespace {

ProgramWindows* chosenWindows = nullptr;

// EWMH through a connection of our own to the X display.
class X11ProgramWindows : public ProgramWindows
{
public:
    X11ProgramWindows()
        : m_clientList(m_display.Atom("_NET_CLIENT_LIST")), m_pid(m_display.Atom("_NET_WM_PID")),
          m_activeWindow(m_display.Atom("_NET_ACTIVE_WINDOW")), m_closeWindow(m_display.Atom("_NET_CLOSE_WINDOW"))
    {
    }

    quint32 FindTopLevelWindow(qint64 pid) const override
    {
        if (!m_display.connected() || pid <= 0)
            return 0;
        for (quint32 window : m_display.Values(m_display.root(), m_clientList, XCB_ATOM_WINDOW))
            if (const QList<quint32> pids = m_display.Values(window, m_pid, XCB_ATOM_CARDINAL);
                !pids.isEmpty() && pids[0] == pid)
                return window;
        return 0;
    }

    bool BringToFront(quint32 window) override
    {
        if (!m_display.connected() || !window)
            return false;
        xcb_map_window(m_display.connection(), window); // restores a minimised window
        // Source 2: a pager or taskbar asks, so the window manager obeys.
        return m_display.SendRootMessage(window, m_activeWindow, {2, XCB_CURRENT_TIME, 0});
    }

    bool Close(quint32 window) override
    {
        if (!m_display.connected() || !window)
            return false;
        // The time comes before the source here, the reverse of the activation message.
        return m_display.SendRootMessage(window, m_closeWindow, {XCB_CURRENT_TIME, 2, 0});
    }

private:
    // Stays first: members are built in declaration order, and the atoms below are asked through
    // it.
    XcbDisplay m_display;
    const quint32 m_clientList;
    const quint32 m_pid;
    const quint32 m_activeWindow;
    const quint32 m_closeWindow;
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
    // Built by the first call that finds no replacement, then kept, so setting null later brings
    // the same object back.
    static const std::unique_ptr<ProgramWindows> desktop = CreateDesktopProgramWindows();
    return *desktop;
}

void setProgramWindows(ProgramWindows* windows)
{
    chosenWindows = windows;
}
