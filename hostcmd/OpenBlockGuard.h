#pragma once

#include <QtGlobal>
#include <functional>

// The bound on a command that has not closed yet. A command whose closing
// code never comes would hold back all later host output; the guard tells
// the dispatcher to drop it when the bytes held behind it pass a sane size
// or when it has stayed open too long. Times are milliseconds of the
// guard's monotonic clock.
class OpenBlockGuard
{
public:
    static constexpr qsizetype DefaultMaxBytes = 1024 * 1024;
    static constexpr qint64 DefaultTimeoutMs = 60000;

    using Clock = std::function<qint64()>;

    struct Limits
    {
        qsizetype maxBytes = DefaultMaxBytes;
        qint64 timeoutMs = DefaultTimeoutMs;
    };

    enum Verdict { Wait, DropTooLong, DropTimedOut };

    // The session's bounds on the process's monotonic clock.
    OpenBlockGuard() : OpenBlockGuard(Limits()) {}
    explicit OpenBlockGuard(Limits limits, Clock clock = MonotonicMs);

    // The time of the guard's clock.
    qint64 Now() const { return m_clock(); }
    // The pending block holds an open command of heldBytes bytes (lead byte
    // included). The first call starts the watch.
    Verdict Check(qsizetype heldBytes, qint64 now);
    // A command completed, the block ended or was dropped.
    void Reset() { m_watching = false; }
    bool watching() const { return m_watching; }
    // Time left before a watched command times out.
    qint64 RemainingMs(qint64 now) const { return m_openSince + m_limits.timeoutMs - now; }

    // Milliseconds since the first call, on a clock that never goes back.
    static qint64 MonotonicMs();

private:
    Limits m_limits;
    Clock m_clock;
    bool m_watching = false;
    qint64 m_openSince = 0;
};
