/*
 * Takes a session from its profile name to a live line and back again. OnOpenDocument closes what
 * was there, attaches a fresh CLoginConn and picks a road by the document's station function: the
 * modeless chart-cart dialog, the login dialog, or a direct open. Transport events return through
 * TransportCallback to the document and the login automation, and a lost line goes through
 * OnConnectionDropped, which closes with OnFileClose. The document's hostPort is shared state: it
 * holds either the default port or the local end of a secure tunnel. A connection that is closed
 * is retired first and deleted on a later turn of the event loop.
 */
#include "SessionLink.h"

#include "CommOptsDlg.h"
#include "ConnectionContext.h"
#include "LoginConn.h"
#include "LoginConnHostConnection.h"
#include "LoginCredentials.h"
#include "SessionApplication.h"
#include "SessionDialogs.h"

#include <HalvaneDoc.h>
#include <MessageBox.h>

#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace {

const QByteArray DroppedText = "The connection has dropped.";
const QByteArray WordLostText =
    "  Brindlepax has lost connection, changes made to the document you have open in Microsoft Word will not "
    "be saved.  Please close Microsoft Word, reconnect Brindlepax, and check your document.";
const QByteArray NeedsPasswordText = "Secure Connections will require a password on logins";

// Code of the workstation variable that reports whether the user asked for a password change in
// the login dialog.
constexpr unsigned char ChangePasswordVariable = 200;

bool IsLocalHost(const QByteArray& host)
{
    return host == "localhost" || host == "127.0.0.1";
}

// The host's dotted IPv4 address; empty when it cannot be resolved.
QByteArray DottedAddress(const QByteArray& host)
{
    QHostAddress address;
    // A literal IPv4 address is returned without a lookup. Anything else goes to
    // QHostInfo::fromName, which blocks until the lookup ends.
    if (address.setAddress(QString::fromLatin1(host)) && address.protocol() == QAbstractSocket::IPv4Protocol)
        return address.toString().toLatin1();
    for (const QHostAddress& found : QHostInfo::fromName(QString::fromLatin1(host)).addresses())
        if (found.protocol() == QAbstractSocket::IPv4Protocol)
            return found.toString().toLatin1();
    return {};
}

// The login name of a chart cart, also used as the tunnel's login. Cart 7 becomes "tvcart07", cart
// 42 "tvcart42" and cart 123 "tvc123".
QByteArray CartIdentity(int cartNumber)
{
    return cartNumber < 100 ? QByteArray("tvcart") + QByteArray::number(cartNumber).rightJustified(2, '0')
                            : QByteArray("tvc") + QByteArray::number(cartNumber).rightJustified(3, '0');
}

} // namespace

CSessionLink::CSessionLink(CHalvaneDoc& doc, SessionApplication& application, SessionDialogs& dialogs,
                           LoginTimerSource& timers, std::shared_ptr<TransportFactory> transports)
    : m_doc(doc),
      m_app(application),
      m_dialogs(dialogs),
      m_transports(std::move(transports)),
      m_login(doc, *this, dialogs, timers)
{
    // The document keeps a plain pointer to the automation, which is a member of this object, so
    // the destructor has to clear it again.
    m_doc.setLoginHook(&m_login);
}

CSessionLink::~CSessionLink()
{
    // A port above 2999 is taken to be a tunnel's local port; the default 2003 lies below that and
    // has no helper to end.
    if (m_secureConnection && m_doc.hostPort > 2999)
        m_app.KillTunnelHelper(m_doc.hostPort);
    m_doc.setLoginHook(nullptr);
    m_doc.setConnection(nullptr);
}

int CSessionLink::hostPort() const
{
    return m_doc.hostPort;
}

// The user pointer is the session handed over when the line was opened. RetireConnection sets it
// to null, so late events of a retired connection end here.
void CSessionLink::TransportCallback(unsigned event, void* data, void* user)
{
    if (auto* link = static_cast<CSessionLink*>(user))
        link->OnTransportEvent(event, data);
}

void CSessionLink::OnTransportEvent(unsigned event, void* data)
{
    switch (event) {
    case TransportReceived:
        // While TakeOverConnection runs, new bytes are set aside, because older input still has to
        // be put in front of them.
        if (m_moving) {
            m_arrivedWhileMoving += TransportBytes(data);
        } else {
            m_login.OnHostOutput();
            m_doc.ProcessHostData(TransportBytes(data));
        }
        break;
    case TransportClosed:
        // A connect that failed was already reported by the transport.
        if (data && !m_doc.connected) {
            OnFileClose();
            break;
        }
        // A result of 1 means another window handled the drop or this one is closing, so the
        // time-clock status is left alone.
        if (OnConnectionDropped(0) == 0)
            OnTimeClockConnectEvent(1);
        break;
    case TransportWritable:
        m_doc.OnConnectionWritable();
        break;
    case TransportListening:
    case TransportAccepted:
    case TransportPeerClosed:
        OnTimeClockConnectEvent(int(event));
        break;
    default:
        break;
    }
}

