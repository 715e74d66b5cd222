#pragma once

#include <HostCommandHandler.h>
#include <TransferHook.h>
#include <TransferSession.h>

class CHalvaneApp;
class CSessionWindow;

// The host file transfers of one session window. The private bytes 0xFD
// and 0xFE go to the document's transfer entry, which starts each transfer
// through leadByteStarter(): it is logged in the automation status window,
// and when the document is done with it the PC-backup window learns when
// chart data was last stored. The run-local-command requests start their
// transfers through startTransfer() itself, unlogged.
class FileTransferStarter : public HostCommandHandler, private TransferSession
{
public:
    FileTransferStarter(CSessionWindow& window, CHalvaneApp& app);

    // HostCommandHandler
    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc& doc, unsigned char lead, int argument) override;

    // Creates, opens and starts the transfer window with the one-shot
    // transfer options the host set (reset here); the user is told when the
    // file could not be opened.
    void startTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving);
    // The document's starter of the lead bytes' transfers.
    TransferStarter& leadByteStarter() { return m_leadBytes; }

private:
    class LeadByteStarter : public TransferStarter
    {
    public:
        explicit LeadByteStarter(FileTransferStarter& owner) : m_owner(owner) {}
        void startTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving) override;

    private:
        FileTransferStarter& m_owner;
    };

    // The transfer window made, opened and started (it is the document's
    // transfer also when its file could not be opened: the protocol ends
    // the transfer with the host); false when the file could not be opened.
    // logged: the start is logged in the automation status log once the
    // file was opened (or could not be).
    bool OpenTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving, bool logged);
    // The focus back to the terminal and the user told; logged: with a line
    // in the automation status log first.
    void ReportUnopened(bool receiving, const QByteArray& name, bool logged);
    // A line of the automation status log about the transfer of name.
    void LogTransfer(bool receiving, const QByteArray& name, const QByteArray& what);
    // The lead byte after a closed transfer: the PC-backup window gets the
    // host's text for it (or none: it shows the time).
    void HandOverPcBackupText();

    // TransferSession
    QByteArray hostAddress() const override;
    bool isTunnelled() const override;
    QByteArray statusText() const override;
    void setStatusText(const QByteArray& text) override;
    void transferEnded() override;

    CSessionWindow& m_window;
    CHalvaneApp& m_app;
    LeadByteStarter m_leadBytes{*this};
};
