/*
 * Drives a terminal device without blocking reads and reports its events from a watcher thread.
 * The order is open, apply, then startWatcher; read and write work directly on the descriptor,
 * while watch() polls the same descriptor and hands event masks to the sink. The two sides meet in
 * the atomic flags and in a wake pipe that cuts the watcher's poll short. close() ends the thread
 * before it gives up the descriptors.
 */
#include "SerialPort.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// How often the watcher looks at the modem lines and the output queue.
constexpr int WatchIntervalMs = 20;
// Limits one wait without progress, not the whole write: a slow line that keeps taking bytes may
// run far longer.
constexpr int WriteStallMs = 10000;

class TerminalModemStatus : public SerialPort::ModemStatus
{
public:
    int lines(int fd) override
    {
        int bits = 0;
        if (ioctl(fd, TIOCMGET, &bits) != 0)
            return -1;
        return ((bits & TIOCM_CAR) ? Carrier : 0) | ((bits & TIOCM_DSR) ? DataSetReady : 0);
    }
};

speed_t SpeedOf(quint32 baud)
{
    switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    // B0 marks a rate not in the table; as a real speed it would mean hang up, so apply() refuses
    // it before changing anything.
    default: return B0;
    }
}

tcflag_t CharacterSizeOf(quint8 byteSize)
{
    switch (byteSize) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

// Modem-line ioctls fail on devices without modem lines (pseudo terminals);
// such a line simply is not there.
void SetModemLine(int fd, int line, bool on)
{
    ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line);
}

} // namespace

SerialPort::SerialPort() : m_modemStatus(std::make_shared<TerminalModemStatus>()) {}

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::open(const QString& device)
{
    close();
    // O_NOCTTY keeps the device from becoming our controlling terminal, and O_NONBLOCK keeps the
    // open from waiting for a carrier.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios settings {};
    // The file lock turns away programs that also use flock; TIOCEXCL makes later opens of the
    // device fail.
    if (!isatty(fd) || tcgetattr(fd, &settings) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0
        || ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return false;
    }
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    return true;
}

bool SerialPort::apply(const DeviceControlBlock& block)
{
    if (m_fd < 0)
        return false;
    const speed_t speed = SpeedOf(block.baudRate);
    termios settings {};
    if (speed == B0 || tcgetattr(m_fd, &settings) != 0)
        return false;
    // Comes before the settings below, because it resets the character size, parity and XON bits
    // they choose.
    cfmakeraw(&settings);
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    // CLOCAL, set below, lets the line work without a carrier. HUPCL is cleared because close()
    // drops the modem lines itself.
    settings.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | HUPCL);
    settings.c_cflag |= CREAD | CLOCAL | CharacterSizeOf(block.byteSize);
    switch (block.parity) {
    case DeviceControlBlock::OddParity: settings.c_cflag |= PARENB | PARODD; break;
    case DeviceControlBlock::EvenParity: settings.c_cflag |= PARENB; break;
    // With CMSPAR the parity bit is constant: PARODD makes it 1 (mark), its absence 0 (space).
    case DeviceControlBlock::MarkParity: settings.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case DeviceControlBlock::SpaceParity: settings.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (block.parity != DeviceControlBlock::NoParity && block.has(DeviceControlBlock::ParityCheck))
        settings.c_iflag |= INPCK;
    // termios knows one or two stop bits, so one and a half is sent as two.
    if (block.stopBits != DeviceControlBlock::OneStopBit)
        settings.c_cflag |= CSTOPB;
    if (block.has(DeviceControlBlock::OutxCtsFlow) || block.rtsControl() == DeviceControlBlock::Handshake)
        settings.c_cflag |= CRTSCTS;
    if (block.has(DeviceControlBlock::OutX))
        settings.c_iflag |= IXON;
    if (block.has(DeviceControlBlock::InX))
        settings.c_iflag |= IXOFF;
    settings.c_cc[VSTART] = cc_t(block.xonChar);
    settings.c_cc[VSTOP] = cc_t(block.xoffChar);
    // With both at zero a read returns at once, even when nothing has arrived.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (tcsetattr(m_fd, TCSANOW, &settings) != 0)
        return false;
    setDtr(block.dtrControl() != DeviceControlBlock::Disable);
    setRts(block.rtsControl() != DeviceControlBlock::Disable);
    return true;
}

bool SerialPort::purge()
{
    return m_fd >= 0 && tcflush(m_fd, TCIOFLUSH) == 0;
}

void SerialPort::setDtr(bool on)
{
    if (m_fd >= 0)
        SetModemLine(m_fd, TIOCM_DTR, on);
}

void SerialPort::setRts(bool on)
{
    if (m_fd >= 0)
        SetModemLine(m_fd, TIOCM_RTS, on);
}

