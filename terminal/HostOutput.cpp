/*
 * Passes output for the host through several gates and queues what gets through until the
 * connection takes it. send() adds new bytes behind older ones and flush() drains from the front,
 * so the order holds; writable() marks the connection usable and drains again. The hold text and
 * both flags are references to fields owned elsewhere, so they can change between calls.
 */
#include "HostOutput.h"

#include "HostConnection.h"
#include "SessionEnvironment.h"
#include "TerminalLog.h"

#include <algorithm>
#include <utility>

HostOutput::HostOutput(QByteArray& heldText, int& holdOn, int& connected)
    : m_heldText(heldText), m_holdOn(holdOn), m_connected(connected)
{
}

void HostOutput::setConnection(HostConnection* connection)
{
    m_connection = connection;
    m_connected = 0;
    m_queue.clear();
}

QByteArray HostOutput::takeHeldDuringTransfer()
{
    return std::exchange(m_heldDuringTransfer, {});
}

int HostOutput::send(const char* buffer, int length, bool force, bool noCapture)
{
    if (length <= 0)
        return 0;
    // Kept bytes also return 0, so 0 does not mean the text is lost. noCapture bypasses just this
    // gate, force the transfer and document gates.
    if (m_holdOn && !noCapture) {
        m_heldText.append(buffer, length);
        return 0;
    }
    if (m_transferRunning && !force) {
        m_heldDuringTransfer.append(buffer, length);
        return 0;
    }
    if (!force && m_environment && m_environment->watchedWordDocumentOpen(false))
        return 0;
    if (!m_connected || !m_connection)
        return 0;
    // Bytes the connection could not take yet wait in order; the new ones go
    // behind them.
    const int alreadyQueued = int(m_queue.size());
    m_queue.append(buffer, length);
    const int sent = flush();
    // Counts this call's bytes alone: with 5 queued, 10 new and 8 taken, the result is 3.
    return std::clamp(sent - alreadyQueued, 0, length);
}

void HostOutput::writable()
{
    m_connected = 1;
    flush();
}

int HostOutput::flush()
{
    int sent = 0;
    while (sent < m_queue.size() && m_connection) {
        const int n = m_connection->send(m_queue.constData() + sent, int(m_queue.size()) - sent);
        if (n < 0) {
            qCWarning(lcTerminal) << "connection refused" << m_queue.size() - sent
                                  << "bytes for the host";
            // Bytes taken before the refusal still count in the result.
            m_queue.clear();
            return sent;
        }
        if (n == 0)
            break; // the rest leaves on the next writable notice
        sent += n;
    }
    m_queue.remove(0, sent);
    return sent;
}

QByteArray HostOutput::release()
{
    m_holdOn = 0;
    return std::exchange(m_heldText, {});
}

void HostOutput::drop()
{
    m_holdOn = 0;
    if (!m_heldText.isEmpty())
        qCInfo(lcTerminal) << "held output dropped:" << m_heldText.size() << "bytes";
    m_heldText.clear();
}
