#pragma once

#include <QtGlobal>

#include <memory>

// The top-level windows of other programs on the desktop: which window a
// started program shows, bringing it to the front and asking it to close.
// On X11 a program's windows are the window manager's managed windows whose
// _NET_WM_PID is the program's; without an X display no window is found.
class ProgramWindows
{
public:
    virtual ~ProgramWindows() = default;

    // The first top-level window of the process; 0 when it shows none.
    virtual quint32 FindTopLevelWindow(qint64 pid) const = 0;
    // Restores the window when minimised and activates it.
    virtual bool BringToFront(quint32 window) = 0;
    // Asks the window to close (as its close box does).
    virtual bool Close(quint32 window) = 0;
};

// A new connection to the desktop's window list (the X display of
// DISPLAY; without one nothing is found).
std::unique_ptr<ProgramWindows> CreateDesktopProgramWindows();

// The desktop's windows (X11 when a display is set). setProgramWindows
// replaces it (tests); the object given stays the caller's.
ProgramWindows& theProgramWindows();
void setProgramWindows(ProgramWindows* windows);
