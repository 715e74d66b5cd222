#pragma once

#include <HostCommandHandler.h>
#include <TransferHook.h>
#include <TransferSession.h>

class CHalvaneApp;
class CSessionWindow;

// The host file transfers of one session window: the private bytes 0xFD and
// 0xFE go to the document's transfer entry, which has this object start each
// transfer window with the one-shot transfer options the host set.
class FileTransferStarter : public HostCommandHandler, public TransferStarter, private TransferSession
{
public:
    FileTransferStarter(CSessionWindow& window, CHalvaneApp& app);

    // HostCommandHandler
    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc& doc, unsigned char lead, int argument) override;

    // TransferStarter
    void startTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving) override;

private:
    // TransferSession
    QByteArray hostAddress() const override;
    bool isTunnelled() const override;
    QByteArray statusText() const override;
    void setStatusText(const QByteArray& text) override;
    void transferEnded() override;

    CSessionWindow& m_window;
    CHalvaneApp& m_app;
};
