#pragma once

#include <QByteArray>

// What the map and session-window host commands ask of the session window
// that shows maps in place of its terminal screen. The application
// implements it over the map runtime.
class HostMapDisplay
{
public:
    virtual ~HostMapDisplay() = default;
    // View types: 1 the local screen editor, 2 a map in a new view, 3 a
    // map reusing the shown one, 7 a browser page.
    virtual void SwitchView(int type, const QByteArray& name, bool viaHost, bool pending) = 0;
    virtual void CloseTemporaryView() = 0;
    // A map document is shown.
    virtual bool HasMap() const = 0;
    // A browser page (view type 7) can take the frame now: no other
    // temporary view that must stay (a shown map gives way).
    virtual bool CanShowBrowserPage() const = 0;
    // Hands the host's text to the shown browser page's script function;
    // false when no browser page is shown.
    virtual bool SendToPage(const QByteArray& text) = 0;
    virtual void ExecuteObjectCommand(const QByteArray& text) = 0;
    virtual void ExecuteMapCommand(const QByteArray& text) = 0;
    // Appends a text to the shown map's held-event queue.
    virtual void QueueHeldEvent(const QByteArray& text) = 0;
    // The cached version of an item; 0 when it is not cached.
    virtual int ReadCachedVersion(const QByteArray& name, int kind) = 0;
    virtual void SetMapServerHost(const QByteArray& name) = 0;
    virtual void SetMapServerPort(int port) = 0;
    // Moves the primary window to the screen origin, keeping its size.
    virtual void MoveFrameToOrigin() = 0;
};
