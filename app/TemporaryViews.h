#pragma once

#include "ShownMapView.h"

#include <BrowserSession.h>
#include <HostMapDisplay.h>
#include <MapSession.h>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUrl>
#include <QTimer>
#include <memory>
#include <vector>

class CBrowserDoc;
class CBrowserView;
class CHalvaneApp;
class CHalvaneDoc;
class CHalvaneView;
class HostFrame;
class IniFile;
class LocalEditSession;
class CLvEditDoc;
class CLvEditView;
class MapClient;
class MapCommandDispatcher;
class MapEventChannel;
class QMainWindow;
class QWidget;

// The views that stand in for a session window's terminal screen for a
// while: a map, the local screen editor or a web page shown in the terminal
// view's place until the host or the view closes it. The terminal view and its document stay alive, hidden, and
// come back as they were.
class CTemporaryViews : public QObject,
                        public HostMapDisplay,
                        public IMapSession,
                        public ShownMapView,
                        public BrowserSession
{
    Q_OBJECT
public:
    CTemporaryViews(CHalvaneDoc& terminalDoc, CHalvaneApp& app, QObject* parent = nullptr);
    ~CTemporaryViews() override;

    // The frame whose central widget is the terminal view; a temporary view
    // takes that place while it is shown, and the focus goes back to
    // terminalFocus when it closes. The frame's closing is watched.
    void Attach(QWidget* terminalView, QWidget* terminalFocus, QMainWindow* frame);
    // What the local screen editor (view type 1) works with: the frame its
    // host commands ask, the profile and the terminal view whose display
    // settings it borrows.
    void SetLocalEditorParts(HostFrame& frame, IniFile& ini, CHalvaneView* terminalView);

    CLvEditView* GetMapView() const { return m_view; }
    CLvEditDoc* GetMapDoc() const { return m_mapDoc.get(); }
    // 0 none, 1 the local screen editor, 2 a map, 7 a web page.
    int TempViewType() const { return m_tempViewType; }
    // Hover mode: a shown map follows the pointer every 200 ms, also outside
    // the frame, and reports the pointer leaving it (event 17).
    void SetHoverMode(bool on);
    bool IsHoverTracking() const { return m_hoverMode; }
    // The shown map's held events; none without a map.
    QByteArrayList HeldEvents() const;
    // Closing the frame: refused while two or more session frames are open
    // (a shown map then sends the map escape); otherwise the temporary view
    // goes first. True when the close may go on.
    bool OnFrameClose();
    // The sites whose pages may talk to this session: the site's list, by
    // default the session's host and the map server.
    QList<QUrl> WebOrigins();

    // HostMapDisplay
    void SwitchView(int type, const QByteArray& name, bool viaHost, bool pending) override;
    // Closes the temporary view: it is gone when the call returns. Its
    // objects are deleted once control is back in the event loop, as the
    // close may come from within them (a map command, a click).
    void CloseTemporaryView() override;
    bool HasMap() const override { return m_view != nullptr; }
    bool CanShowBrowserPage() const override;
    bool SendToPage(const QByteArray& text) override;
    void ExecuteObjectCommand(const QByteArray& text) override;
    void ExecuteMapCommand(const QByteArray& text) override;
    void QueueHeldEvent(const QByteArray& text) override;
    int ReadCachedVersion(const QByteArray& name, int kind) override;
    void SetMapServerHost(const QByteArray& name) override;
    void SetMapServerPort(int port) override;
    void MoveFrameToOrigin() override;

    // ShownMapView: the primary window's map, as the application reaches it.
    void SendMapEvent(const QByteArray& eventText) override;
    bool OnEscapeKey(QObject* target) override;

    // IMapSession and BrowserSession
    void Send(const QByteArray& text) override;
    bool IsShowMapEvents() const override;
    void SetStatusText(const QByteArray& text) override;
    void PutTransferText(const QByteArray& text) override;
    std::optional<QByteArray> TakeHostFile() override;
    void SignOffNow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The temporary view came or went.
    void viewSwitched(bool temporaryShown);
    // The shown map asks for a command of the main frame.
    void frameCommandRequested(int id);
    // Alt+Delete in the shown map.
    void altDeleteRequested();
    // The plain Delete key in the shown map, outside an edit field.
    void deleteKeyPressed();
    // The shown map's help target for the frame.
    void screenHelpChanged(const QByteArray& name, int flags);

private:
    MapClient& client();
    // The widget becomes the frame's central widget; the one before is
    // hidden and kept.
    void ShowInFrame(QWidget* widget);
    void openMap(const QByteArray& name, bool viaHost, bool pending);
    // The map of the primary window registers with the application.
    void RegisterShownMap(bool shown);
    // Deletes the objects of the closed temporary views.
    void DeleteClosedViews();
    // View type 7: the page in the browser view (a shown map gives way; a
    // shown page goes to the new address).
    void ShowBrowserPage(const QByteArray& address);
    void CloseBrowserPage();
    void OpenLocalEditor(const QByteArray& file);
    // Saves the screen file and gives the frame back to the terminal.
    void CloseLocalEditor();
    // The hover mode reaches the shown map view; its timer runs while both
    // are there.
    void ApplyHoverMode();
    void OnHoverTimer();

    CHalvaneDoc& m_terminalDoc;
    CHalvaneApp& m_app;
    QPointer<QWidget> m_terminalView;
    QPointer<QWidget> m_terminalFocus;
    QPointer<QMainWindow> m_frame;
    std::unique_ptr<CLvEditDoc> m_mapDoc;
    std::unique_ptr<MapEventChannel> m_events;
    std::unique_ptr<MapCommandDispatcher> m_commands;
    CLvEditView* m_view = nullptr;
    std::unique_ptr<LocalEditSession> m_localEdit;
    std::unique_ptr<CBrowserDoc> m_browserDoc;
    CBrowserView* m_browserView = nullptr;
    QList<QWidget*> m_localEditToolBars;
    HostFrame* m_hostFrame = nullptr;
    IniFile* m_ini = nullptr;
    CHalvaneView* m_terminalHalvaneView = nullptr;
    int m_tempViewType = 0;
    int m_savedStatusLineMode = 0;
    bool m_hoverMode = false;
    QTimer m_hoverTimer;
    QPoint m_hoverPointer;
    // A closed map's objects, deleted from the event loop.
    struct ClosedView;
    std::vector<std::unique_ptr<ClosedView>> m_closed;
};
