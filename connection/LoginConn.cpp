/*
 * Opens a connection over a TCP socket or a serial port and sends bytes through whichever exists.
 * Open chooses between them from the profile and the station settings, while ConnectTo goes
 * straight to a host and port. Both objects come from the factory, and the opening methods return
 * 0 when no connection object could be made.
 */
#include "LoginConn.h"

#include "CardReader.h"
#include "ComPort.h"
#include "CommOptsDlg.h"
#include "ConnectionContext.h"
#include "IniFile.h"
#include "TCPSock.h"

#include <QHostInfo>

std::unique_ptr<CTCPSock> TransportFactory::CreateSocket(bool showErrors)
{
    return std::make_unique<CTCPSock>(showErrors);
}

std::unique_ptr<CComPort> TransportFactory::CreatePort(const DeviceControlBlock& block)
{
    return std::make_unique<CComPort>(&block);
}

// A null factory is replaced by the standard one, so m_factory is never null.
CLoginConn::CLoginConn(std::shared_ptr<TransportFactory> factory)
    : m_factory(factory ? std::move(factory) : std::make_shared<TransportFactory>())
{
}

CLoginConn::~CLoginConn()
{
    m_socket.reset();
    // The port's window has to go while the port object still exists.
    if (m_serialPort)
        m_serialPort->DestroyWindow();
    m_serialPort.reset();
}

int CLoginConn::Open(CCommOptsDlg& profile, TransportCallbackFn callback, void* user, int localPort)
{
    const ConnectionContext& context = theConnectionContext();
    if (IniFile::profile().readInt("TimeClock", "RFReader", 0) == 1 && context.stationFunction == 3)
        StartCardReader();
    // A running remote time clock ignores the profile's host and so takes the serial road below.
    const QByteArray host = context.isRemoteTimeClock() && context.timeClockRun ? QByteArray() : profile.host;

    if (!host.isEmpty()) {
        m_socket = m_factory->CreateSocket(true);
        if (!m_socket)
            return 0;
        // The callback is set before listening or connecting, so that no early event is missed.
        m_socket->SetCallback(callback, user);
        // Stations with function 2 or 3 wait for the other side to connect.
        if (context.stationFunction == 2 || context.stationFunction == 3)
            return m_socket->Listen(context.stationListenPort);
        // A secure profile connects to localPort on this machine instead of to the host itself.
        if (profile.secure)
            return m_socket->RLConnectTo("localhost", localPort);
        return m_socket->RLConnectTo(host, context.rloginPort);
    }

    m_serialPort = m_factory->CreatePort(profile.dcb);
    // Create has to succeed before Open is tried; the first failure ends the chain.
    if (!m_serialPort || !m_serialPort->Create()
        || !m_serialPort->Open(profile.device, callback, user))
        return 0;
    if (!profile.initString.isEmpty()) {
        const QByteArray init = profile.initString + '\r';
        m_serialPort->Write(init.constData(), int(init.size()));
    }
    return 1;
}

int CLoginConn::OpenProfile(const QByteArray& name, TransportCallbackFn callback, void* user, int localPort)
{
    CCommOptsDlg profile;
    profile.useLoginDialog = theConnectionContext().useLoginDialog;
    if (!profile.FindProfile(name))
        return 0;
    return Open(profile, callback, user, localPort);
}

int CLoginConn::ConnectTo(const QByteArray& host, int port, TransportCallbackFn callback, void* user)
{
    m_socket = m_factory->CreateSocket(true);
    if (!m_socket)
        return 0;
    m_socket->SetCallback(callback, user);
    return m_socket->ConnectTo(host, port);
}

int CLoginConn::Send(const char* bytes, int length, int flags)
{
    // The socket takes precedence; flags have no effect on a serial port.
    if (m_socket)
        return m_socket->Send(bytes, length, flags);
    if (m_serialPort)
        return m_serialPort->Write(bytes, length);
    return 0;
}

void CLoginConn::SetHold(bool hold)
{
    if (m_socket)
        m_socket->SetHold(hold);
}

void CLoginConn::SetOwner(void* user, TransportCallbackFn callback)
{
    // A null callback keeps the present one and changes only the user pointer.
    if (m_socket)
        m_socket->SetCallback(callback ? callback : m_socket->callback(), user);
    if (m_serialPort)
        m_serialPort->SetCallback(callback ? callback : m_serialPort->callback(), user);
}

QByteArray CLoginConn::GetLocalAddress() const
{
    if (!m_socket)
        return "0.0.0.0";
    const QString name = QHostInfo::localHostName().left(260);
    for (const QHostAddress& address : QHostInfo::fromName(name).addresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        // The host name of a Linux PC often names a loopback address, which
        // tells the host nothing about the workstation.
        const QByteArray text = address.toString().toLatin1();
        if (!text.startsWith('0') && !address.isLoopback())
            return text;
    }
    return m_socket->GetLocalAddress();
}

void CLoginConn::StartCardReader()
{
    ::StartCardReader(IniFile::profile().readString("TimeClock", "ComPort", "COM1"));
}
