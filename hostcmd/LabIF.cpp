/*
 * Runs the lab line of a session: it carries out the host's lab commands and moves data between
 * the instrument's port, the host and the result files. Commands come in through
 * handleHostCommand, are cut from the pending input and handed to RunCommand. Instrument data
 * comes in through OnPortEvent, and the capture object decides whether it is held, sent to the
 * host or written to WKLAB. OpenPort and ClosePort frame that work, as they start and finish the
 * result file, and share the status window with the log messages.
 */
#include "LabIF.h"

#include "HostCommandLog.h"
#include "HostPrograms.h"
#include "LabCommand.h"
#include "LabFiles.h"
#include "LabStatusDlg.h"

#include <ComPort.h>
#include <Folders.h>
#include <HalvaneDoc.h>
#include <HalvaneView.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <SystemSettings.h>

namespace {

const QString MpcMissing = QStringLiteral("MPC DLL not found");

} // namespace

CLabIF::CLabIF(HostCommandContext context, QObject* parent)
    : QObject(parent), m_context(context), m_line(LabLine::Read(context.ini))
{
    // Each arrival of data restarts this single-shot timer, so the window hides only after
    // HideAfterMs without data.
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(HideAfterMs);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        if (m_statusWnd)
            m_statusWnd->hide();
    });
}

CLabIF::~CLabIF()
{
    // Cleared first because OnToggleLog reads the flag. That call must also come before the port
    // and the status window go, as it uses both.
    m_capture.passThrough = false;
    OnToggleLog();
    if (m_port)
        m_port->DestroyWindow();
    delete m_statusWnd.data();
}

// The lead byte is not needed here: it is still at the front of pendingInput, and the sub-command
// behind it decides what runs.
int CLabIF::handleHostCommand(CHalvaneDoc& doc, unsigned char)
{
    return DispatchLabCommand(doc.pendingInput);
}

// Returns Continue in each case, so the result does not tell whether a command ran. An incomplete
// command leaves pending untouched and is parsed again from its lead byte on a later call.
int CLabIF::DispatchLabCommand(QByteArray& pending)
{
    const LabCommand::Step step = LabCommand::Parse(pending);
    switch (step.kind) {
    case LabCommand::Step::Incomplete:
        return Continue;
    case LabCommand::Step::Unknown:
        // Only the lead byte goes; the unknown byte behind it stays at the front of the stream.
        pending.remove(0, 1);
        return Continue;
    case LabCommand::Step::TooLong:
        qCWarning(lcHostCommand,
                  "lab command 0x%02X dropped: no closing delimiter within %lld bytes; the bytes "
                  "behind it are shown as host output",
                  step.subCommand, static_cast<long long>(LabCommand::MaxText));
        pending.remove(0, step.consumed);
        return Continue;
    case LabCommand::Step::Command:
        break;
    }
    // Taken first: the handlers send, show boxes and run programs, and the
    // host data that arrives meanwhile is appended behind.
    pending.remove(0, step.consumed);
    RunCommand(step.subCommand, step.text);
    return Continue;
}

void CLabIF::RunCommand(unsigned char subCommand, const QByteArray& text)
{
    switch (subCommand) {
    case LabCommand::Probe: Probe(text); break;
    case LabCommand::CaptureOff: m_capture.captureData = false; break;
    case LabCommand::CaptureOn: m_capture.captureData = true; break;
    case LabCommand::PassThroughOff:
        m_capture.passThrough = false;
        OnToggleLog();
        break;
    case LabCommand::DialScript: RunDialScript(); break;
    case LabCommand::ReopenPort:
        // The order matters: ClosePort copies WKLAB to AALAB before OpenPort truncates WKLAB for
        // the new run.
        ClosePort();
        OpenPort();
        break;
    case LabCommand::WriteToInstrument: WriteToInstrument(text); break;
    case LabCommand::ClosePort: ClosePort(); break;
    case LabCommand::OpenPort: OpenPort(); break;
    case LabCommand::PortSettings: SetPortSettings(text); break;
    case LabCommand::ReadCardLabels: ReadCardLabels(); break;
    case LabCommand::RunLocalCommand: RunLocalCommand(text); break;
    case LabCommand::InitCard: InitCard(); break;
    case LabCommand::DeleteFileList: DeleteFileList(); break;
    case LabCommand::Concatenate: Concatenate(text); break;
    case LabCommand::PassThroughOn: m_capture.passThrough = true; break;
    case LabCommand::Acknowledge: Acknowledge(); break;
    default: break;
    }
}

