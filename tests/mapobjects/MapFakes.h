/*
 * Lets map objects run without a real map, application or host. The objects reach FakeMapDocument
 * through FakeMapView::GetDocument; both answer from public fields that a test sets beforehand and
 * append what they are asked to lists that it checks afterwards. FakeMapApplication supplies the
 * security and lock flags once ScopedMapApplication has installed it. Logged object pointers are
 * not owned, so they are good for comparison while the objects live.
 */
#pragma once

#include <QApplication>
#include <QByteArrayList>
#include <QList>
#include <QWidget>

#include "DefaultFonts.h"
#include "LvObject.h"
#include "MapRuntime.h"

// Stand-ins for the map runtime that record what the objects ask of them.
class FakeMapDocument : public IMapDocument
{
public:
    bool IsHostTransfer() const override { return hostTransfer; }
    bool FetchItem(const QByteArray& name, QIODevice& file, int type, int option) override
    {
        // Logged before the lookup, so a fetch that fails is counted too.
        fetches.append({name, type, option});
        if (!items.contains(name))
            return false;
        file.write(items.value(name));
        return true;
    }
    void UpdateAllViews(CLvObject* hint) override { updates.append(hint); }
    QByteArray GetPathName() const override { return pathName; }
    int MergeSubMap(const QByteArray& name, const MapRect& rect) override
    {
        merges.append({name, rect});
        // A name without an entry merges 0 objects, which is how a test plays a map that adds
        // nothing.
        return subMapSizes.value(name, 0);
    }
    void RemoveMapSecurity(const QByteArray& name) override { securityRemoved.append(name); }
    // A counter and not a flag, because loads nest: two calls with true need two with false to
    // return to 0.
    void SetBusy(bool on) override { busy += on ? 1 : -1; }
    LogFont GetDesignMapFont() const override { return designFont; }
    LogFont GetMapFontInUse() const override { return fontInUse; }
    void SetMapFontInUse(const LogFont& font) override { fontInUse = font; }
    int GetBusyCount() const override { return busy; }
    void SetHostTransfer(bool viaHost, bool pending) override
    {
        // Changes the answer of IsHostTransfer for later calls, but keeps a history of pending
        // alone.
        hostTransfer = viaHost;
        transferPending.append(pending);
    }

    struct Fetch
    {
        QByteArray name;
        int type;
        int option;
    };
    bool hostTransfer = false;
    QByteArray pathName = "ward/map1";
    QList<bool> transferPending;
    struct Merge
    {
        QByteArray name;
        MapRect rect;
    };
    QList<Merge> merges;
    QHash<QByteArray, int> subMapSizes;
    QByteArrayList securityRemoved;
    int busy = 0;
    LogFont designFont = MapLogFont();
    LogFont fontInUse = MapLogFont();
    QHash<QByteArray, QByteArray> items;
    QList<Fetch> fetches;
    QList<CLvObject*> updates;
};

class FakeMapView : public IMapView
{
public:
    // otherDocument is not owned and has to outlive its use through the view.
    IMapDocument* GetDocument() override { return otherDocument ? otherDocument : &document; }
    QSize GetDisplayResolution() const override { return display; }
    QSize GetDesignResolution() const override { return {800, 600}; }
    // Leaves the rectangle as it is, so logical and device coordinates coincide in the tests.
    void LogicalToDeviceRect(MapRect&) override {}
    MapRect InvalidateObject(CLvObject* object, bool) override
    {
        invalidated.append(object);
        // A null object is accepted: it is logged as null and gives an empty rectangle.
        return object ? object->rect.Normalized() : MapRect{};
    }
    void SetPartialUpdate(bool on) override { partialUpdates.append(on); }
    bool RealizeMapPalette() override
    {
        ++paletteRealized;
        return false;
    }
    MapRect GetPaintRect() const override { return {0, 0, 10000, 10000}; }
    void SetObjectErase(bool) override {}
    void ScrollToPosition(int x, int y) override { scrolledTo = QPoint(x, y); }
    bool IsInitialized() const override { return initialized; }
    // Qt deletes child widgets with their parent, so a view declared before its objects outlives
    // them and their windows are not deleted under them.
    QWidget* GetObjectParent() override { return &widget; }
    void SendToHost(const QByteArray& text) override { sent.append(text); }
    void SetDefaultButton(int id, int focused) override { defaultButtonCalls.append({id, focused}); }
    // The mask keeps the index inside the two-element array; 2, for example, reads slot 0.
    bool GetEventHold(int which) const override { return hold[which & 1]; }
    void SetEventHold(int which, bool on) override { hold[which & 1] = on; }
    void QueueHeldEvent(const QByteArray& text) override { held.append(text); }
    void ShowMergedObjects(int count, const QPoint& corner) override { shownMerges.append({count, corner}); }
    void SetViewFont(const QFont& font) override { viewFonts.append(font); }
    void PutTransferText(const QByteArray& text) override { transferTexts.append(text); }
    // Hands the file over once: the exchange leaves nullopt, so a second call finds nothing.
    std::optional<QByteArray> TakeHostFile() override { return std::exchange(hostFile, std::nullopt); }
    void FocusNextTabItem() override
    {
        // Counts the request even when no widget has the focus, in which case nothing moves.
        ++focusMoves;
        if (QWidget* focused = QApplication::focusWidget())
            focused->nextInFocusChain()->setFocus();
    }

    FakeMapDocument document;
    IMapDocument* otherDocument = nullptr; // in place of document when set
    // Differs from the design resolution of 800 by 600, so a test can tell which of the two an
    // object took.
    QSize display{1024, 768};
    QList<CLvObject*> invalidated;
    QList<bool> partialUpdates;
    int paletteRealized = 0;
    QPoint scrolledTo{-1, -1};
    // The map view's window, holding the object windows.
    QWidget widget;
    QByteArrayList sent;
    QList<QPair<int, int>> defaultButtonCalls;
    int focusMoves = 0;
    bool initialized = true;
    bool hold[2] = {false, false};
    QByteArrayList held;
    QList<QPair<int, QPoint>> shownMerges;
    QList<QFont> viewFonts;
    QByteArrayList transferTexts;
    std::optional<QByteArray> hostFile;
};

class FakeMapApplication : public IMapApplication
{
public:
    bool IsSettingSecurity() const override { return settingSecurity; }
    bool IsSessionLocked() const override { return sessionLocked; }
    bool HasSecurityGroups() const override { return securityGroups; }

    bool settingSecurity = false;
    bool sessionLocked = false;
    bool securityGroups = false;
};

// Installs an application for the life of a test.
class ScopedMapApplication
{
public:
    // Declare the application before this scope, so that it is still alive when the destructor
    // uninstalls it.
    explicit ScopedMapApplication(IMapApplication* app) { SetMapApplication(app); }
    // Sets null and does not put back an earlier application, so these scopes must not be nested.
    ~ScopedMapApplication() { SetMapApplication(nullptr); }
};
