/*
 * Switches the host stream and held output between the document and a file transfer. The start
 * flag is set once a name is complete, while the hook arrives separately through setTransferHook;
 * the flag without a hook means that the transfer is over.
 */
#include "TransferHandOff.h"

#include "HalvaneDoc.h"
#include "HostOutput.h"
#include "TerminalLog.h"
#include "TransferHook.h"

TransferHandOff::TransferHandOff(CHalvaneDoc& doc, HostOutput& output)
    : m_doc(doc), m_output(output)
{
}

void TransferHandOff::setTransferHook(TransferHook* hook)
{
    m_transferHook = hook;
    m_output.setTransferRunning(hook != nullptr);
    if (hook)
        return;
    const QByteArray held = m_output.takeHeldDuringTransfer();
    if (!held.isEmpty())
        m_doc.SendBytes(held.constData(), int(held.size()), false, true);
}

void TransferHandOff::TakeHostText(QByteArray& pending)
{
    const char lead = pending[0];
    if (!m_transferStarted) {
        const qsizetype close = pending.indexOf(lead, 1);
        if (close < 0)
            return; // the name is not complete yet
        const QByteArray name = pending.mid(1, close - 1);
        // The first lead byte stays because processHostText expects it in front: FD A B FD x gives
        // the name AB and leaves FD x.
        pending.remove(1, close);
        m_transferStarted = true;
        if (m_transferStarter)
            m_transferStarter->startTransfer(m_doc, name, lead == '\xFD');
        else
            qCWarning(lcTerminal) << "file transfer of" << name << "without a transfer starter";
    }
    if (m_transferHook) {
        m_transferHook->processHostText(pending);
        return;
    }
    // With neither starter nor hook, the call that took the name also ends here.
    m_transferStarted = false;
    pending.remove(0, 1);
}
