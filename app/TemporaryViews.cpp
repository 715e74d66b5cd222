#include "TemporaryViews.h"

#include "HalvaneApp.h"
#include "MainFrame.h"
#include "MapClient.h"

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
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

namespace {

constexpr int kLocalEditView = 1;
constexpr int kMapView = 2;
constexpr int kReusedMapView = 3;

} // namespace

CTemporaryViews::CTemporaryViews(CHalvaneDoc& terminalDoc, CHalvaneApp& app, QObject* parent)
    : QObject(parent), m_terminalDoc(terminalDoc), m_app(app)
{
}

CTemporaryViews::~CTemporaryViews()
{
    if (m_view || m_localEdit)
        OnCloseTemporaryView();
}

void CTemporaryViews::SetLocalEditorParts(HostFrame& frame, IniFile& ini, CHalvaneView* terminalView)
{
    m_hostFrame = &frame;
    m_ini = &ini;
    m_terminalHalvaneView = terminalView;
}

void CTemporaryViews::Attach(QWidget* terminalView, QMainWindow* frame)
{
    m_terminalView = terminalView;
    m_frame = frame;
    frame->installEventFilter(this);
}

void CTemporaryViews::ShowInFrame(QWidget* widget)
{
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
        if (m_view && !(GetMapApplication() && GetMapApplication()->IsSettingSecurity())) {
            m_view->FocusNextTabItem();
            m_view->SendToHost(MapEvent::kEscape);
        }
        return false;
    }
    if (m_view || m_localEdit)
        OnCloseTemporaryView();
    return true;
}

MapClient& CTemporaryViews::client()
{
    return MapClient::instance(m_app.windowId(), m_app.mapHistory(),
                               [app = &m_app] { return app->IsDebugLogEnabled(); });
}

void CTemporaryViews::openMap(const QByteArray& name, bool viaHost, bool pending)
{
    // The display options as they stand now: maps designed for another
    // resolution are scaled to the one they are shown at.
    MapClientContext& context = client().context();
    const QScreen* screen = m_frame && m_frame->screen() ? m_frame->screen() : QGuiApplication::primaryScreen();
    context.scaleNewMaps = m_app.options().scaleNewMaps;
    context.scaleResolution =
        m_app.options().GetScaleResolution(IniFile::profile(), screen ? screen->size() : QSize());
    m_mapDoc->SetHostTransfer(viaHost, pending);
    m_mapDoc->OnOpenDocument(name);
    m_view->OnInitialUpdate();
    m_view->canvas()->setFocus(Qt::OtherFocusReason);
}

void CTemporaryViews::SwitchView(int type, const QByteArray& name, bool viaHost, bool pending)
{
    if (!m_frame || !m_terminalView)
        return;
    if (type == kLocalEditView) {
        if (!m_view && !m_localEdit)
            OpenLocalEditor(name);
        return;
    }
    if (m_localEdit)
        return;
    if (m_view) {
        m_view->PrepareReopen();
        if (type != kReusedMapView)
            m_mapDoc->DeleteContents();
        openMap(name, viaHost, pending);
        return;
    }
    if (type != kMapView && type != kReusedMapView)
        return;
    m_closePosted = false;
    m_mapDoc = std::make_unique<CLvEditDoc>(client().context());
    m_events = std::make_unique<MapEventChannel>(client().trafficLog(), [this]() -> IMapSession* { return this; });
    m_commands = std::make_unique<MapCommandDispatcher>(*m_mapDoc, *m_events, client().trafficLog());
    m_view = new CLvEditView(*m_mapDoc, *m_events);
    m_commands->SetView(m_view);
    connect(m_view, &CLvEditView::frameCommandRequested, this, &CTemporaryViews::frameCommandRequested);
    connect(m_view, &CLvEditView::altDeleteRequested, this, &CTemporaryViews::altDeleteRequested);
    ShowInFrame(m_view);
    m_savedStatusLineMode = m_terminalDoc.screen.statusLineMode;
    m_terminalDoc.screen.statusLineMode = 0;
    m_terminalDoc.SetMapDoc(m_mapDoc.get());
    m_tempViewType = kMapView;
    openMap(name, viaHost, pending);
    emit viewSwitched(true);
}

void CTemporaryViews::OpenLocalEditor(const QByteArray& file)
{
    if (!m_hostFrame || !m_ini)
        return;
    m_closePosted = false;
    m_localEdit = std::make_unique<LocalEditSession>(
        LocalEditSession::Parts{m_app, *m_hostFrame, *m_ini, m_terminalHalvaneView});
    connect(m_localEdit.get(), &LocalEditSession::closeRequested, this,
            &CTemporaryViews::CloseTemporaryView);
    CLocalEditView& view = m_localEdit->view();
    for (QToolBar* bar : view.CreateToolBars(m_frame)) {
        m_frame->addToolBar(bar);
        bar->show();
        m_localEditToolBars.append(bar);
    }
    ShowInFrame(&view);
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
    qDeleteAll(std::exchange(m_localEditToolBars, {}));
    m_localEdit.reset();
    m_tempViewType = 0;
    if (m_terminalView)
        m_terminalView->setFocus(Qt::OtherFocusReason);
    emit viewSwitched(false);
}

void CTemporaryViews::CloseTemporaryView()
{
    if ((!m_view && !m_localEdit) || m_closePosted)
        return;
    m_closePosted = true;
    QMetaObject::invokeMethod(this, &CTemporaryViews::OnCloseTemporaryView, Qt::QueuedConnection);
}

void CTemporaryViews::OnCloseTemporaryView()
{
    m_closePosted = false;
    if (m_localEdit) {
        CloseLocalEditor();
        return;
    }
    if (!m_view)
        return;
    m_view->SetClosing(true);
    m_view->KillHoverTimer();
    if (m_frame && m_terminalView)
        ShowInFrame(m_terminalView);
    m_commands->SetView(nullptr);
    delete std::exchange(m_view, nullptr);
    m_commands.reset();
    m_events.reset();
    m_mapDoc.reset();
    m_tempViewType = 0;
    m_terminalDoc.SetMapDoc(nullptr);
    m_terminalDoc.screen.statusLineMode = m_savedStatusLineMode;
    if (m_terminalView)
        m_terminalView->setFocus(Qt::OtherFocusReason);
    emit viewSwitched(false);
}

void CTemporaryViews::ExecuteObjectCommand(const QByteArray& text)
{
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
    client().server().CloseMapServerConnection();
}

void CTemporaryViews::SetMapServerPort(int port)
{
    client().options().SetHostPort(port);
    client().server().CloseMapServerConnection();
}

void CTemporaryViews::SignOffNow()
{
    m_app.SignOffNow();
}

void CTemporaryViews::MoveFrameToOrigin()
{
    if (m_frame)
        m_frame->move(0, 0);
}

void CTemporaryViews::Send(const QByteArray& text)
{
    m_terminalDoc.Send(text, 0, 0);
}

bool CTemporaryViews::IsShowMapEvents() const
{
    return m_terminalDoc.IsShowMapEvents();
}

void CTemporaryViews::SetStatusText(const QByteArray& text)
{
    m_terminalDoc.hostMessage = text;
    emit m_terminalDoc.hostMessageChanged(text);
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
    std::unique_ptr<QBuffer> file(TakeTransferMemFile());
    if (!file)
        return std::nullopt;
    return file->data();
}
