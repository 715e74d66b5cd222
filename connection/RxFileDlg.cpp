/*
 * Runs one file transfer by giving the protocol engine its file, timers, side socket and window.
 * OpenFile comes before Start, because it opens the file and resets the engine that Start's resend
 * timer then drives. Host text and send requests enter through the hook methods, and the engine
 * calls back through the TransferIo methods to write, show progress or end. An end reported by the
 * engine arrives in transferEnded, which finishes the file, releases the hook and schedules the
 * deletion of the dialog.
 */
#include "RxFileDlg.h"

#include "TransferWindow.h"

#include "TransferFile.h"
#include "TransferFiles.h"
#include "TransferMemFile.h"
#include "TransferSession.h"

#include <HalvaneDoc.h>
#include <MessageBox.h>
#include <SystemSettings.h>

#include <QBuffer>
#include <QHostAddress>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpSocket>
#include <QThread>

namespace {

// Bytes that may wait in the side socket before the engine is told to wait.
constexpr qint64 SideBufferLimit = 256 * 1024;
// How long a side socket may take to hand its last bytes over after the end.
constexpr int SideDrainMs = 30000;

int FixedSidePort()
{
    // Text that is not a number converts to 0, so it leads to the default port just as 0 or 70000
    // does.
    const int port = SystemSettings::value("TransferFixedPort", "2006").toInt();
    return port > 0 && port < 65536 ? port : TransferEngine::DefaultFixedPort;
}

// The pause between two attempts to open a transfer's file (a file another
// program still holds may come free), from the site setting.
int OpenRetryDelayMs()
{
    constexpr int Default = CRxFileDlg::DefaultOpenRetryDelayMs;
    bool ok = false;
    const int ms = SystemSettings::value("TransferOpenRetryDelay", QByteArray::number(Default)).toInt(&ok);
    // The ok flag tells an unreadable setting from a real 0, which is allowed and means retries
    // without a pause.
    return ok && ms >= 0 && ms <= 60000 ? ms : Default;
}

} // namespace

CRxFileDlg::CRxFileDlg(CHalvaneDoc& doc, TransferSession& session, QWidget* parentView)
    : QDialog(parentView), m_doc(doc), m_session(session), m_engine(*this),
      m_retryDelayMs(OpenRetryDelayMs())
{
    connect(&m_resendTimer, &QTimer::timeout, this, [this] { m_engine.OnResendTimer(); });
    // OnCancel arms this timer and transferEnded stops it, so it fires only when no end has come
    // within 15 seconds of the last arming.
    m_cancelTimer.setSingleShot(true);
    connect(&m_cancelTimer, &QTimer::timeout, this, [this] { m_engine.Abandon({}); });
}

CRxFileDlg::~CRxFileDlg()
{
    // A later transfer may have installed its own hook by now, so the hook is cleared only while
    // it is still this dialog.
    if (m_doc.transfers().fileTransfer() == this)
        m_doc.transfers().setTransferHook(nullptr);
    CloseSideChannel();
    // transferEnded resets m_file, so a file still held here belongs to a transfer that did not
    // end, and it is finished as incomplete.
    if (m_file)
        m_file->finish(false, nullptr);
}

