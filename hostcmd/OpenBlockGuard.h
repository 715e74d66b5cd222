#pragma once

#include <QtGlobal>

// The bound on a command that has not closed yet. A command whose closing
// code never comes would hold back all later host output; the guard tells
// the dispatcher to drop it when the bytes held behind it pass a sane size
// or when it has stayed open too long. Times are milliseconds of a
// monotonic clock given by the caller.
class OpenBlockGuard
{
public:
    static constexpr qsizetype DefaultMaxBytes = 1024 * 1024;
    static constexpr qint64 DefaultTimeoutMs = 60000;

    enum Verdict { Wait, DropTooLong, DropTimedOut };

    void setLimits(qsizetype maxBytes, qint64 timeoutMs);

    // The pending block holds an open command of heldBytes bytes (lead byte
    // included). The first call starts the watch.
    Verdict Check(qsizetype heldBytes, qint64 now);
    // A command completed, the block ended or was dropped.
    void Reset() { m_watching = false; }
    bool watching() const { return m_watching; }
    // Time left before a watched command times out.
    qint64 RemainingMs(qint64 now) const { return m_openSince + m_timeoutMs - now; }

private:
    qsizetype m_maxBytes = DefaultMaxBytes;
    qint64 m_timeoutMs = DefaultTimeoutMs;
    bool m_watching = false;
    qint64 m_openSince = 0;
};
