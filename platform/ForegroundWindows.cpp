/*
 * Reports the active window of an X11 desktop from the window manager's properties and passes
 * requests to raise a window on to ProgramWindows. Callers go through theForegroundWindows(),
 * which returns a replacement while one is set and otherwise builds the X11 object on first use.
 */
#include "ForegroundWindows.h"

#include "ProgramWindows.h"
#include "XcbDisplay.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <memory>

namespace {

// Not owned; null selects the X11 object.
ForegroundWindows* chosenForeground = nullptr;

// EWMH through a connection of our own to the X display; bringing a window
// to the front is the desktop program windows' job.
class X11ForegroundWindows : public ForegroundWindows
{
public:
    X11ForegroundWindows()
        : m_programs(CreateDesktopProgramWindows()), m_active(m_display.Atom("_NET_ACTIVE_WINDOW")),
          m_name(m_display.Atom("_NET_WM_NAME")), m_utf8(m_display.Atom("UTF8_STRING")),
          m_type(m_display.Atom("_NET_WM_WINDOW_TYPE")), m_typeDesktop(m_display.Atom("_NET_WM_WINDOW_TYPE_DESKTOP"))
    {
    }

    Window Active() const override
    {
        Window window;
        const QList<quint32> active = m_display.Values(m_display.root(), m_active, XCB_ATOM_WINDOW);
        // An absent property and a zero id both mean no active window, and the id returned stays
        // 0.
        if (active.isEmpty() || active[0] == 0)
            return window;
        window.id = active[0];
        // The UTF-8 title is preferred; WM_NAME is tried when that is missing or empty.
        QByteArray title = m_display.Property(window.id, m_name, m_utf8).value_or(QByteArray());
        if (title.isEmpty())
            title = m_display.Property(window.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING).value_or(QByteArray());
        window.title = QString::fromUtf8(title);
        // A window may list several types, so one match is enough.
        for (quint32 type : m_display.Values(window.id, m_type, XCB_ATOM_ATOM))
            window.desktop |= type == m_typeDesktop;
        window.desktop |= window.id == m_display.root();
        return window;
    }

    bool BringToFront(quint32 window) override { return m_programs->BringToFront(window); }

private:
    // Must stay above the atoms: members initialise in declaration order, and the atoms are looked
    // up through it.
    XcbDisplay m_display;
    std::unique_ptr<ProgramWindows> m_programs;
    const quint32 m_active;
    const quint32 m_name;
    const quint32 m_utf8;
    const quint32 m_type;
    const quint32 m_typeDesktop;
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