// Takes ownership and wires the connection into the document through a LoginConnHostConnection. A
// null connection just leaves the document detached.
void CSessionLink::Attach(std::unique_ptr<CLoginConn> connection)
{
    RetireConnection();
    m_connection = std::move(connection);
    if (!m_connection)
        return;
    m_hostConnection = std::make_unique<LoginConnHostConnection>(*m_connection, [this] { OnLineDropped(); });
    m_doc.setConnection(m_hostConnection.get());
}

void CSessionLink::RetireConnection()
{
    if (!m_connection && !m_hostConnection)
        return;
    // Detach the document before its connection object is moved away, so that it no longer holds a
    // pointer to something about to be deleted.
    m_doc.setConnection(nullptr);
    if (m_connection) {
        m_connection->SetOwner(nullptr, nullptr);
        m_retired.push_back(std::move(m_connection));
    }
    if (m_hostConnection)
        m_retiredHostConnections.push_back(std::move(m_hostConnection));
    // The transport may be inside its own notification now.
    QTimer::singleShot(0, this, [this] {
        // The wrappers go first because each was built on a reference to one of the connections.
        // With this as the timer's context, nothing runs once the session is gone; the vectors are
        // then destroyed with it.
        m_retiredHostConnections.clear();
        m_retired.clear();
    });
}

void CSessionLink::OnLineDropped()
{
    // The host's 0xFF: the line goes down as a lost connection does, once
    // the current pass is over.
    const CLoginConn* dropped = m_connection.get();
    // The pointer is only compared, never followed. If the line was closed or replaced before the
    // timer fires, the drop belongs to an old connection and is ignored.
    QTimer::singleShot(0, this, [this, dropped] {
        if (m_connection.get() == dropped && OnConnectionDropped(0) == 0)
            OnTimeClockConnectEvent(1);
    });
}

// Sets the nesting count of the host data processor to 0 while a connect is under way. In
// OnOpenDocument every way out after this call, including those through ConnectWithLogin, ends in
// RearmProcessor.
void CSessionLink::SuspendProcessor()
{
    m_doc.hostData.processNesting = 0;
}

void CSessionLink::RearmProcessor()
{
    m_doc.hostData.processNesting = 1;
}

bool CSessionLink::StartSecureTunnel(const QByteArray& user, const QByteArray& password, int securePort)
{
    SecureTunnel::Request request;
    request.login = user;
    request.password = password;
    // The address is the one ResolveProfileHost stored, so the profile's host must have been
    // resolved before a tunnel is started.
    request.host = m_app.GetHostAddress();
    request.securePort = securePort;
    request.hostPort = theConnectionContext().rloginPort;
    const SecureTunnel::Outcome outcome = m_app.StartSecureTunnel(request);
    if (outcome.result != SecureTunnel::Result::Up) {
        MessageBox::show(outcome.reason, MessageBox::Ok, MessageBox::Error);
        return false;
    }
    // From here the session connects to the tunnel's local end. The value also marks the tunnel
    // for StopTunnel and the destructor, which go by ports above 2999.
    m_doc.hostPort = outcome.localPort;
    return true;
}

// A name that cannot be resolved stores an empty address; ConnectChartCart takes that as a sign to
// resolve again.
void CSessionLink::ResolveProfileHost(const QByteArray& host)
{
    m_app.SetHostAddress(DottedAddress(host));
}

