#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// A serial line's settings in the layout that session profiles store: the
// baud rate, the 32-bit flag word, the XON/XOFF limits, the character format
// and the special characters.
struct DeviceControlBlock
{
    // Bits of the flag word.
    enum Flag : quint32 {
        Binary = 0x0001,
        ParityCheck = 0x0002,
        OutxCtsFlow = 0x0004,
        OutxDsrFlow = 0x0008,
        DtrControlMask = 0x0030,
        DsrSensitivity = 0x0040,
        TxContinueOnXoff = 0x0080,
        OutX = 0x0100,
        InX = 0x0200,
        ErrorCharFlag = 0x0400,
        NullStrip = 0x0800,
        RtsControlMask = 0x3000,
        AbortOnError = 0x4000,
    };
    enum LineControl { Disable = 0, Enable = 1, Handshake = 2, Toggle = 3 };
    enum ParityKind { NoParity = 0, OddParity = 1, EvenParity = 2, MarkParity = 3, SpaceParity = 4 };
    enum StopBitsKind { OneStopBit = 0, OneAndHalfStopBits = 1, TwoStopBits = 2 };

    quint32 baudRate = 9600;
    quint32 flags = Binary | ParityCheck | (Enable << 4) | (Enable << 12);
    quint16 xonLimit = 100;
    quint16 xoffLimit = 100;
    quint8 byteSize = 8;
    quint8 parity = NoParity;
    quint8 stopBits = OneStopBit;
    char xonChar = 0x11;
    char xoffChar = 0x13;
    char errorChar = 0;
    char eofChar = 0;
    char evtChar = 0;

    bool operator==(const DeviceControlBlock&) const = default;

    int dtrControl() const { return int((flags & DtrControlMask) >> 4); }
    void setDtrControl(int control) { flags = (flags & ~DtrControlMask) | (quint32(control & 3) << 4); }
    int rtsControl() const { return int((flags & RtsControlMask) >> 12); }
    bool has(Flag flag) const { return (flags & flag) != 0; }
};

// An open serial device (termios) with a watcher thread that reports the
// line's events. Events use the Win32 communication-event bits so that the
// port's owner can treat them as the system always did.
class SerialPort
{
public:
    enum Event : unsigned {
        RxChar = 0x01,
        TxEmpty = 0x04,
        DsrChange = 0x10,
        CarrierChange = 0x20,
        Break = 0x40,
        LineError = 0x80,
        // Not a Win32 event: the device went away (hang-up, unplugged).
        Removed = 0x10000,
    };

    // The modem status lines, asked by the watcher each round.
    class ModemStatus
    {
    public:
        enum Line : int { Carrier = 0x1, DataSetReady = 0x2 };
        virtual ~ModemStatus() = default;
        // The lines that are up, or -1 when the device has no modem lines.
        virtual int lines(int fd) = 0;
    };

    // Called on the watcher thread with each non-empty event mask.
    using EventSink = std::function<void(unsigned mask)>;

    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens an existing device for exclusive use; false when it does not
    // exist, is no terminal or another program holds it.
    bool open(const QString& device);
    bool isOpen() const { return m_fd >= 0; }
    // Applies the settings; reads return at once with what has arrived.
    bool apply(const DeviceControlBlock& block);
    bool purge();
    void setDtr(bool on);
    void setRts(bool on);

    // At most max bytes of what has arrived; never waits. Reading lets the
    // watcher report the next arrival.
    QByteArray read(int max);
    // Writes all bytes, waiting while the line is busy; the count written
    // (less after an error or when the line made no progress for 10 seconds).
    qint64 write(const QByteArray& bytes);

    // Set before the watcher starts; the watcher asks it on its own thread.
    void setModemStatus(std::shared_ptr<ModemStatus> status);
    // Starts the watcher for the events in mask.
    bool startWatcher(unsigned mask, EventSink sink);
    // Stops the watcher and returns when it has ended.
    void stopWatcher();

    // Stops the watcher, drops DTR and RTS, purges and closes the device.
    void close();

private:
    void watch(int modem);
    void wake();
    bool outputQueueEmpty() const;

    int m_fd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    unsigned m_mask = 0;
    EventSink m_sink;
    std::shared_ptr<ModemStatus> m_modemStatus;
    std::thread m_watcher;
    std::atomic<bool> m_run{false};
    std::atomic<bool> m_rxReported{false};
    std::atomic<bool> m_txPending{false};
};
