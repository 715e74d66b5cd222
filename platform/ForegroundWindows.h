#pragma once

#include <QString>
#include <QtGlobal>

// The window in front on the desktop, whichever program shows it. On X11
// it is the window manager's _NET_ACTIVE_WINDOW; without an X display no
// window is known.
class ForegroundWindows
{
public:
    struct Window
    {
        quint32 id = 0; // 0: none known
        QString title;
        bool desktop = false; // the desktop itself
    };

    virtual ~ForegroundWindows() = default;

    virtual Window Active() const = 0;
    // Restores the window when minimised and activates it.
    virtual bool BringToFront(quint32 window) = 0;
};

// The desktop's (X11 when a display is set). setForegroundWindows replaces
// it (tests); the object given stays the caller's.
ForegroundWindows& theForegroundWindows();
void setForegroundWindows(ForegroundWindows* windows);