// Returns false when the profile is missing or the line or tunnel could not be opened. True does
// not mean connected: a chart cart still waits for its dialog, and a cancelled login dialog also
// gives true.
bool CSessionLink::OnOpenDocument(const QByteArray& name)
{
    OnFileClose();
    m_doc.ResetScreen(-1, -1);
    m_app.KillOrphanTunnelHelpers();

    m_doc.connected = 0;
    // Attached before the profile is looked up, because OnFileClose closes a secondary window only
    // when there was a connection to retire.
    Attach(std::make_unique<CLoginConn>(m_transports));
    m_sessionName = name;
    CCommOptsDlg* profile = m_app.GetSessionProfile(name);
    if (!profile) {
        OnFileClose();
        return false;
    }
    m_login.quietLogin = m_app.GetUseLoginDialog();
    profile->useLoginDialog = m_login.quietLogin;

    const int station = m_doc.stationFunction;
    // A chart cart stops here with its dialog open. The host is not resolved yet; ConnectChartCart
    // does that and opens the line when the dialog closes.
    if (station == 1) {
        if (!m_chartCartStartOpen) {
            m_secureConnection = profile->secure;
            ShowChartCartStart();
        }
        return true;
    }
    if (station == 2) {
        emit m_doc.terminal().caretVisibleChanged(false);
        m_app.ShowPcBackupDialog(m_doc);
    }
    SuspendProcessor();
    ResolveProfileHost(profile->host);

    const bool loginStation = station == 0 || station == 4 || station == 6 || station == 7;
    // The login dialog is for named remote hosts only. Auto login, a local host or an empty host,
    // as with a serial line, goes on to the direct open below.
    if (loginStation && m_app.GetUseLoginDialog() && !profile->autoLogin && !profile->host.isEmpty()
        && !IsLocalHost(profile->host))
        return ConnectWithLogin() != 0;

    // No login dialog is used on this road, so OnConnectionDropped must not keep silent about a
    // drop after a failed login.
    m_login.quietLogin = false;
    // PC-backup and time-clock stations listen for the host: no tunnel.
    const bool listening = station == 2 || station == 3;
    if (profile->secure && !listening) {
        // Only the login dialog gives the tunnel its credentials.
        MessageBox::show(QString::fromLatin1(NeedsPasswordText), MessageBox::Ok, MessageBox::Error);
        OnFileClose();
        RearmProcessor();
        return false;
    }
    // Opened on the fixed port, not on the document's hostPort, since no tunnel exists on this
    // road.
    if (!m_connection->Open(*profile, &CSessionLink::TransportCallback, this, RloginPort)) {
        OnFileClose();
        RearmProcessor();
        return false;
    }
    if ((profile->autoLogin && station != 5) || m_app.isTimeClockRun())
        m_login.StartAutoLogin(0, profile->loginName, profile->password, profile->dialupPassword,
                               !profile->initString.isEmpty());
    RearmProcessor();
    return true;
}

// Returns 0 only when the tunnel or the line could not be opened; a cancelled dialog, or having no
// connection or profile to work with, counts as 1.
int CSessionLink::ConnectWithLogin()
{
    CCommOptsDlg* profile = m_app.GetSessionProfile(m_sessionName);
    if (!m_connection || !profile) {
        RearmProcessor();
        return 1;
    }
    const QByteArray prompt = "Enter your login and password for " + m_app.GetHostAddress();
    m_secureConnection = profile->secure && m_login.quietLogin;
    LoginDialogAnswer answer = m_dialogs.runLoginDialog(prompt, m_secureConnection);
    if (!answer.confirmed) {
        OnFileClose();
        m_app.SetWorkstationVariable(m_doc, ChangePasswordVariable, "CHANGETORVPWD=FALSE");
        RearmProcessor();
        return 1;
    }
    // The tunnel must be up before Open, because it replaces the hostPort that Open is given.
    if (m_secureConnection && !StartSecureTunnel(answer.userName, answer.password, profile->securePort)) {
        WipeSecret(answer.password);
        OnFileClose();
        RearmProcessor();
        return 0;
    }
    if (!m_connection->Open(*profile, &CSessionLink::TransportCallback, this, m_doc.hostPort)) {
        OnFileClose();
        RearmProcessor();
        return 0;
    }
    // Cleared for the new attempt, since OnConnectionDropped uses it to decide whether a drop is
    // announced.
    m_login.loginFailed = false;
    m_app.SetWorkstationVariable(m_doc, ChangePasswordVariable,
                                 answer.changePassword ? "CHANGETORVPWD=TRUE" : "CHANGETORVPWD=FALSE");
    m_login.StartAutoLogin(0, answer.userName, answer.password, {}, false);
    // Wiped only after the automation has been given the password; the tunnel failure above wipes
    // it as well.
    WipeSecret(answer.password);
    RearmProcessor();
    return 1;
}

void CSessionLink::ShowChartCartStart()
{
    // Keeps OnOpenDocument and Reconnect from showing a second dialog; ConnectChartCart clears it.
    m_chartCartStartOpen = true;
    // The dialog is modeless and may outlive the session, so its callback holds a guarded pointer
    // and does nothing once the session is deleted.
    QPointer<CSessionLink> self(this);
    m_dialogs.showChartCartStart(m_doc.options.cartNumber, m_secureConnection,
                                 [self](int cartNumber, const QByteArray& password) {
                                     if (self)
                                         self->ConnectChartCart(cartNumber, password);
                                 });
}

