#include "TemporaryViews.h"

#include "HalvaneApp.h"
#include "MainFrame.h"
#include "MapClient.h"

#include <AllowedOrigins.h>
#include <BrowserDoc.h>
#include <BrowserView.h>
#include <HalvaneDoc.h>
#include <LocalEditSession.h>
#include <LocalEditView.h>
#include <IniFile.h>
#include <LvEditDoc.h>
#include <LvEditView.h>
#include <MapCanvas.h>
#include <MapCommandDispatcher.h>
#include <MapEvent.h>
#include <MapEventChannel.h>
#include <MapRuntime.h>
#include <TransferMemFile.h>

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace {

// With no map shown, types 2 and 3 do the same; with one shown, 3 keeps the document's contents
// and 2 empties it first.
constexpr int kLocalEditView = 1;
constexpr int kMapView = 2;
constexpr int kReusedMapView = 3;
constexpr int kBrowserView = 7;
// How often a map in hover mode looks where the pointer is.
constexpr int kHoverTrackMs = 200;

} // namespace

// Members go in reverse order: the view and the commands before the
// document and the channel they refer to.
struct CTemporaryViews::ClosedView
{
    // A closed map fills the first four members, a page the two browser members, the editor its
    // session and tool bars; the rest stay null.
    std::unique_ptr<CLvEditDoc> doc;
    std::unique_ptr<MapEventChannel> events;
    std::unique_ptr<MapCommandDispatcher> commands;
    std::unique_ptr<CLvEditView> view;
    std::unique_ptr<LocalEditSession> localEdit;
    std::unique_ptr<CBrowserDoc> browserDoc;
    std::unique_ptr<CBrowserView> browserView;
    std::vector<std::unique_ptr<QWidget>> toolBars;
};

CTemporaryViews::CTemporaryViews(CHalvaneDoc& terminalDoc, CHalvaneApp& app, QObject* parent)
    : QObject(parent), m_terminalDoc(terminalDoc), m_app(app)
{
    m_hoverTimer.setInterval(kHoverTrackMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CTemporaryViews::OnHoverTimer);
}

CTemporaryViews::~CTemporaryViews()
{
    // Qt discards queued calls to a destroyed object, so the deletion that a close posts would not
    // run. Deleting directly also happens while this object, which maps and pages use as their
    // session, is still whole.
    if (m_view || m_localEdit || m_browserView)
        CloseTemporaryView();
    DeleteClosedViews();
}

void CTemporaryViews::SetLocalEditorParts(HostFrame& frame, IniFile& ini, CHalvaneView* terminalView)
{
    m_hostFrame = &frame;
    m_ini = &ini;
    m_terminalHalvaneView = terminalView;
}

void CTemporaryViews::Attach(QWidget* terminalView, QWidget* terminalFocus, QMainWindow* frame)
{
    m_terminalView = terminalView;
    m_terminalFocus = terminalFocus;
    m_frame = frame;
    frame->installEventFilter(this);
}

void CTemporaryViews::ShowInFrame(QWidget* widget)
{
    // setCentralWidget deletes the widget it replaces. Taking that one out first keeps the
    // terminal view alive for its return.
    QWidget* previous = m_frame->takeCentralWidget();
    if (previous)
        previous->hide();
    m_frame->setCentralWidget(widget);
    widget->show();
}

