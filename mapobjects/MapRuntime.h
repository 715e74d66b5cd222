#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <optional>

#include "Gdi.h"
#include "MapRect.h"

class CLvObject;
class IBrowserWindow;
class QIODevice;
class QFont;
class QWidget;

// What map objects need of the map runtime. The map document and view
// implement these; tests use fakes.

class IMapDocument
{
public:
    virtual ~IMapDocument() = default;
    // The map's data come through the host session.
    virtual bool IsHostTransfer() const = 0;
    // Fills file with the item of the given type (2 image) and name; option 1
    // looks on the multimedia search path. TRUE when the file was filled.
    virtual bool FetchItem(const QByteArray& name, QIODevice& file, int type, int option) = 0;
    // Repaints the given object in every view.
    virtual void UpdateAllViews(CLvObject* hint) = 0;
    // The map's name as it was requested when the map was opened.
    virtual QByteArray GetPathName() const = 0;
    // Through the host session (viaHost); pending: host commands for objects
    // not loaded yet are kept.
    virtual void SetHostTransfer(bool viaHost, bool pending) = 0;
    // Loads the named map and adds its objects within rect (clashing IDs
    // renumbered); how many objects were added.
    virtual int MergeSubMap(const QByteArray& name, const MapRect& rect) = 0;
    // Forgets the security record of the named map.
    virtual void RemoveMapSecurity(const QByteArray& name) = 0;
    // The nesting busy count.
    virtual void SetBusy(bool on) = 0;
    virtual int GetBusyCount() const = 0;
    // The map's font as designed, and the map font in use (which the
    // edit-field font fit makes smaller).
    virtual LogFont GetDesignMapFont() const = 0;
    virtual LogFont GetMapFontInUse() const = 0;
    virtual void SetMapFontInUse(const LogFont& font) = 0;
};

class IMapView
{
public:
    virtual ~IMapView() = default;
    virtual IMapDocument* GetDocument() = 0;
    virtual QSize GetDisplayResolution() const = 0;
    virtual QSize GetDesignResolution() const = 0;
    // Map (logical) to device coordinates, in place.
    virtual void LogicalToDeviceRect(MapRect& rect) = 0;
    // The object's device rectangle, invalidated with erase when erase is set.
    virtual MapRect InvalidateObject(CLvObject* object, bool erase) = 0;
    virtual void SetPartialUpdate(bool on) = 0;
    virtual bool RealizeMapPalette() = 0;
    // Device rectangle being painted; object painting clips to it.
    virtual MapRect GetPaintRect() const = 0;
    virtual void SetObjectErase(bool on) = 0;
    // Scrolls so that the map point is at the window's top-left.
    virtual void ScrollToPosition(int x, int y) = 0;
    // The initial update has created the object windows.
    virtual bool IsInitialized() const = 0;
    // The widget that holds the objects' windows.
    virtual QWidget* GetObjectParent() = 0;
    // A web view for a browser pane, a child of parent; none where the
    // view shows no web pages.
    virtual IBrowserWindow* CreateBrowserWindow(QWidget* /*parent*/) { return nullptr; }
    // A complete map event (MapEventText) on its way to the host.
    virtual void SendToHost(const QByteArray& text) = 0;
    // The default-button look: focused 1 names the button that has the
    // focus (0: none has), focused 0 the map's default button.
    virtual void SetDefaultButton(int id, int focused) = 0;
    // Moves the keyboard focus to the tab stop after the focused window.
    virtual void FocusNextTabItem() = 0;
    // The two event-hold flags (which 0 or 1) and the queue of held events.
    virtual bool GetEventHold(int which) const = 0;
    virtual void SetEventHold(int which, bool on) = 0;
    virtual void QueueHeldEvent(const QByteArray& text) = 0;
    // The objects a sub-map merge added: the view attaches itself, scales
    // and moves them to corner, creates their windows and repaints.
    virtual void ShowMergedObjects(int count, const QPoint& corner) = 0;
    // The view window's own font.
    virtual void SetViewFont(const QFont& font) = 0;
    // A rich edit field's text that travels to the host by file transfer:
    // it becomes the transfer's memory file and the session's output waits.
    virtual void PutTransferText(const QByteArray& text) = 0;
    // The memory file the host's last file transfer filled, taken (empty
    // when there is none).
    virtual std::optional<QByteArray> TakeHostFile() = 0;
};

// "%05.05d%05.05d" of the object ID and event code, then the data and the
// line end the event takes (CR for value events, nothing for clicks).
// The screen that shows the map is 768 pixels high or more.
bool IsLargeScreen(IMapView* view);

// A map's name made fit to be an INI section name: without CR, LF and ']'.
QByteArray ProfileSectionName(const QByteArray& mapName);

QByteArray MapEventText(int id, int code, const QByteArray& data = {}, const char* ending = "");

// Process-wide conditions that decide an object's access.
class IMapApplication
{
public:
    virtual ~IMapApplication() = default;
    // The main window is in security set-up mode.
    virtual bool IsSettingSecurity() const = 0;
    // The automatic sign-off lock is in force.
    virtual bool IsSessionLocked() const = 0;
    // The user's list of security groups is not empty.
    virtual bool HasSecurityGroups() const = 0;
};

// None set: no set-up mode, no lock, no groups.
void SetMapApplication(IMapApplication* application);
IMapApplication* GetMapApplication();
