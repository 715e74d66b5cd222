#pragma once

#include "SerialPort.h"
#include "TransportEvent.h"

#include <QObject>
#include <memory>

// The serial-line transport. A watcher thread waits for the line's events and
// posts each mask to this object, so that reading and every callback happen
// on the UI thread.
class CComPort : public QObject
{
    Q_OBJECT
public:
    // The events the port asks the watcher for: received character,
    // transmit buffer empty, DSR and carrier changes, break, line error, and
    // the device going away.
    static constexpr unsigned EventMask = 0xF5 | SerialPort::Removed;
    static constexpr int ReadPiece = 512;

    explicit CComPort(const DeviceControlBlock* block = nullptr);
    ~CComPort() override;

    // Readies the port to receive its events ("ComPortWnd").
    virtual int Create();
    // 1 opened, 0 failed. The name is "COM1" ... or a device path.
    virtual int Open(const QByteArray& deviceName, TransportCallbackFn callback, void* user);
    // Bytes written; waits until they are.
    virtual int Write(const char* bytes, int length);
    int WriteByte(char byte) { return Write(&byte, 1); }
    // Takes a new block when given and applies it to an open port.
    virtual int SetState(const DeviceControlBlock* block);
    // Stops the watcher and closes the port.
    virtual void DestroyWindow();

    void SetCallback(TransportCallbackFn callback, void* user);
    TransportCallbackFn callback() const { return m_callback; }
    void* user() const { return m_user; }
    const DeviceControlBlock& deviceControlBlock() const { return m_block; }
    bool isOpen() const { return m_port.isOpen(); }

    // Where the modem status lines come from (tests drive their own).
    void setModemStatus(std::shared_ptr<SerialPort::ModemStatus> status);

protected:
    bool event(QEvent* event) override;
    void OnCommEvent(unsigned mask);

private:
    // A device path for a port name: "COMn" through the setting of that name
    // (default /dev/ttyS<n-1>), anything else as given.
    static QString DevicePath(const QByteArray& deviceName);

    DeviceControlBlock m_block;
    SerialPort m_port;
    TransportCallbackFn m_callback = nullptr;
    void* m_user = nullptr;
    bool m_carrierSeen = false;
    bool m_created = false;
};
