/*
 * Replaces the socket and serial port classes so that code using a TransportFactory can be driven
 * without a network or a device. FakeFactory owns one FakeLog and passes it by reference to the
 * sockets and ports it makes, so their calls land in one ordered list and their bytes in one
 * buffer. A test sets the result fields first, runs the code, then reads the log. The transports
 * keep that reference, so the factory has to outlive them.
 */
#pragma once

#include "ComPort.h"
#include "LoginConn.h"
#include "TCPSock.h"

#include <QStringList>

// What the fake transports were asked to do, in order.
struct FakeLog
{
    QStringList calls;
    // Bytes from sockets and ports joined together, with no mark where one write ends and the next
    // begins.
    QByteArray written;
    // Overwritten by each new port, so it shows the latest one.
    DeviceControlBlock portBlock;
    // Shared by ConnectTo, RLConnectTo and Listen; a test that needs different answers changes it
    // between the calls.
    int connectResult = 1;
    int openResult = 1;
};

class FakeSocket : public CTCPSock
{
public:
    explicit FakeSocket(FakeLog& log, bool showErrors) : CTCPSock(showErrors), m_log(log)
    {
        m_log.calls << QStringLiteral("socket showErrors=%1").arg(showErrors);
    }
    int ConnectTo(const QByteArray& host, int port) override
    {
        m_log.calls << QStringLiteral("ConnectTo %1 %2").arg(QString::fromLatin1(host)).arg(port);
        return m_log.connectResult;
    }
    int RLConnectTo(const QByteArray& host, int port) override
    {
        m_log.calls << QStringLiteral("RLConnectTo %1 %2").arg(QString::fromLatin1(host)).arg(port);
        return m_log.connectResult;
    }
    int Listen(int port, const QHostAddress&) override
    {
        m_log.calls << QStringLiteral("Listen %1").arg(port);
        return m_log.connectResult;
    }
    int Send(const char* bytes, int length, int) override
    {
        // Writes add no entry to calls, so their order relative to SetHold or a connect cannot be
        // read from the log.
        m_log.written.append(bytes, length);
        return length;
    }
    void SetHold(bool hold) override { m_log.calls << QStringLiteral("SetHold %1").arg(hold); }

private:
    FakeLog& m_log;
};

class FakePort : public CComPort
{
public:
    FakePort(FakeLog& log, const DeviceControlBlock& block) : CComPort(&block), m_log(log)
    {
        m_log.portBlock = block;
        m_log.calls << QStringLiteral("port");
    }
    int Create() override
    {
        m_log.calls << QStringLiteral("Create");
        return 1;
    }
    int Open(const QByteArray& name, TransportCallbackFn callback, void* user) override
    {
        // The callback is handed on before the result is chosen, so this happens even when
        // openResult is set to a failure.
        SetCallback(callback, user);
        m_log.calls << QStringLiteral("Open %1").arg(QString::fromLatin1(name));
        return m_log.openResult;
    }
    int Write(const char* bytes, int length) override
    {
        m_log.written.append(bytes, length);
        return length;
    }
    void DestroyWindow() override { m_log.calls << QStringLiteral("DestroyWindow"); }

private:
    FakeLog& m_log;
};

class FakeFactory : public TransportFactory
{
public:
    FakeLog log;
    std::unique_ptr<CTCPSock> CreateSocket(bool showErrors) override
    {
        return std::make_unique<FakeSocket>(log, showErrors);
    }
    std::unique_ptr<CComPort> CreatePort(const DeviceControlBlock& block) override
    {
        return std::make_unique<FakePort>(log, block);
    }
};
