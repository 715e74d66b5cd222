#pragma once

#include "LoginAutomation.h"
#include "LoginSessionControl.h"

#include <QByteArray>
#include <QObject>
#include <memory>
#include <vector>

class CHalvaneDoc;
class CLoginConn;
class LoginConnHostConnection;
class SessionApplication;
class SessionDialogs;
class TransportFactory;

// A session document's connect road: the transport callback, the connect
// entry points (a session profile, the login dialog, a chart cart, a
// reconnect, a host named by the host), the disconnect, a dropped line, the
// move of a live session to another window and the connection status of
// time-clock stations. It owns the session's connection object and login
// automation and wires both into the document.
class CSessionLink : public QObject, private LoginSessionControl
{
    Q_OBJECT
public:
    static constexpr int RloginPort = 2003;

    CSessionLink(CHalvaneDoc& doc, SessionApplication& application, SessionDialogs& dialogs,
                 LoginTimerSource& timers = theQtLoginTimers(), std::shared_ptr<TransportFactory> transports = {});
    ~CSessionLink() override;

    static void TransportCallback(unsigned event, void* data, void* user);

    bool OnOpenDocument(const QByteArray& name);
    int ConnectWithLogin();
    void ConnectChartCart(int cartNumber, const QByteArray& password);
    void Reconnect() override;
    CLoginConn* ConnectByName(const QByteArray& host, int port);
    int OnFileClose() override;
    int OnConnectionDropped(int forgetRecentSite) override;
    int DisconnectAndReset(int rows, int columns);
    // This window becomes the one for the connection; source is the window
    // that had it (its pending input, keys and host message come along).
    int TakeOverConnection(CSessionLink* source, std::unique_ptr<CLoginConn> connection);
    // Gives the connection away (for TakeOverConnection of another window).
    std::unique_ptr<CLoginConn> ReleaseConnection();
    int OnTimeClockConnectEvent(int event);

    CHalvaneDoc& document() const { return m_doc; }
    CLoginAutomation& login() { return m_login; }
    CLoginConn* connection() const { return m_connection.get(); }
    QByteArray GetSessionName() const { return m_sessionName; }
    int hostPort() const;
    bool secureConnection() const { return m_secureConnection; }
    bool chartCartStartOpen() const { return m_chartCartStartOpen; }
    // The terminal view runs the chart cart's log-out keys (running) or has
    // sent the last of them. Meanwhile a dropped line is only disconnected;
    // at the end it is handled as dropped.
    void OnChartCartLogout(bool running);

private:
    // LoginSessionControl
    QByteArray hostAddress() const override;
    void showWaitCursor() override;
    void setWorkstationVariable(unsigned char code, const QByteArray& text) override;

    void Attach(std::unique_ptr<CLoginConn> connection);
    void RetireConnection();
    void SuspendProcessor();
    void RearmProcessor();
    void ShowChartCartStart();
    // Starts the tunnel for a secure session; its local port becomes the
    // document's host port. A tunnel that does not come up is reported and
    // the session stays disconnected (never the clear-text road).
    bool StartSecureTunnel(const QByteArray& user, const QByteArray& password, int securePort);
    void ResolveProfileHost(const QByteArray& host);
    void StopTunnel();
    void OnTransportEvent(unsigned event, void* data);
    void OnLineDropped();
    void CloseTimeClockStatus(int event);

    CHalvaneDoc& m_doc;
    SessionApplication& m_app;
    SessionDialogs& m_dialogs;
    std::shared_ptr<TransportFactory> m_transports;
    CLoginAutomation m_login;
    std::unique_ptr<CLoginConn> m_connection;
    std::unique_ptr<LoginConnHostConnection> m_hostConnection;
    // Connections given up inside their own callbacks: deleted afterwards.
    std::vector<std::unique_ptr<CLoginConn>> m_retired;
    std::vector<std::unique_ptr<LoginConnHostConnection>> m_retiredHostConnections;
    QByteArray m_sessionName;
    bool m_secureConnection = false;
    bool m_chartCartStartOpen = false;
    bool m_exiting = false;
    bool m_droppedWhileExiting = false;
    bool m_moving = false;
    QByteArray m_arrivedWhileMoving;
};