bool CTemporaryViews::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a frame being destroyed still sends events here, and
    // is no longer a frame then.
    if (event->type() == QEvent::Close && watched == m_frame && !OnFrameClose()) {
        // A close event starts out accepted, so swallowing it alone would still let the window
        // close; ignoring it is what refuses.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool CTemporaryViews::OnFrameClose()
{
    int frames = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        frames += qobject_cast<CMainFrame*>(w) != nullptr;
    if (frames >= 2) {
        // No map application counts as not setting security, so the escape still goes out. The
        // close is refused in either case.
        if (m_view && !(GetMapApplication() && GetMapApplication()->IsSettingSecurity())) {
            m_view->FocusNextTabItem();
            m_view->SendToHost(MapEvent::kEscape);
        }
        return false;
    }
    if (m_view || m_localEdit || m_browserView)
        CloseTemporaryView();
    return true;
}

MapClient& CTemporaryViews::client()
{
    // Fetching the client also refreshes its login server, so reach it through this method rather
    // than through MapClient::instance.
    MapClient& client = MapClient::instance(m_app.station().windowId, m_app.mapHistory().history(),
                                            [app = &m_app] { return app->IsDebugLogEnabled(); });
    // The session's host as its connection last recorded it.
    client.options().SetLoginServer(m_app.station().loginServer);
    return client;
}

void CTemporaryViews::openMap(const QByteArray& name, bool viaHost, bool pending)
{
    // The display options as they stand now: maps designed for another
    // resolution are scaled to the one they are shown at.
    MapClientContext& context = client().context();
    // Falls back from the frame's screen to the primary one, and with neither to an empty size.
    const QScreen* screen = m_frame && m_frame->screen() ? m_frame->screen() : QGuiApplication::primaryScreen();
    context.scaleNewMaps = m_app.settings().options().scaleNewMaps;
    context.multimediaPath = m_app.settings().mediaSearchFolders();
    context.scaleResolution =
        m_app.settings().options().GetScaleResolution(IniFile::profile(), screen ? screen->size() : QSize());
    // The transfer flags are set on the document beforehand because OnOpenDocument takes only the
    // name. Both m_mapDoc and m_view must exist by now; SwitchView sees to that.
    m_mapDoc->SetHostTransfer(viaHost, pending);
    m_mapDoc->OnOpenDocument(name);
    m_view->OnInitialUpdate();
    m_view->canvas()->setFocus(Qt::OtherFocusReason);
}

void CTemporaryViews::SwitchView(int type, const QByteArray& name, bool viaHost, bool pending)
{
    // Both are QPointers: null before Attach and again once the widget is destroyed.
    if (!m_frame || !m_terminalView)
        return;
    if (type == kLocalEditView) {
        // The editor does not displace anything: with a view already open, the request is dropped.
        if (!m_view && !m_localEdit && !m_browserView)
            OpenLocalEditor(name);
        return;
    }
    // Handled ahead of the check below because a page may replace a map and may be sent to a new
    // address while it shows.
    if (type == kBrowserView) {
        ShowBrowserPage(name);
        return;
    }
    if (m_localEdit || m_browserView)
        return;
    if (m_view) {
        // A shown map is reused: view, document and channel stay, and no viewSwitched is emitted.
        // This return also keeps the saved status line mode from being overwritten with the 0 set
        // at the first opening.
        m_view->PrepareReopen();
        if (type != kReusedMapView)
            m_mapDoc->DeleteContents();
        openMap(name, viaHost, pending);
        ApplyHoverMode();
        return;
    }
    if (type != kMapView && type != kReusedMapView)
        return;
    // The order follows the references: the dispatcher and the view each take the document and the
    // channel, and the dispatcher learns of the view last, through SetView.
    m_mapDoc = std::make_unique<CLvEditDoc>(client().context());
    connect(m_mapDoc.get(), &CLvEditDoc::frameHelpChanged, this, &CTemporaryViews::screenHelpChanged);
    m_events = std::make_unique<MapEventChannel>(client().trafficLog(), [this]() -> IMapSession* { return this; });
    m_commands = std::make_unique<MapCommandDispatcher>(*m_mapDoc, *m_events, client().trafficLog());
    m_view = new CLvEditView(*m_mapDoc, *m_events);
    m_view->SetWebOrigins(WebOrigins());
    m_commands->SetView(m_view);
    connect(m_view, &CLvEditView::frameCommandRequested, this, &CTemporaryViews::frameCommandRequested);
    connect(m_view, &CLvEditView::altDeleteRequested, this, &CTemporaryViews::altDeleteRequested);
    connect(m_view, &CLvEditView::deleteKeyPressed, this, &CTemporaryViews::deleteKeyPressed);
    ShowInFrame(m_view);
    m_savedStatusLineMode = m_terminalDoc.screen.statusLineMode;
    m_terminalDoc.screen.statusLineMode = 0;
    m_terminalDoc.SetMapDoc(m_mapDoc.get());
    // Type 3 is recorded as 2 as well, so TempViewType reports one value for a map.
    m_tempViewType = kMapView;
    RegisterShownMap(true);
    openMap(name, viaHost, pending);
    ApplyHoverMode();
    emit viewSwitched(true);
}

QList<QUrl> CTemporaryViews::WebOrigins()
{
    return AllowedOrigins::fromSiteSetting({m_app.station().loginServer, client().options().GetMapServer()});
}

bool CTemporaryViews::CanShowBrowserPage() const
{
    // A shown map does not stand in the way, since ShowBrowserPage closes it; the editor does.
    return m_frame && m_terminalView && !m_localEdit;
}

void CTemporaryViews::ShowBrowserPage(const QByteArray& address)
{
    if (!CanShowBrowserPage())
        return;
    // This emits viewSwitched(false), so listeners see the map go before the page's own
    // viewSwitched(true).
    if (m_view)
        CloseTemporaryView();
    if (!m_browserView) {
        m_browserDoc = std::make_unique<CBrowserDoc>();
        m_browserView = new CBrowserView(*m_browserDoc, this);
        m_browserView->SetAllowedOrigins(WebOrigins());
        connect(m_browserView, &CBrowserView::statusTextChanged, m_frame, [frame = m_frame](const QString& text) {
            if (frame)
                frame->statusBar()->showMessage(text);
        });
        ShowInFrame(m_browserView);
        // A map closed above has already put the terminal's mode back. With mode 1, the map saved
        // 1 and set 0, its close restored 1, and the page now saves 1, not 0.
        m_savedStatusLineMode = m_terminalDoc.screen.statusLineMode;
        m_terminalDoc.screen.statusLineMode = 0;
        m_tempViewType = kBrowserView;
        emit viewSwitched(true);
    }
    m_browserView->NavigateTo(address);
    m_browserView->setFocus(Qt::OtherFocusReason);
}

void CTemporaryViews::CloseBrowserPage()
{
    if (m_frame && m_terminalView)
        ShowInFrame(m_terminalView);
    if (m_frame)
        m_frame->statusBar()->clearMessage();
    m_browserView->hide();
    // Without a parent the view belongs to the unique_ptr alone, and the frame cannot delete it a
    // second time.
    m_browserView->setParent(nullptr);
    // The close may come from within the page's own signals.
    auto closed = std::make_unique<ClosedView>();
    closed->browserView.reset(std::exchange(m_browserView, nullptr));
    closed->browserDoc = std::move(m_browserDoc);
    // Only the first entry posts the deletion. If two views close before the event loop runs, the
    // second finds the list filled, posts nothing, and the one call deletes both.
    if (m_closed.empty())
        QMetaObject::invokeMethod(this, &CTemporaryViews::DeleteClosedViews, Qt::QueuedConnection);
    m_closed.push_back(std::move(closed));
    m_tempViewType = 0;
    m_terminalDoc.screen.statusLineMode = m_savedStatusLineMode;
    if (m_terminalFocus)
        m_terminalFocus->setFocus(Qt::OtherFocusReason);
    emit viewSwitched(false);
}

bool CTemporaryViews::SendToPage(const QByteArray& text)
{
    // False tells the caller that no page is open to take the text.
    if (!m_browserDoc)
        return false;
    m_browserDoc->SendToPage(text);
    return true;
}

void CTemporaryViews::OpenLocalEditor(const QByteArray& file)
{
    if (!m_hostFrame || !m_ini)
        return;
    m_localEdit = std::make_unique<LocalEditSession>(
        LocalEditSession::Parts{m_app.hostRequests(), *m_hostFrame, *m_ini, m_terminalHalvaneView});
    connect(m_localEdit.get(), &LocalEditSession::closeRequested, this,
            &CTemporaryViews::CloseTemporaryView);
    CLocalEditView& view = m_localEdit->view();
    // The bars become part of the frame, so they are listed here for CloseLocalEditor to take out
    // again.
    for (QToolBar* bar : view.CreateToolBars(m_frame)) {
        m_frame->addToolBar(bar);
        bar->show();
        m_localEditToolBars.append(bar);
    }
    ShowInFrame(&view);
    // The status line mode is not touched for the editor, so its close has none to restore.
    m_tempViewType = kLocalEditView;
    // The screen help of the terminal's screen does not apply to the editor.
    m_terminalDoc.ApplyHelpTarget({}, 0);
    m_localEdit->Open(QString::fromLocal8Bit(file));
    view.setFocus(Qt::OtherFocusReason);
    emit viewSwitched(true);
}

void CTemporaryViews::CloseLocalEditor()
{
    // Closing the editor saves its screen file (a failure is reported).
    m_localEdit->Save();
    if (m_frame && m_terminalView)
        ShowInFrame(m_terminalView);
    // The close may come from the editor's own toolbar: its objects go from
    // the event loop.
    auto closed = std::make_unique<ClosedView>();
    // The exchange leaves the member list empty, so the next editor starts without stale bars.
    // Each bar is then detached from the frame, and the closed entry becomes its owner.
    for (QWidget* bar : std::exchange(m_localEditToolBars, {})) {
        bar->hide();
        bar->setParent(nullptr);
        closed->toolBars.emplace_back(bar);
    }
    m_localEdit->view().hide();
    m_localEdit->view().setParent(nullptr);
    closed->localEdit = std::move(m_localEdit);
    if (m_closed.empty())
        QMetaObject::invokeMethod(this, &CTemporaryViews::DeleteClosedViews, Qt::QueuedConnection);
    m_closed.push_back(std::move(closed));
    m_tempViewType = 0;
    if (m_terminalFocus)
        m_terminalFocus->setFocus(Qt::OtherFocusReason);
    emit viewSwitched(false);
}

void CTemporaryViews::SetHoverMode(bool on)
{
    // Remembered even with no map shown; SwitchView applies it when one opens.
    m_hoverMode = on;
    ApplyHoverMode();
}

void CTemporaryViews::ApplyHoverMode()
{
    if (!m_view)
        return;
    m_view->hover().SetHoverTracking(m_hoverMode);
    if (m_hoverMode)
        m_hoverTimer.start();
    else
        m_hoverTimer.stop();
}

void CTemporaryViews::OnHoverTimer()
{
    // A pointer at rest is left alone, so that its object's help timer runs.
    const QPoint pointer = QCursor::pos();
    if (!m_view || pointer == m_hoverPointer)
        return;
    m_hoverPointer = pointer;
    // The mapped position may lie outside the canvas, negative to the left of it or above, so the
    // view also hears of a pointer that has left.
    m_view->hover().TrackMouseOver(m_view->canvas()->mapFromGlobal(pointer));
}

void CTemporaryViews::CloseTemporaryView()
{
    // At most one of the three is open, and each branch ends the call. With none open nothing
    // happens and no signal is sent.
    if (m_localEdit) {
        CloseLocalEditor();
        return;
    }
    if (m_browserView) {
        CloseBrowserPage();
        return;
    }
    if (!m_view)
        return;
    m_view->SetClosing(true);
    m_view->hover().KillHoverTimer();
    m_hoverTimer.stop();
    RegisterShownMap(false);
    if (m_frame && m_terminalView)
        ShowInFrame(m_terminalView);
    m_view->hide();
    m_view->setParent(nullptr);
    // The view is destroyed before the dispatcher, which must therefore let go of it here.
    m_commands->SetView(nullptr);
    auto closed = std::make_unique<ClosedView>();
    // Clearing m_view now makes HasMap false at once, although the object lives on until the
    // queued deletion.
    closed->view.reset(std::exchange(m_view, nullptr));
    closed->commands = std::move(m_commands);
    closed->events = std::move(m_events);
    closed->doc = std::move(m_mapDoc);
    if (m_closed.empty())
        QMetaObject::invokeMethod(this, &CTemporaryViews::DeleteClosedViews, Qt::QueuedConnection);
    m_closed.push_back(std::move(closed));
    m_tempViewType = 0;
    m_terminalDoc.SetMapDoc(nullptr);
    m_terminalDoc.screen.statusLineMode = m_savedStatusLineMode;
    if (m_terminalFocus)
        m_terminalFocus->setFocus(Qt::OtherFocusReason);
    emit viewSwitched(false);
}

void CTemporaryViews::RegisterShownMap(bool shown)
{
    auto* frame = qobject_cast<CMainFrame*>(m_frame.data());
    // A frame that is not a CMainFrame casts to null and registers nothing; secondary windows
    // leave the primary's registration alone.
    if (frame && !frame->IsSecondaryWindow())
        m_app.windows().SetShownMapView(shown ? this : nullptr);
}

void CTemporaryViews::SendMapEvent(const QByteArray& eventText)
{
    if (m_view)
        m_view->SendToHost(eventText);
}

bool CTemporaryViews::OnEscapeKey(QObject* target)
{
    // Inside the map the view's own key handling reports Escape; open
    // lists and dialogs keep theirs.
    auto* widget = qobject_cast<QWidget*>(target);
    // False leaves the key to its normal handling. A target that is not a widget counts as outside
    // the map, so its Escape goes to the map.
    if (!m_view || QApplication::activePopupWidget() || QApplication::activeModalWidget()
        || (widget && (widget == m_view || m_view->isAncestorOf(widget))))
        return false;
    // A made-up key press sends Escape through the canvas's own key handling, as if it had been
    // typed there.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->canvas(), &escape);
    return true;
}

void CTemporaryViews::DeleteClosedViews()
{
    // The list is emptied before the objects die, so a close set off by a destructor starts a new
    // list and posts its own deletion.
    std::exchange(m_closed, {}).clear();
}

void CTemporaryViews::ExecuteObjectCommand(const QByteArray& text)
{
    // The dispatcher exists only while a map is shown; otherwise the command is dropped.
    if (m_commands)
        m_commands->ExecuteObjectCommand(text);
}

void CTemporaryViews::ExecuteMapCommand(const QByteArray& text)
{
    if (m_commands)
        m_commands->ExecuteMapCommand(text);
}

void CTemporaryViews::QueueHeldEvent(const QByteArray& text)
{
    if (m_events)
        m_events->AppendHeld(text);
}

QByteArrayList CTemporaryViews::HeldEvents() const
{
    return m_events ? m_events->HeldEvents() : QByteArrayList();
}

int CTemporaryViews::ReadCachedVersion(const QByteArray& name, int kind)
{
    return client().cache().ReadCachedVersion(name, kind);
}

void CTemporaryViews::SetMapServerHost(const QByteArray& name)
{
    client().options().SetHostServer(name);
    // Closed so that later requests do not go on over a connection made to the earlier host.
    client().server().CloseMapServerConnection();
}

void CTemporaryViews::SetMapServerPort(int port)
{
    client().options().SetHostPort(port);
    client().server().CloseMapServerConnection();
}

void CTemporaryViews::SignOffNow()
{
    m_app.signOff().SignOffNow();
}

void CTemporaryViews::MoveFrameToOrigin()
{
    if (m_frame)
        m_frame->move(0, 0);
}

void CTemporaryViews::Send(const QByteArray& text)
{
    m_terminalDoc.Send(text, false, false);
}

bool CTemporaryViews::IsShowMapEvents() const
{
    return m_terminalDoc.IsShowMapEvents();
}

void CTemporaryViews::SetStatusText(const QByteArray& text)
{
    // Stored before the signal, so that a slot reading hostMessage finds the new text.
    m_terminalDoc.terminal().hostMessage = text;
    emit m_terminalDoc.terminal().hostMessageChanged(text);
}

void CTemporaryViews::PutTransferText(const QByteArray& text)
{
    CreateTransferMemFile();
    if (QBuffer* file = theTransferMemFile()) {
        file->setData(text);
        file->seek(0);
    }
    m_terminalDoc.captureOn = 1;
}

std::optional<QByteArray> CTemporaryViews::TakeHostFile()
{
    // The unique_ptr takes over the buffer and frees it on return. No buffer gives nullopt, while
    // an empty one gives an empty array, so callers can tell the two apart.
    std::unique_ptr<QBuffer> file(TakeTransferMemFile());
    if (!file)
        return std::nullopt;
    return file->data();
}