bool CLabIF::isPortOpen() const
{
    // The port object can outlive its connection: when the device is lost, m_port stays set until
    // the next OpenPort or ClosePort.
    return m_port && m_port->isOpen();
}

// Does nothing when the port is already open. The new port stays in a local until it is connected
// and WKLAB is open, so a failure on the way leaves m_port null and isPortOpen false.
void CLabIF::OpenPort()
{
    if (isPortOpen())
        return;
    m_port.reset(); // a line whose device went away
    auto port = std::make_unique<CComPort>(&m_line.settings);
    if (!port->Create()) {
        MessageBox::show(QStringLiteral("Can't create CComPort."));
        return;
    }
    if (!port->Open(m_line.device, &CLabIF::OnPortEvent, this)) {
        port->DestroyWindow();
        MessageBox::show(QStringLiteral("Can't connect to ") + QString::fromLocal8Bit(m_line.device));
        return;
    }
    m_bytesReceived = 0;
    m_resultFile.close(); // still open after a line that lost its device
    m_resultFile.setFileName(LabFiles::ResultFile);
    if (!m_resultFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        port->DestroyWindow();
        MessageBox::show(QStringLiteral("Unable to open WKLAB."));
        return;
    }
    m_port = std::move(port);
    // A status window is still there after a lost device, since only ClosePort takes it down; it
    // is then used again.
    if (!m_statusWnd) {
        QWidget* view = m_context.view;
        m_statusWnd = new CLabStatusDlg(view);
        m_statusWnd->Create("Receiving from " + m_line.device);
    }
    SetTouchText("LAB");
}

// Also works with no port open: a WKLAB found in the folder is still copied to AALAB.
void CLabIF::ClosePort()
{
    if (m_port) {
        m_port->DestroyWindow();
        m_port.reset();
    }
    m_hideTimer.stop();
    // Closed before the copy, so that AALAB gets the complete data.
    if (m_resultFile.isOpen())
        m_resultFile.close();
    if (QFile::exists(LabFiles::ResultFile) && !LabFiles::CopyResults())
        qCWarning(lcHostCommand) << "lab results not copied to" << LabFiles::CollectFile;
    // Must run before DestroyStatusWindow, which gives a log message shown here time to be read.
    OnToggleLog();
    DestroyStatusWindow();
    SetTouchText(QByteArray());
}

// Takes the new settings over at once, on an open port too, and returns whether they could be
// stored in the ini file.
bool CLabIF::SaveSettings(const LabLine& line)
{
    m_line = line;
    ApplySettingsToPort();
    return m_line.Write(m_context.ini);
}

void CLabIF::SetPortSettings(const QByteArray& text)
{
    // Text that ApplyPortText refuses does not reach the port. Unlike SaveSettings, nothing is
    // written to the ini file here.
    if (m_line.ApplyPortText(text))
        ApplySettingsToPort();
}

void CLabIF::ApplySettingsToPort()
{
    if (m_port && !m_port->SetState(&m_line.settings))
        qCWarning(lcHostCommand) << "lab port settings not taken by" << m_line.device << "baud"
                                 << m_line.settings.baudRate;
}

void CLabIF::WriteToInstrument(const QByteArray& text)
{
    // With the port closed the text is dropped, without a log entry or an answer to the host.
    if (!isPortOpen())
        return;
    m_port->Write(text.constData(), int(text.size()));
    m_log.LogData(LabLog::Sent, text);
}