// Second half of the chart-cart road, run however the dialog was closed. The cart number is stored
// first, so the next dialog opens with it.
void CSessionLink::ConnectChartCart(int cartNumber, const QByteArray& password)
{
    m_doc.options.cartNumber = cartNumber;
    m_doc.SaveOptions();
    m_chartCartStartOpen = false;
    CCommOptsDlg* profile = m_app.GetSessionProfile(m_sessionName);
    if (m_doc.stationFunction == 1 && m_app.GetHostAddress().isEmpty() && profile)
        ResolveProfileHost(profile->host);
    if (m_secureConnection && (!profile || !StartSecureTunnel(CartIdentity(cartNumber), password, profile->securePort))) {
        OnFileClose();
        return;
    }
    // The automation is started before the line is opened here. If the open fails, OnFileClose
    // resets it.
    m_login.StartAutoLogin(1, CartIdentity(cartNumber), password, {}, false);
    if (!m_connection
        || !m_connection->OpenProfile(m_sessionName, &CSessionLink::TransportCallback, this, m_doc.hostPort))
        OnFileClose();
}

// With a connection object still attached only the login step is repeated. After a close there is
// none, so the last session profile is opened from the start.
void CSessionLink::Reconnect()
{
    if (m_connection) {
        if (m_doc.stationFunction == 1 && !m_chartCartStartOpen)
            ShowChartCartStart();
        else
            ConnectWithLogin();
    } else {
        OnFileClose();
        OnOpenDocument(m_sessionName);
    }
    // The pass that called us re-arms it when it ends.
    SuspendProcessor();
}

// Connects without a profile or login automation and leaves m_sessionName alone, so a later
// Reconnect can go back to the profile. The returned pointer stays owned by the session; it is
// null on failure.
CLoginConn* CSessionLink::ConnectByName(const QByteArray& host, int port)
{
    OnFileClose();
    m_doc.connected = 0;
    Attach(std::make_unique<CLoginConn>(m_transports));
    if (!m_connection->ConnectTo(host, port, &CSessionLink::TransportCallback, this)) {
        OnFileClose();
        return nullptr;
    }
    return m_connection.get();
}

void CSessionLink::StopTunnel()
{
    if (m_doc.hostPort > 2999)
        m_app.KillTunnelHelper(m_doc.hostPort);
    m_doc.hostPort = RloginPort;
}

// Returns 1 only when this window was closed as well, otherwise 0. It may be called again with
// nothing open: m_connection is null by then, so the map server and window steps are skipped.
int CSessionLink::OnFileClose()
{
    if (!m_app.windowIdFromCommandLine() && !m_app.isSecondaryWindow(*this))
        m_app.SetWindowId({});
    m_doc.ResetSession();
    m_login.ResetLoginState();
    // Ends the tunnel and puts hostPort back to the default; otherwise the next open could aim at
    // a dead local port.
    if (m_secureConnection && m_doc.hostPort > 2999)
        StopTunnel();
    if (m_connection) {
        RetireConnection();
        m_app.CloseMapServerConnection();
        if (m_app.CloseWindowOf(*this))
            return 1;
    }
    return OnTimeClockConnectEvent(1);
}

int CSessionLink::OnConnectionDropped(int forgetRecentSite)
{
    m_app.CloseTemporaryView(*this);
    CSessionLink* first = m_app.ActivateFirstWindow(*this);
    // Several windows can share one connection. The first of them handles the drop, so it is
    // handled and reported once.
    if (first && first != this) {
        m_app.ActivateWindowsOf(*this);
        first->OnConnectionDropped(forgetRecentSite);
        return 1;
    }
    if (forgetRecentSite)
        m_app.RemoveRecentSite(m_sessionName);
    if (m_app.CloseWindowOf(*this))
        return 1;
    OnFileClose();
    // During a chart cart's log-out keys the line is only closed. OnChartCartLogout calls this
    // again when the keys are done.
    if (m_exiting) {
        m_droppedWhileExiting = true;
        return 0;
    }
    if (m_secureConnection)
        StopTunnel();
    const int station = m_doc.stationFunction;
    if (station == 1) {
        CCommOptsDlg startup;
        // A chart cart goes straight back to its startup profile without a message. OnOpenDocument
        // has set m_secureConnection anew by then, so this return comes before it is cleared
        // below.
        if (startup.LoadStartupProfile() && OnOpenDocument(startup.profileName))
            return 0;
    }
    // Silent for station 5, and after a failed login on the login dialog's road.
    if (station != 5 && !(m_login.quietLogin && m_login.loginFailed)) {
        QByteArray text = DroppedText;
        if (m_app.WatchedWordDocumentOpen(m_doc)) {
            m_app.StopWordWatch(m_doc);
            text += WordLostText;
        }
        MessageBox::show(QString::fromLatin1(text), MessageBox::Ok, MessageBox::Warning);
    }
    m_secureConnection = false;
    return 0;
}

