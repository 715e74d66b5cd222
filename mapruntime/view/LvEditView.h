#pragma once

#include "MapHoverTracker.h"
#include "MapPrinter.h"
#include "MapSecuritySetup.h"

#include <MapCommandView.h>
#include <MapRuntime.h>

#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QList>
#include <QUrl>
#include <memory>

class CLvEditCtrl;
class CLvEditDoc;
class CLvObject;
class MapCanvas;
class MapEventChannel;
class QKeyEvent;
class QPainter;

// The client's map view: creates the objects' windows on the map canvas,
// paints the drawn objects, turns clicks and keys into map events, keeps the
// default button and the tab pages, and carries out what the host's map
// commands ask of a view. Its printer, its mouse-over side and its map
// security set-up are parts of their own.
class CLvEditView : public QScrollArea, public IMapView, public IMapCommandView
{
    Q_OBJECT
public:
    CLvEditView(CLvEditDoc& doc, MapEventChannel& events, QWidget* parent = nullptr);
    ~CLvEditView() override;

    // Attaches every object, scales it to the display, creates its window
    // and shows the map.
    void OnInitialUpdate();
    // From the object at that list position on: scaled from the design to
    // the display resolution when scaling is on, then moved by dx, dy.
    void ScaleObjects(int first, int dx, int dy);
    // While closing, no object reports anything.
    void SetClosing(bool on) { m_closing = on; }
    bool IsClosing() const { return m_closing; }
    bool IsDoneSent() const { return m_doneSent; }

    CLvObject* ObjectFromPoint(int x, int y, int tolerance);
    // A click on the object: the focused window reports its change first.
    void ClickObject(int id, bool left);
    void OnObjectCommand(int id, bool left);
    // The sign-off command while this map is the active view: the host
    // hears object 1's sign-off event instead of the terminal's keys.
    void OnSignOffCommand();
    void SelectTab(int tabControlId, int index);
    // The pointer over the object shows the hand: an enabled button, or a
    // text that asks for it.
    static bool WantsHand(CLvObject* object);
    MapCanvas* canvas() const { return m_canvas; }

    // IMapView
    IMapDocument* GetDocument() override;
    QSize GetDisplayResolution() const override;
    QSize GetDesignResolution() const override;
    void LogicalToDeviceRect(MapRect&) override {}
    MapRect InvalidateObject(CLvObject* object, bool erase) override;
    void SetPartialUpdate(bool on) override { m_partialUpdate = on; }
    bool RealizeMapPalette() override { return false; }
    MapRect GetPaintRect() const override;
    void SetObjectErase(bool on) override { m_objectErase = on; }
    void ScrollToPosition(int x, int y) override;
    bool IsInitialized() const override { return m_initialized; }
    QWidget* GetObjectParent() override;
    IBrowserWindow* CreateBrowserWindow(QWidget* parent) override;
    // The sites whose pages in the map's browser panes may send texts to
    // the host ("CM2:" status texts).
    void SetWebOrigins(const QList<QUrl>& origins) { m_webOrigins = origins; }
    void SendToHost(const QByteArray& text) override;
    void SetDefaultButton(int id, int focused) override;
    void FocusNextTabItem() override;
    bool GetEventHold(int which) const override;
    void SetEventHold(int which, bool on) override;
    void QueueHeldEvent(const QByteArray& text) override;
    void ShowMergedObjects(int count, const QPoint& corner) override;
    void SetViewFont(const QFont& font) override { setFont(font); }
    void PutTransferText(const QByteArray& text) override;
    std::optional<QByteArray> TakeHostFile() override;

    // IMapCommandView
    void RefreshObject(CLvObject* object) override;
    void FocusObject(CLvObject* object, bool selectAll) override;
    void MakeDefaultButton(int id) override { SetDefaultButton(id, 0); }
    void SetRedraw(bool on) override;
    // An object's window took the focus: event 6 when the map asks for
    // focus events.
    void SendFocusEvent(QObject* window);
    // Redraw is on and the focused edit field holds changes the host has
    // not seen yet.
    bool IsFocusedEditModified() const;
    void ZoomObjects(int percent) override;
    void MoveFrameToOrigin() override;
    bool StartPrintJob(int flags) override;
    void PrintPage() override;
    void EndPrintJob() override;
    void PostFrameCommand(int id) override { emit frameCommandRequested(id); }

    // The user's print command and the host's print jobs.
    MapPrinter& Printer() { return *m_printer; }
    // Mouse-over and object help.
    MapHoverTracker& hover() { return *m_hover; }
    // Map security: set-up mode, its right clicks and the security dialogs.
    MapSecuritySetup& security() { return *m_security; }
    // Before another map opens in this view: the hover timer stops and the
    // view counts as not laid out until its next initial update.
    void PrepareReopen();

protected:
    // Pointer moves over the objects' own windows count as moves over them;
    // in security set-up mode clicks and keys there go to the set-up (the
    // view watches the whole application then).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

signals:
    // A command for the session's main frame (online help, physicians' web,
    // dashboard).
    void frameCommandRequested(int id);
    // Alt+Delete while the map shows: the terminal's Alt+Delete action.
    void altDeleteRequested();
    // Delete outside an edit field and outside security set-up: the
    // terminal's Alt+Delete action runs when its option is off.
    void deleteKeyPressed();

private:
    friend class MapCanvas;
    void paintMap(QPainter& painter, const QRect& area);
    void mousePressed(const QPoint& at, bool left);
    bool keyPressed(int key);
    // The focused default button, else the designated one.
    CLvObject* defaultButton() const;
    // Enter and Tab in an object's window: a masked edit field moves within
    // its mask, a list box or list control object handles Enter; true when
    // the key is used up.
    bool filterKey(QObject* watched, QKeyEvent* event);
    bool editFieldKey(CLvEditCtrl& edit, bool enter);
    bool enterInList(CLvObject* list);
    void createObject(CLvObject* object);
    void showTabPage(CLvObject* tab, int index);
    bool hasControlWindows() const;
    CLvObject* objectById(int id) const;
    void fitCanvas();

    CLvEditDoc& m_doc;
    QList<QUrl> m_webOrigins;
    MapEventChannel& m_events;
    MapCanvas* m_canvas;
    QRect m_paintRect;
    int m_focusDefault = 0;
    int m_designatedDefault = 0;
    bool m_initialized = false;
    bool m_closing = false;
    bool m_partialUpdate = false;
    bool m_objectErase = false;
    bool m_focusJuggling = false;
    // "done\n" went to the host for a map that came through the session.
    bool m_doneSent = false;
    bool m_redrawOn = false;

    // The view's own keys: Ctrl+P prints the map, Alt+Delete asks for the
    // terminal's Alt+Delete.
    void addViewCommands();
    std::unique_ptr<MapHoverTracker> m_hover;
    std::unique_ptr<MapSecuritySetup> m_security;
    // Goes first: a job it ends enables the window, whose events still pass
    // the view's filter.
    std::unique_ptr<MapPrinter> m_printer;
};
