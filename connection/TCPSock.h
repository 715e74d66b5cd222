#pragma once

#include "HostDataTimer.h"
#include "RloginGreeting.h"
#include "TransportEvent.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

// The asynchronous TCP socket of the terminal client, on the UI thread's
// event loop. It connects plainly or with the rlogin-style greeting, or
// listens for one station at a time, and reports to its owner through a
// TransportCallbackFn. WinSock error texts are shown when the socket was made
// with showErrors.
class CTCPSock : public QObject
{
    Q_OBJECT
public:
    // Bytes that may wait in the socket's write buffer before Send() answers
    // "would block".
    static constexpr qint64 SendBufferLimit = 64 * 1024;

    explicit CTCPSock(bool showErrors);
    ~CTCPSock() override;

    void SetCallback(TransportCallbackFn callback, void* user);
    TransportCallbackFn callback() const { return m_callback; }
    void* user() const { return m_user; }

    virtual int ConnectTo(const QByteArray& host, int port);
    virtual int RLConnectTo(const QByteArray& host, int port);
    virtual int Listen(int port, const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4));
    // Bytes taken; 0 when the socket would block (nothing is kept); -1 on error.
    virtual int Send(const char* bytes, int length, int flags = 0);
    virtual void SetHold(bool hold);
    virtual QByteArray GetLocalAddress() const;
    // Deletes the accepted child, then closes the socket; raises no event.
    virtual void Close();
    void ReportError(int code, const QByteArray& context);

    int listeningPort() const;
    CTCPSock* acceptedChild() const { return m_child.get(); }

protected:
    void OnConnect(int error);
    void OnSend(int error);
    void OnReceive(int error);
    void OnClose(int error);
    void OnAccept();
    // A connected socket failed other than by being closed or reset.
    void OnReceiveFailed(int code);

private:
    CTCPSock(CTCPSock* parent, QTcpSocket* accepted);

    enum class Kind { Plain, Rlogin };
    int StartConnect(Kind kind);
    void Attach(QTcpSocket* socket);
    void DiscardSocket();
    void OnSocketError();
    void OnDisconnected();
    // Runs a failure notification of the socket now, or after Send() when
    // the socket raised it inside Send().
    void AfterSend(void (CTCPSock::*handler)());
    void OnWritten();
    void ChildClosed();
    void ShowText(const QByteArray& text);
    // Calls the owner; false when the owner deleted this socket meanwhile.
    bool Raise(unsigned event, void* data = nullptr);
    bool DeliverReceived(const QByteArray& bytes);
    void RecordLoginServer();

    TransportCallbackFn m_callback = nullptr;
    void* m_user = nullptr;
    std::unique_ptr<CTCPSock> m_child;
    CTCPSock* m_parent = nullptr;
    QTcpSocket* m_socket = nullptr;
    QTcpServer* m_server = nullptr;
    bool m_rlogin = false;
    QByteArray m_host;
    int m_port = 0;
    bool m_hold = false;
    bool m_listening = false;
    bool m_connecting = false;
    bool m_connected = false;
    bool m_wouldBlock = false;
    bool m_sending = false;
    bool m_failedInSend = false;
    const bool m_showErrors;
    int m_localServerStarts = 0;
    int m_lastError = 0;
    std::optional<QByteArray> m_pending;
    NulSkipper m_skipNuls;
    // Delivers the next piece of received data in a later pass of the loop.
    HostDataTimer m_receiveRest{[this] { OnReceive(0); }};
};