void CSessionLink::OnChartCartLogout(bool running)
{
    m_exiting = running;
    // The exchange clears the mark as it is read, so a drop during log-out is replayed once. While
    // the keys still run the mark is not touched.
    if (running || !std::exchange(m_droppedWhileExiting, false))
        return;
    if (OnConnectionDropped(0) == 0)
        OnTimeClockConnectEvent(1);
}

int CSessionLink::DisconnectAndReset(int rows, int columns)
{
    OnFileClose();
    m_doc.ResetScreen(rows, columns);
    return 1;
}

// Hands ownership to the caller and deletes the wrapper built on the connection. The transport
// goes on reporting to this session until TakeOverConnection calls SetOwner.
std::unique_ptr<CLoginConn> CSessionLink::ReleaseConnection()
{
    // The flag stays: the window taking the connection over copies it.
    const int connected = m_doc.connected;
    m_doc.setConnection(nullptr);
    m_doc.connected = connected;
    m_hostConnection.reset();
    return std::move(m_connection);
}

int CSessionLink::TakeOverConnection(CSessionLink* source, std::unique_ptr<CLoginConn> connection)
{
    if (!connection)
        return 0;
    m_moving = true;
    const QByteArray before = m_doc.pendingInput;
    Attach(std::move(connection));
    m_connection->SetOwner(this, &CSessionLink::TransportCallback);
    QByteArray taken;
    if (source && source != this) {
        CHalvaneDoc& from = source->m_doc;
        // This is why ReleaseConnection preserves the flag: the new window must know the line is
        // already up.
        m_doc.connected = from.connected;
        taken = std::exchange(from.pendingInput, QByteArray());
        if (source->m_connection)
            source->RetireConnection();
        m_doc.terminal().hostMessage = from.terminal().hostMessage;
        m_doc.terminal().fkeyLabels = from.terminal().fkeyLabels;
        m_doc.terminal().fkeyStrings = from.terminal().fkeyStrings;
    }
    // Input is joined in order of age: with "A" waiting here, "B" waiting in the source window and
    // "C" arriving during the move, the document gets "ABC".
    m_doc.pendingInput = before + taken + std::exchange(m_arrivedWhileMoving, QByteArray());
    m_moving = false;
    return 1;
}

// Does nothing unless the station function is 3, and returns 0 in each case, which lets
// OnFileClose pass the result on.
int CSessionLink::OnTimeClockConnectEvent(int event)
{
    if (m_doc.stationFunction != 3)
        return 0;
    switch (event) {
    case TransportListening:
        m_app.ShowTimeClockStatus(m_doc, "TORV TimeClock Connect Status", "Waiting for Connection...");
        emit m_doc.terminal().caretVisibleChanged(false);
        break;
    case TransportAccepted:
        m_app.ShowTimeClockStatus(m_doc, "TORV TimeClock Connect Status", "Connection Complete!");
        // Leaves the success text up for two seconds. The timer is bound to this session and is
        // dropped with it.
        QTimer::singleShot(2000, this, [this] { CloseTimeClockStatus(TransportAccepted); });
        break;
    case TransportClosed:
    case TransportPeerClosed:
        CloseTimeClockStatus(event);
        break;
    default:
        break;
    }
    return 0;
}

void CSessionLink::CloseTimeClockStatus(int event)
{
    m_app.CloseTimeClockStatus(m_doc);
    emit m_doc.terminal().caretVisibleChanged(true);
    m_doc.ResetSession();
    // Only a close by the peer restarts the client; the end of the two-second notice and a closed
    // line just reset the session and screen.
    if (event == TransportPeerClosed)
        m_app.RestartClient();
    m_doc.ResetScreen(-1, -1);
}

QByteArray CSessionLink::hostAddress() const
{
    return m_app.GetHostAddress();
}

void CSessionLink::showWaitCursor()
{
    m_app.ShowWaitCursor(m_doc);
}

void CSessionLink::setWorkstationVariable(unsigned char code, const QByteArray& text)
{
    m_app.SetWorkstationVariable(m_doc, code, text);
}
