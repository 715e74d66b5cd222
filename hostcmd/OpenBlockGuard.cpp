/*
 * Decides whether a command that is still open may go on waiting, by size first and then by age.
 */
#include "OpenBlockGuard.h"

#include <QElapsedTimer>

OpenBlockGuard::OpenBlockGuard(Limits limits, Clock clock) : m_limits(limits), m_clock(std::move(clock)) {}

qint64 OpenBlockGuard::MonotonicMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

OpenBlockGuard::Verdict OpenBlockGuard::Check(qsizetype heldBytes, qint64 now)
{
    if (heldBytes > m_limits.maxBytes)
        return DropTooLong;
    // The first call only records the start: one at 5000 ms with a 60000 ms limit times out at
    // 65000.
    if (!m_watching) {
        m_watching = true;
        m_openSince = now;
        return Wait;
    }
    return now - m_openSince >= m_limits.timeoutMs ? DropTimedOut : Wait;
}