void CLabIF::Acknowledge()
{
    const std::optional<LabCapture::Acknowledgement> ack = m_capture.TakeAcknowledgement(isPortOpen());
    if (!ack)
        return;
    // The answer byte goes ahead of the data. After 12 captured bytes the host gets 6 and those
    // bytes; a second request with nothing new in between gets 21 and no data.
    m_context.doc.SendChar(static_cast<unsigned char>(ack->answer));
    m_context.doc.Send(ack->data, true);
}

void CLabIF::OnPortEvent(unsigned event, void* data, void* user)
{
    // user is the object that OpenPort passed along with this static callback.
    auto* self = static_cast<CLabIF*>(user);
    if (event == TransportReceived)
        self->OnInstrumentData(TransportBytes(data));
    else if (event == TransportClosed)
        qCWarning(lcHostCommand) << "lab line" << self->m_line.device
                                 << "lost its device; the host's next open tries again";
}

void CLabIF::OnInstrumentData(const QByteArray& data)
{
    // Logged before routing, so the log also gets bytes that a full capture drops.
    m_log.LogData(LabLog::Received, data);
    const LabCapture::Routing routing = m_capture.Route(data);
    if (routing.dropped)
        qCWarning(lcHostCommand, "lab capture full: %lld instrument bytes not kept",
                  static_cast<long long>(routing.dropped));
    if (routing.sink == LabCapture::ToHost)
        m_context.doc.Send(data, true);
    else if (routing.sink == LabCapture::ToResultFile && m_resultFile.isOpen())
        if (m_resultFile.write(data) != data.size() || !m_resultFile.flush())
            qCWarning(lcHostCommand) << "lab data not written to" << LabFiles::ResultFile;
    // Counts what the instrument sent since the port was opened, wherever it went, dropped bytes
    // included.
    m_bytesReceived += int(data.size());
    if (!m_statusWnd)
        return;
    m_statusWnd->show();
    m_statusWnd->SetStatusText(QByteArray::number(m_bytesReceived) + " Characters Received");
    m_hideTimer.start();
}

void CLabIF::OnToggleLog()
{
    const LabLog::Toggle toggle = m_log.Switch(isPortOpen() && m_capture.passThrough);
    if (toggle.writeFile) {
        // The file is written even without a status window; only the message about it is left out.
        const bool written = LabFiles::WriteOwnerOnly(LabFiles::LogFile, toggle.fileText);
        if (m_statusWnd) {
            // The message stays a while: a window about to go waits for it
            // (DestroyStatusWindow) instead of the session stopping.
            ShowStatus(written ? "Log file created." : "Error creating log file!");
            m_logMessageShown.start();
        }
    }
    if (toggle.enabled && m_statusWnd)
        ShowStatus("Event logging enabled.");
}

void CLabIF::ShowStatus(const QByteArray& text)
{
    // Callers check m_statusWnd first; it must not be null here.
    m_statusWnd->show();
    m_statusWnd->SetStatusText(text);
}

void CLabIF::DestroyStatusWindow()
{
    if (!m_statusWnd)
        return;
    CLabStatusDlg* window = m_statusWnd;
    // Cleared before the window is gone, so an OpenPort soon after makes a window of its own while
    // the old one lingers.
    m_statusWnd.clear();
    // With no log message shown, the age counts as LogMessageMs and the window goes at once. If
    // LogMessageMs were 2000 and the message 500 ms old, the window would stay another 1500 ms.
    const qint64 shownFor = m_logMessageShown.isValid() ? m_logMessageShown.elapsed() : LogMessageMs;
    m_logMessageShown.invalidate();
    if (shownFor >= LogMessageMs) {
        delete window;
        return;
    }
    // The window is the timer's context object, so the call lapses if the window is destroyed
    // earlier.
    QTimer::singleShot(int(LogMessageMs - shownFor), window, &QObject::deleteLater);
}

void CLabIF::SetTouchText(const QByteArray& text)
{
    CHalvaneDoc& doc = m_context.doc;
    doc.terminal().touchText = text;
    emit doc.terminal().touchTextChanged(doc.terminal().touchText);
}

