#include "FileTransferStarter.h"

#include "FrameIds.h"
#include "HalvaneApp.h"
#include "MainFrame.h"
#include "SessionWindow.h"

#include <AutomationStatusDlg.h>
#include <FormatTime.h>
#include <HalvaneView.h>
#include <HostCommandDispatcher.h>
#include <HostWindows.h>
#include <LoginConn.h>
#include <MessageBox.h>
#include <PCBkupDlg.h>
#include <RxFileDlg.h>
#include <SessionLink.h>

#include <QLabel>
#include <ctime>
#include <utility>

FileTransferStarter::FileTransferStarter(CSessionWindow& window, CHalvaneApp& app)
    : m_window(window), m_app(app)
{
}

int FileTransferStarter::handleHostCommand(CHalvaneDoc& doc, unsigned char)
{
    const bool wasInProgress = doc.transfers().fileTransferInProgress();
    const int result = doc.OnHostCmdFileTransfer();
    if (wasInProgress && !doc.transfers().fileTransferInProgress())
        HandOverPcBackupText();
    return result;
}

// The document hands 0xFD and 0xFE over with their bytes, never as taken
// commands.
void FileTransferStarter::handleTakenCommand(CHalvaneDoc&, unsigned char, int) {}

void FileTransferStarter::startTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving)
{
    if (!OpenTransfer(doc, name, receiving, false))
        ReportUnopened(receiving, name, false);
}

void FileTransferStarter::LeadByteStarter::startTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving)
{
    if (!m_owner.OpenTransfer(doc, name, receiving, true))
        m_owner.ReportUnopened(receiving, name, true);
}

bool FileTransferStarter::OpenTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving, bool logged)
{
    RunOptions& options = m_window.dispatcher().state().runOptions;
    const CLoginConn* connection = m_window.link().connection();
    const bool paced = options.transferPaced || (connection && connection->IsSerial());
    const bool compressed = receiving ? options.compressReceive : options.compressSend;
    (receiving ? options.compressReceive : options.compressSend) = 0;
    options.transferPaced = 0;
    const bool hidden = options.transferHidden;
    options.transferHidden = 0;

    TransferSession& session = *this;
    auto* transfer = new CRxFileDlg(doc, session, &m_window.view());
    transfer->OpenFile(name, receiving, paced, compressed);
    if (logged)
        LogTransfer(receiving, name, FormatTime(std::time(nullptr), "%A %B %d %X %Y"));
    doc.transfers().setTransferHook(transfer);
    return transfer->Start(!hidden);
}

void FileTransferStarter::ReportUnopened(bool receiving, const QByteArray& name, bool logged)
{
    m_window.view().setFocus();
    if (logged)
        LogTransfer(receiving, name, "the file could not be opened");
    MessageBox::show(QStringLiteral("The file\n\n") + QString::fromLocal8Bit(name)
                         + QStringLiteral("\n\ncould not be opened.\nTransfer aborted."),
                     MessageBox::Ok, MessageBox::Error);
}

void FileTransferStarter::LogTransfer(bool receiving, const QByteArray& name, const QByteArray& what)
{
    // The host's view: the PC receives what the host is sending.
    const QByteArray direction = receiving ? ">>> Sending" : "<<< Receiving";
    m_window.hostWindows().automationStatusDlg->AddTransferLine(direction + " file - " + name + " - " + what);
}

void FileTransferStarter::HandOverPcBackupText()
{
    CPCBkupDlg* backup = m_window.hostWindows().pcBackupDlg;
    if (!backup)
        return;
    backup->SetLastStored(std::exchange(m_window.dispatcher().state().runOptions.pcBackupText, QByteArray()));
}

QByteArray FileTransferStarter::hostAddress() const
{
    return m_app.station().hostAddress;
}

bool FileTransferStarter::isTunnelled() const
{
    return m_window.link().secureConnection();
}

QByteArray FileTransferStarter::statusText() const
{
    const QLabel* pane = m_window.frame().Pane(FrameId::MessagePane);
    return pane ? pane->text().toLocal8Bit() : QByteArray();
}

void FileTransferStarter::setStatusText(const QByteArray& text)
{
    if (QLabel* pane = m_window.frame().Pane(FrameId::MessagePane))
        pane->setText(QString::fromLocal8Bit(text));
}

void FileTransferStarter::transferEnded()
{
    m_window.link().login().PumpAutoLogin();
}
