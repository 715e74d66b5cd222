#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

class CHalvaneDoc;

// What the session-window host commands ask of the application's window
// table. A window's key is the host's number plus the owner key of the
// session that asked, so two sessions may use the same numbers. The
// application implements it; tests record the calls.
class HostSessionWindows
{
public:
    virtual ~HostSessionWindows() = default;

    struct OpenRequest
    {
        qintptr key = 0;
        int rows = 0;
        int cols = 0;
        QByteArray title;
        // 0: a window of no owner (it gets no connection).
        qintptr ownerKey = 0;
        // 2: a map view of mapName, 0: the terminal screen.
        int viewType = 0;
        QByteArray mapName;
        bool borderless = false;
        bool mapViaHost = false;
        bool transferPending = false;
        bool child = false;
    };

    // The owner key of the document's window; 0 when it has none.
    virtual qintptr OwnerKeyOf(const CHalvaneDoc& doc) = 0;
    // The key of the document's own window; 0 when it has none.
    virtual qintptr WindowKeyOf(const CHalvaneDoc& doc) = 0;
    // False when refused (the user was told why).
    virtual bool OpenSecondaryWindow(const OpenRequest& request) = 0;
    // The entry index, or -1 for an unknown key.
    virtual int ActivateSessionWindow(qintptr key) = 0;
    // 1 when closed; the primary window and unknown keys are refused (0).
    virtual int CloseSessionWindow(qintptr key) = 0;
    // Activates the first window of the document's owner and closes the
    // windows after it; true when the document's own window was closed.
    virtual bool ActivateWindowsOf(CHalvaneDoc& doc) = 0;
    // The window connects plainly to that host and port on a connection of
    // its own, which becomes its key and owner key; the window is then
    // activated.
    virtual void ReconnectWindow(qintptr key, const QByteArray& address, int port) = 0;
    // The primary window's document, its shown map's held events, and its
    // frame moved so that its top left corner is at (x, y) with the mouse
    // pointer put at (px, py).
    virtual const CHalvaneDoc* PrimaryDocument() const = 0;
    virtual QByteArrayList PrimaryHeldEvents() const = 0;
    virtual void MovePrimaryFrame(int x, int y, int px, int py) = 0;
};
