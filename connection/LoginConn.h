#pragma once

#include "TransportEvent.h"

#include <QByteArray>
#include <memory>

class CCommOptsDlg;
class CComPort;
class CTCPSock;
struct DeviceControlBlock;

// Makes the transports of a connection; tests give their own.
class TransportFactory
{
public:
    virtual ~TransportFactory() = default;
    virtual std::unique_ptr<CTCPSock> CreateSocket(bool showErrors);
    virtual std::unique_ptr<CComPort> CreatePort(const DeviceControlBlock& block);
};

// A host session's connection: exactly one transport, a TCP socket or a
// serial port, opened from a session profile and reporting to its owner
// through one callback.
class CLoginConn
{
public:
    explicit CLoginConn(std::shared_ptr<TransportFactory> factory = {});
    ~CLoginConn();
    CLoginConn(const CLoginConn&) = delete;
    CLoginConn& operator=(const CLoginConn&) = delete;

    // 1 opened or connecting, 0 failed. localPort is the secure tunnel's
    // local end, used only for secure profiles.
    int Open(CCommOptsDlg& profile, TransportCallbackFn callback, void* user, int localPort);
    // Open() with the profile of that name; 0 when there is none.
    int OpenProfile(const QByteArray& name, TransportCallbackFn callback, void* user, int localPort);
    // A plain TCP connection without greeting.
    int ConnectTo(const QByteArray& host, int port, TransportCallbackFn callback, void* user);

    // Bytes taken, 0, or -1 on a socket error; 0 without a transport.
    int Send(const char* bytes, int length, int flags = 0);
    bool IsSerial() const { return m_serialPort != nullptr; }
    void SetHold(bool hold);
    void ReleaseHold() { SetHold(false); }
    // The user pointer is always replaced, the callback only when given.
    void SetOwner(void* user, TransportCallbackFn callback);
    // The PC's IPv4 address for this session.
    QByteArray GetLocalAddress() const;
    void StartCardReader();

    CTCPSock* socket() const { return m_socket.get(); }
    CComPort* serialPort() const { return m_serialPort.get(); }

private:
    std::shared_ptr<TransportFactory> m_factory;
    std::unique_ptr<CTCPSock> m_socket;
    std::unique_ptr<CComPort> m_serialPort;
};
