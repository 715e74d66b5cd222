#pragma once

#include <QApplication>
#include <QByteArrayList>
#include <QList>
#include <QWidget>

#include "LvObject.h"
#include "MapRuntime.h"

// Stand-ins for the map runtime that record what the objects ask of them.
class FakeMapDocument : public IMapDocument
{
public:
    bool IsHostTransfer() const override { return hostTransfer; }
    bool FetchItem(const QByteArray& name, QIODevice& file, int type, int option) override
    {
        fetches.append({name, type, option});
        if (!items.contains(name))
            return false;
        file.write(items.value(name));
        return true;
    }
    void UpdateAllViews(CLvObject* hint) override { updates.append(hint); }
    QByteArray GetPathName() const override { return pathName; }
    void SetHostTransfer(bool viaHost, bool pending) override
    {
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
    QHash<QByteArray, QByteArray> items;
    QList<Fetch> fetches;
    QList<CLvObject*> updates;
};

class FakeMapView : public IMapView
{
public:
    IMapDocument* GetDocument() override { return &document; }
    QSize GetDisplayResolution() const override { return display; }
    QSize GetDesignResolution() const override { return {800, 600}; }
    void LogicalToDeviceRect(MapRect&) override {}
    MapRect InvalidateObject(CLvObject* object, bool) override
    {
        invalidated.append(object);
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
    QWidget* GetObjectParent() override { return &widget; }
    void SendToHost(const QByteArray& text) override { sent.append(text); }
    void SetDefaultButton(int id, int focused) override { defaultButtonCalls.append({id, focused}); }
    void FocusNextTabItem() override
    {
        ++focusMoves;
        if (QWidget* focused = QApplication::focusWidget())
            focused->nextInFocusChain()->setFocus();
    }

    FakeMapDocument document;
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
    explicit ScopedMapApplication(IMapApplication* app) { SetMapApplication(app); }
    ~ScopedMapApplication() { SetMapApplication(nullptr); }
};
