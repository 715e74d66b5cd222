#pragma once

#include <QByteArray>

class CHalvaneDoc;
class HostOutput;
class TransferHook;
class TransferStarter;

// The hand-off between the host-data processor and a host file transfer.
// The lead bytes 0xFD (the PC receives) and 0xFE (the PC sends), the file
// name and the lead byte again start a transfer through the starter; while
// it runs, the host text goes to it; after it, the lead byte is dropped.
// Output that is not forced (keys, replies) is held meanwhile and sent when
// the transfer is cleared.
class TransferHandOff
{
public:
    TransferHandOff(CHalvaneDoc& doc, HostOutput& output);

    // Set while a host file transfer runs; cleared when it ends.
    void setTransferHook(TransferHook* hook);
    TransferHook* fileTransfer() const { return m_transferHook; }
    void setTransferStarter(TransferStarter* starter) { m_transferStarter = starter; }
    // From the name of a transfer until the lead byte after its end.
    bool fileTransferInProgress() const { return m_transferStarted; }
    // pending begins with the lead byte: a complete name starts the
    // transfer, a running one takes the text, a finished one loses its
    // lead byte. An incomplete name waits in pending.
    void TakeHostText(QByteArray& pending);

private:
    CHalvaneDoc& m_doc;
    HostOutput& m_output;
    TransferHook* m_transferHook = nullptr;
    TransferStarter* m_transferStarter = nullptr;
    bool m_transferStarted = false;
};
