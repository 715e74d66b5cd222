#include "OpenBlockGuard.h"

void OpenBlockGuard::setLimits(qsizetype maxBytes, qint64 timeoutMs)
{
    m_maxBytes = maxBytes;
    m_timeoutMs = timeoutMs;
}

OpenBlockGuard::Verdict OpenBlockGuard::Check(qsizetype heldBytes, qint64 now)
{
    if (heldBytes > m_maxBytes)
        return DropTooLong;
    if (!m_watching) {
        m_watching = true;
        m_openSince = now;
        return Wait;
    }
    return now - m_openSince >= m_timeoutMs ? DropTimedOut : Wait;
}
