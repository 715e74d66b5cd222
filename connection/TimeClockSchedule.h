#pragma once

#include <QByteArray>
#include <QtGlobal>

// The remote time clock's schedule of status runs: the chosen start time and
// interval (indexes of their choices), shared by the whole process.
struct TimeClockSchedule
{
    int startTime = 0;
    int interval = 0;
};

TimeClockSchedule& theTimeClockSchedule();

// The plan of the time-clock runs from a profile's StartTime (the hour + 1)
// and Interval (an index of the interval choices), in seconds since the
// epoch, with local calendar days: the series starts at today's start hour
// and repeats every interval; "Never" plans nothing and "Once" runs each day
// at the start hour.
class TimeClockPlan
{
public:
    static constexpr int RetrySeconds = 300;
    // A planned time this far past when noticed starts no run.
    static constexpr int LateLimitSeconds = 1000;

    TimeClockPlan(int startTime, int interval, qint64 now);

    // The one-second tick: true when a run is due now (lastRun and nextRun
    // are then moved on). A planned time missed by more than the late limit
    // moves to the next planned time in the future without a run.
    bool Tick(qint64 now);
    // The start of a run asked for by the user.
    void RunStarted(qint64 now) { m_lastRun = now; }
    // A run that ended with an error is tried again five minutes later.
    void RunFailed(qint64 now) { m_nextRun = now + RetrySeconds; }

    static int IntervalSeconds(int interval);
    bool repeats() const { return m_intervalSeconds > 0; }
    qint64 nextRun() const { return m_nextRun; }
    qint64 lastRun() const { return m_lastRun; }
    int intervalSeconds() const { return m_intervalSeconds; }

private:
    qint64 Advance(qint64 time) const;

    int m_intervalSeconds;
    qint64 m_nextRun;
    qint64 m_lastRun;
};

// A time as the C library's ctime shows it (local time, no line end).
QByteArray CTimeText(qint64 time);
