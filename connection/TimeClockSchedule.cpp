/*
 * Plans runs as a series of due times in epoch seconds. The constructor anchors the series to the
 * start hour of the current local day and steps it past now. Tick then compares the clock with the
 * next due time and moves that on through Advance. Both stepping loops need repeats(), since an
 * interval that is not positive would never get past now.
 */
#include "TimeClockSchedule.h"

#include <QDateTime>

namespace {

constexpr int Day = 86400;
constexpr int OnceInterval = 1;

const int IntervalTable[] = {-Day, 0, 1800, 3600, 7200, 10800, 14400, 18000, 21600, 28800, 43200};

// Today's date at the hour, normalised into the day before or after.
qint64 TodayAtHour(int hour, qint64 now)
{
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    // Rounds down for negative hours: -1 gives day -1 and hour 23, where plain division would give
    // day 0 and an invalid time.
    const int days = hour >= 0 ? hour / 24 : -((23 - hour) / 24);
    return QDateTime(today.addDays(days), QTime(hour - days * 24, 0)).toSecsSinceEpoch();
}

} // namespace

TimeClockSchedule& theTimeClockSchedule()
{
    static TimeClockSchedule schedule;
    return schedule;
}

int TimeClockPlan::IntervalSeconds(int interval)
{
    return interval >= 0 && interval < int(std::size(IntervalTable)) ? IntervalTable[interval] : 7200;
}

TimeClockPlan::TimeClockPlan(int startTime, int interval, qint64 now)
    : m_intervalSeconds(IntervalSeconds(interval)), m_lastRun(now)
{
    // The series starts at today's start time.
    m_nextRun = TodayAtHour(startTime - 1, now) + m_intervalSeconds;
    // The table's 0 for this choice has put the first run at the start hour itself; only later
    // runs are a day apart.
    if (interval == OnceInterval)
        m_intervalSeconds = Day;
    while (m_nextRun <= now && repeats())
        m_nextRun = Advance(m_nextRun);
}

qint64 TimeClockPlan::Advance(qint64 time) const
{
    // Whole days keep the hour of the day across a change of summer time.
    if (m_intervalSeconds % Day == 0)
        return QDateTime::fromSecsSinceEpoch(time).addDays(m_intervalSeconds / Day).toSecsSinceEpoch();
    return time + m_intervalSeconds;
}

bool TimeClockPlan::Tick(qint64 now)
{
    const qint64 until = m_nextRun - now;
    if (until > 0)
        return false;
    // A run exactly 1000 seconds late already counts as missed.
    if (until > -LateLimitSeconds) {
        m_lastRun = now;
        if (repeats())
            m_nextRun = Advance(m_nextRun);
        return true;
    }
    // With an interval of 1800, a time missed by 4000 seconds takes three steps and lands 1400
    // seconds ahead.
    while (m_nextRun <= now && repeats())
        m_nextRun = Advance(m_nextRun);
    return false;
}

QByteArray CTimeText(qint64 time)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(time);
    // The day is padded with a blank, not a zero, as ctime does.
    return (t.toString(QStringLiteral("ddd MMM ")) + QString::number(t.date().day()).rightJustified(2, ' ')
            + t.toString(QStringLiteral(" HH:mm:ss yyyy")))
        .toLatin1();
}
