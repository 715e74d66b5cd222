/*
 * Carries bytes over a serial line and reports what happens on it through one callback with a user
 * pointer. Create has to run before Open, which configures the port and starts a watcher thread.
 * The watcher only posts event masks to this object; event() unpacks them on the object's own
 * thread, and OnCommEvent reads the data and calls the owner. DestroyWindow ends this traffic, and
 * the destructor runs it too.
 */
#include "ComPort.h"

#include "ConnectionContext.h"
#include "SystemSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>

namespace {

// The port's private event message.
const QEvent::Type CommEventType = QEvent::Type(QEvent::User + 0x401);

class CommEvent : public QEvent
{
public:
    explicit CommEvent(unsigned mask) : QEvent(CommEventType), mask(mask) {}
    const unsigned mask;
};

} // namespace

CComPort::CComPort(const DeviceControlBlock* block)
{
    if (block)
        m_block = *block;
}

CComPort::~CComPort()
{
    DestroyWindow();
}

int CComPort::Create()
{
    setObjectName(QStringLiteral("ComPortWnd"));
    m_created = true;
    return 1;
}

QString CComPort::DevicePath(const QByteArray& deviceName)
{
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QString name = QString::fromLatin1(deviceName);
    const auto match = com.match(name);
    if (!match.hasMatch())
        return name;
    // COM3 uses the setting named COM3 and falls back to /dev/ttyS2, as the tty numbers start at
    // 0. The name "com3" finds the same setting because it is upper-cased; "COM0" does not match
    // and is passed on as it stands.
    const QByteArray fallback = "/dev/ttyS" + QByteArray::number(match.captured(1).toInt() - 1);
    return QString::fromLocal8Bit(SystemSettings::value(deviceName.toUpper(), fallback));
}

int CComPort::Open(const QByteArray& deviceName, TransportCallbackFn callback, void* user)
{
    m_carrierSeen = false;
    SetCallback(callback, user);
    if (!m_created || !m_port.open(DevicePath(deviceName)))
        return 0;
    // Unless the block asks for a DTR handshake, DTR is switched on and output does not wait for
    // DSR. The change stays in m_block, so it also shows in deviceControlBlock().
    if (m_block.dtrControl() != DeviceControlBlock::Handshake) {
        m_block.flags &= ~DeviceControlBlock::OutxDsrFlow;
        m_block.setDtrControl(DeviceControlBlock::Enable);
    }
    if (!m_port.apply(m_block) || !m_port.purge()) {
        m_port.close();
        return 0;
    }
    // The watcher ends before this object does (DestroyWindow).
    const bool started = m_port.startWatcher(EventMask, [this](unsigned mask) {
        // Runs on the watcher thread, so it touches no members; postEvent is thread-safe and takes
        // ownership of the event.
        QCoreApplication::postEvent(this, new CommEvent(mask));
    });
    if (!started) {
        m_port.close();
        return 0;
    }
    // The first writable notice comes before Open returns, so the owner must be ready to write by
    // then.
    if (m_callback)
        m_callback(TransportWritable, nullptr, m_user);
    return 1;
}

int CComPort::Write(const char* bytes, int length)
{
    if (length <= 0)
        return 0;
    return int(m_port.write(QByteArray::fromRawData(bytes, length)));
}

int CComPort::SetState(const DeviceControlBlock* block)
{
    if (block)
        m_block = *block;
    // On a closed port the block is just kept for the next Open, and that counts as success.
    if (!m_port.isOpen())
        return 1;
    return m_port.apply(m_block) ? 1 : 0;
}

void CComPort::DestroyWindow()
{
    // The port closes first, so that the watcher posts nothing more; the events already queued are
    // then dropped and no callback follows for a closed line.
    m_port.close();
    QCoreApplication::removePostedEvents(this, CommEventType);
}

void CComPort::SetCallback(TransportCallbackFn callback, void* user)
{
    m_callback = callback;
    m_user = user;
}

void CComPort::setModemStatus(std::shared_ptr<SerialPort::ModemStatus> status)
{
    m_port.setModemStatus(std::move(status));
}

bool CComPort::event(QEvent* event)
{
    if (event->type() != CommEventType)
        return QObject::event(event);
    OnCommEvent(static_cast<CommEvent*>(event)->mask);
    return true;
}

void CComPort::OnCommEvent(unsigned mask)
{
    // Line errors: termios keeps no error state to clear.
    QPointer<CComPort> self(this);
    if ((mask & SerialPort::RxChar) && m_port.isOpen()) {
        QByteArray received = m_port.read(ReadPiece);
        if (!received.isEmpty() && m_callback) {
            m_callback(TransportReceived, &received, m_user);
            // The callback may delete this port. The guard pointer is then null, and no member may
            // be touched any more.
            if (!self)
                return;
        }
    }
    if ((mask & SerialPort::TxEmpty) && m_callback) {
        m_callback(TransportWritable, nullptr, m_user);
        if (!self)
            return;
    }
    if (mask & SerialPort::CarrierChange) {
        // The first carrier event after Open only sets the flag. From the second one on, a remote
        // time clock ends the program with exit code 2.
        if (!m_carrierSeen)
            m_carrierSeen = true;
        else if (theConnectionContext().isRemoteTimeClock() && theConnectionContext().quit)
            theConnectionContext().quit(2);
    }
    // A line whose device is gone is closed, and the owner hears of it: the
    // session would otherwise look connected forever.
    if ((mask & SerialPort::Removed) && m_port.isOpen()) {
        DestroyWindow();
        // This stays the last step because the callback may delete the port; isOpen() is already
        // false when the owner hears of it.
        if (m_callback)
            m_callback(TransportClosed, nullptr, m_user);
    }
}