QByteArray SerialPort::read(int max)
{
    QByteArray data;
    if (m_fd < 0 || max <= 0)
        return data;
    data.resize(max);
    const ssize_t n = ::read(m_fd, data.data(), size_t(max));
    data.resize(n > 0 ? n : 0);
    // Cleared before the wake so that the watcher polls for input again at once. If 100 bytes wait
    // and max is 64, the other 36 bring a new RxChar.
    m_rxReported = false;
    wake();
    return data;
}

qint64 SerialPort::write(const QByteArray& bytes)
{
    qint64 written = 0;
    while (m_fd >= 0 && written < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            break;
        // The output buffer is full; wait for room and then go on from the bytes already written.
        pollfd out {m_fd, POLLOUT, 0};
        if (poll(&out, 1, WriteStallMs) <= 0 || (out.revents & (POLLERR | POLLHUP)))
            break;
    }
    if (written > 0) {
        // Set before the wake, so the round it triggers already checks the output queue.
        m_txPending = true;
        wake();
    }
    return written;
}

void SerialPort::setModemStatus(std::shared_ptr<ModemStatus> status)
{
    m_modemStatus = std::move(status);
}

bool SerialPort::startWatcher(unsigned mask, EventSink sink)
{
    if (m_fd < 0 || m_watcher.joinable())
        return false;
    // Mask and sink are plain members that the watcher reads, so they are set before the thread
    // starts and stay untouched while it runs.
    m_mask = mask;
    m_sink = std::move(sink);
    m_rxReported = false;
    m_run = true;
    // Changes count from now on, not from when the thread gets going.
    const int modem = m_modemStatus->lines(m_fd);
    m_watcher = std::thread([this, modem] { watch(modem); });
    return true;
}

void SerialPort::stopWatcher()
{
    // Cleared before the wake, or the watcher could go back into its poll. A thread cannot join
    // itself, so the sink must not call this or close().
    m_run = false;
    wake();
    if (m_watcher.joinable())
        m_watcher.join();
}

void SerialPort::close()
{
    // The watcher uses the descriptors closed below, so it has to end first.
    stopWatcher();
    if (m_fd >= 0) {
        setDtr(false);
        setRts(false);
        purge();
        // Exclusive use would outlive the descriptor while the device stays
        // in use by its other side (pseudo terminals).
        ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        ::close(m_wakeRead);
        ::close(m_wakeWrite);
    }
    m_fd = m_wakeRead = m_wakeWrite = -1;
}

void SerialPort::wake()
{
    if (m_wakeWrite >= 0) {
        const char byte = 0;
        // A full pipe makes this fail harmlessly, since the bytes already in it wake the watcher.
        [[maybe_unused]] ssize_t n = ::write(m_wakeWrite, &byte, 1);
    }
}

bool SerialPort::outputQueueEmpty() const
{
    int queued = 0;
    // A device that cannot tell its queue length counts as empty; otherwise TxEmpty would never
    // come.
    return ioctl(m_fd, TIOCOUTQ, &queued) != 0 || queued == 0;
}

// Each round reports what happened since the last one as one mask. An arrival
// is reported once; the next one only after the owner has read.
void SerialPort::watch(int modem)
{
    bool hungUp = false;
    while (m_run) {
        // poll skips a negative descriptor; after a hang-up the device would otherwise end every
        // poll at once and the loop would spin. Unread input would do the same, so POLLIN is left
        // out until read() clears the flag.
        pollfd fds[2] = {{hungUp ? -1 : m_fd, short(m_rxReported ? 0 : POLLIN), 0},
                         {m_wakeRead, POLLIN, 0}};
        // Modem lines and the output queue cannot be polled for, so the time-out sets how soon
        // their changes are seen.
        poll(fds, 2, WatchIntervalMs);
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (::read(m_wakeRead, drain, sizeof drain) > 0) {
            }
        }
        if (!m_run)
            break;
        unsigned mask = 0;
        if (fds[0].revents & POLLIN) {
            m_rxReported = true;
            mask |= RxChar;
        }
        if (fds[0].revents & (POLLERR | POLLHUP)) {
            hungUp = true; // reported once
            mask |= Removed;
        }
        if (m_txPending && outputQueueEmpty()) {
            m_txPending = false;
            mask |= TxEmpty;
        }
        const int now = m_modemStatus->lines(m_fd);
        // -1 has all bits set and would look like changed lines, so both readings must be real.
        // Going from 3 to 2 differs in bit 1 and gives CarrierChange alone.
        if (now >= 0 && modem >= 0) {
            if ((now ^ modem) & ModemStatus::Carrier)
                mask |= CarrierChange;
            if ((now ^ modem) & ModemStatus::DataSetReady)
                mask |= DsrChange;
        }
        modem = now;
        // Applied last, so the state above is kept up to date for events nobody asked for.
        mask &= m_mask;
        if (mask)
            m_sink(mask);
    }
}