bool CRxFileDlg::OpenFile(const QByteArray& name, bool receiving, bool paced, bool compressed)
{
    m_fileName = name;
    m_receiving = receiving;
    m_compressed = compressed;
    if (QBuffer* memory = theTransferMemFile()) {
        // A send takes the memory file over; a receive leaves it to its owner.
        m_file = TransferFiles::OpenMemory(receiving ? memory : TakeTransferMemFile(), receiving);
    } else if (const QByteArray path = TransferFiles::ConfinedPath(name); !path.isEmpty()) {
        const QByteArray saved = m_session.statusText();
        // One try and up to 15 retries: with the default pause of 1000 ms, a file that stays held
        // keeps this thread here for about 15 seconds before the open counts as failed.
        for (int retry = 0;; ++retry) {
            m_file = TransferFiles::Open(path, receiving, compressed, nullptr);
            if (m_file || retry == OpenRetries)
                break;
            m_session.setStatusText(" XFER RETRY " + QByteArray::number(retry + 1));
            QThread::msleep(m_retryDelayMs);
        }
        m_session.setStatusText(saved);
    }
    if (!m_file)
        MessageBox::show(QString::fromLocal8Bit("Error opening file: " + name), MessageBox::Ok,
                         MessageBox::Error);
    // The engine is reset after a failed open too, and then receives a null file.
    m_engine.Start(receiving, paced, m_file.get(), FixedSidePort());
    return m_file != nullptr;
}

bool CRxFileDlg::Start(bool show)
{
    if (show) {
        // BuildWindow sets the label pointers that OnInitDialog writes to, so it has to run first.
        // Without a window they stay null and showProgress does nothing.
        BuildWindow();
        OnInitDialog();
        if (m_file)
            this->show();
    }
    m_resendTimer.start(ResendIntervalMs);
    return m_file != nullptr;
}

void CRxFileDlg::BuildWindow()
{
    const TransferWindowControls controls = BuildTransferWindow(*this);
    m_fileText = controls.fileText;
    m_progressBar = controls.progressBar;
    m_percentText = controls.percentText;
    connect(controls.cancel, &QPushButton::clicked, this, &CRxFileDlg::OnCancel);
}

void CRxFileDlg::OnInitDialog()
{
    QString caption = m_receiving ? QStringLiteral("Receiving File") : QStringLiteral("Sending File");
    if (m_compressed)
        caption += QStringLiteral(" (compressed)");
    setWindowTitle(caption);
    m_fileText->setText((m_receiving ? QStringLiteral("Writing ") : QStringLiteral("Reading "))
                        + QString::fromLocal8Bit(m_fileName));
}

void CRxFileDlg::pumpSend()
{
    m_engine.PumpSend();
}

void CRxFileDlg::processHostText(QByteArray& pending)
{
    m_engine.ProcessHostText(pending);
}

void CRxFileDlg::connectionLost()
{
    m_engine.Abandon({});
}

void CRxFileDlg::OnCancel()
{
    // When the engine returns true, the transfer is given 15 seconds to end before the cancel
    // timer abandons it.
    if (m_engine.OnCancel())
        m_cancelTimer.start(CancelWaitMs);
}

int CRxFileDlg::sendToHost(const QByteArray& bytes)
{
    // The engine is told that either nothing or the whole block was taken, so it has no partial
    // writes to handle on this path.
    if (!m_doc.connected || !m_doc.connection())
        return 0;
    // The document keeps what the connection cannot take yet, in order.
    m_doc.SendBytes(bytes.constData(), int(bytes.size()), true, true);
    return int(bytes.size());
}

bool CRxFileDlg::hostOutputWaiting() const
{
    return m_doc.output().queuedSize() > 0;
}

bool CRxFileDlg::sessionTunnelled() const
{
    return m_session.isTunnelled();
}

bool CRxFileDlg::isSessionHost(const QByteArray& address) const
{
    // Both texts are parsed instead of compared as strings, so an IPv4 address also matches its
    // IPv4-mapped IPv6 form. Text that is no IP address, such as a host name, parses to a null
    // address and gives false.
    const QHostAddress side(QString::fromLatin1(address));
    return !side.isNull() && side.isEqual(QHostAddress(QString::fromLatin1(m_session.hostAddress())));
}