void CLabIF::RunDialScript()
{
    const QString script = QString::fromLocal8Bit(
        SystemSettings::value("LabDialScript", (Folders::systemConfig() + QStringLiteral("/dial.sh")).toLocal8Bit()));
    const QString logPath = QString::fromLocal8Bit(SystemSettings::value("LabDialLog", "data/ref.log"));
    // Blocks until the script ends, so the log read below holds what this run wrote.
    if (!m_context.programs.run({QStringLiteral("sh"), script}))
        qCWarning(lcHostCommand) << "lab dial script not started:" << script;
    QFile log(logPath);
    // A log that cannot be opened counts as empty, for which DialResult gives "NO FILE".
    const QByteArray logText = log.open(QIODevice::ReadOnly | QIODevice::Text) ? log.readAll() : QByteArray();
    m_context.doc.Send(LabFiles::DialResult(logText), true);
    // Closes the reply, telling the host that the result before it is complete.
    m_context.doc.SendChar(0xEB);
}

void CLabIF::RunLocalCommand(const QByteArray& text)
{
    QStringList words;
    // Words are split at white space alone; quotes do not hold words together. "copy a b" gives
    // three words and counts as five against the limit.
    for (const QByteArray& word : text.simplified().split(' '))
        if (!word.isEmpty())
            words.append(QString::fromLocal8Bit(word));
    if (words.isEmpty())
        return;
    // The command interpreter's own two ("command.com /C") count.
    if (words.size() + 2 > MaxCommandArguments) {
        qCWarning(lcHostCommand, "lab command refused: %lld arguments, at most %d",
                  static_cast<long long>(words.size() + 2), MaxCommandArguments);
        return;
    }
    m_context.programs.run(words);
}

// A match is answered by 0xE6 alone, no match by "NO FILE" and then 0xE6.
void CLabIF::Probe(const QByteArray& mask)
{
    if (LabFiles::Matching(mask).isEmpty())
        m_context.doc.Send("NO FILE");
    m_context.doc.SendChar(0xE6);
}

void CLabIF::Concatenate(const QByteArray& mask)
{
    // Kept as a member because a later DeleteFileList removes exactly these files.
    m_fileList = LabFiles::Matching(mask);
    if (!LabFiles::Concatenate(m_fileList)) {
        m_fileList.clear();
        // Sent before the box is shown, so the host has its answer while the user reads the
        // message.
        m_context.doc.SendChar(0xF7);
        MessageBox::show(QStringLiteral("Error creating AALAB."));
        return;
    }
    // 0xF7 stands for no matching file as well as for a failure; 0xF8 means at least one file
    // matched.
    m_context.doc.SendChar(m_fileList.isEmpty() ? 0xF7 : 0xF8);
}

void CLabIF::DeleteFileList()
{
    for (const QString& file : m_fileList)
        if (!QFile::remove(file))
            qCWarning(lcHostCommand) << "lab file not deleted:" << file;
    // Names whose removal failed are forgotten too, so a repeated command does not try them again.
    m_fileList.clear();
}

void CLabIF::InitCard()
{
    const int count = m_card.InitHardware();
    if (count < 0)
        MessageBox::show(MpcMissing);
    // A negative count, reported above as a missing library, becomes 0 ports. The host then gets
    // '0' and 0xF6; with three ports it gets '3' and 0xF6.
    m_cardCount = std::max(0, count);
    m_context.doc.SendChar(static_cast<unsigned char>('0' + m_cardCount));
    m_context.doc.SendChar(0xF6);
}

void CLabIF::ReadCardLabels()
{
    if (!m_card.CanReadLabels()) {
        MessageBox::show(MpcMissing);
    } else {
        // Covers the ports counted by the last InitCard. Each one is sent as its status byte, its
        // label and a '~' that ends it.
        for (int port = 0; port < m_cardCount; ++port) {
            const MpcLibrary::PortLabel label = m_card.Label(port);
            m_context.doc.SendChar(static_cast<unsigned char>(label.status));
            m_context.doc.Send(label.label + '~');
        }
    }
    // Sent in both cases, so the host sees the end of the reply even when no label could be read.
    m_context.doc.SendChar(0xF3);
}