// Returns true before the connection exists: success arrives later through connected, and a
// failure through errorOccurred as a close with an error.
bool CRxFileDlg::openSideChannel(const QByteArray& address, int port)
{
    auto* socket = new QTcpSocket;
    m_side = socket;
    connect(socket, &QTcpSocket::connected, this, [this] { m_engine.OnSideChannelWritable(); });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        // Writing is refused from 262144 waiting bytes on and resumes below 131072, so the engine
        // is not woken for each small piece that leaves.
        if (m_side && m_side->bytesToWrite() < SideBufferLimit / 2)
            m_engine.OnSideChannelWritable();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        if (m_side)
            m_engine.OnSideChannelData(m_side->readAll());
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        // The remaining bytes go in before the close is reported, so that the engine does not see
        // the end while data is still unread.
        if (m_side && m_side->bytesAvailable() > 0)
            m_engine.OnSideChannelData(m_side->readAll());
        m_engine.OnSideChannelClosed(false);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A close by the host is reported by disconnected().
        if (error != QAbstractSocket::RemoteHostClosedError)
            m_engine.OnSideChannelClosed(true);
    });
    socket->connectToHost(QString::fromLatin1(address), quint16(port), QIODevice::ReadWrite,
                          QAbstractSocket::IPv4Protocol);
    return true;
}

int CRxFileDlg::writeSideChannel(const QByteArray& bytes)
{
    // The result is -1 without a connected socket, which includes one still connecting, and 0 when
    // the buffer is full and the engine has to wait for bytesWritten.
    if (!m_side || m_side->state() != QAbstractSocket::ConnectedState)
        return -1;
    if (m_side->bytesToWrite() >= SideBufferLimit)
        return 0;
    // The pointer form copies: the engine's piece may live on its stack.
    return int(m_side->write(bytes.constData(), bytes.size()));
}

void CRxFileDlg::CloseSideChannel()
{
    QTcpSocket* socket = m_side;
    if (!socket)
        return;
    // The socket is detached before it is closed, because its disconnected signal would otherwise
    // call back into the engine.
    m_side = nullptr;
    socket->disconnect(this);
    // What was written still reaches the host before the close.
    if (socket->state() == QAbstractSocket::ConnectedState) {
        // From here the socket owns its own end and may outlive the dialog. It is deleted on
        // disconnection or after 30 seconds, whichever comes first.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(SideDrainMs, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
        return;
    }
    socket->abort();
    socket->deleteLater();
}

void CRxFileDlg::showProgress(int percent)
{
    if (!m_percentText)
        return;
    m_percentText->setText(QString::number(percent) + QLatin1Char('%'));
    m_progressBar->setValue(percent);
}

void CRxFileDlg::showWarning(const QByteArray& text)
{
    MessageBox::show(QString::fromLocal8Bit(text), MessageBox::Ok, MessageBox::Warning);
}

void CRxFileDlg::transferEnded(bool complete, const QByteArray& reason)
{
    if (m_ended)
        return;
    // Set before the steps below, so that a second end arriving during any of them returns at
    // once.
    m_ended = true;
    m_resendTimer.stop();
    m_cancelTimer.stop();
    CloseSideChannel();
    QByteArray error;
    // A missing file counts as kept, so the second message below appears only when finish itself
    // failed. A given reason takes precedence over that error.
    const bool kept = !m_file || m_file->finish(complete, &error);
    m_file.reset();
    // Cleared before the queued call below, which captures the session instead of this dialog
    // because the dialog may be gone when it runs.
    m_doc.transfers().setTransferHook(nullptr);
    // The document goes on with its output and pending host text after this
    // pass (the engine may be inside the document's processing now).
    QTimer::singleShot(0, &m_doc, [session = &m_session] { session->transferEnded(); });
    if (!reason.isEmpty())
        MessageBox::show(QString::fromLocal8Bit(reason), MessageBox::Ok, MessageBox::Error);
    else if (!kept)
        MessageBox::show(QString::fromLocal8Bit(error), MessageBox::Ok, MessageBox::Error);
    if (isVisible())
        QTimer::singleShot(FinalShowMs, this, &QObject::deleteLater);
    else
        deleteLater();
}
