#include "TimeClockSchedule.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <time.h>

namespace {

// Local times of a fixed day; the plan reads the clock only through now.
qint64 At(int day, int hour, int minute = 0, int month = 6)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute)).toSecsSinceEpoch();
}

constexpr int Hourly = 3;
constexpr int Once = 1;
constexpr int Never = 0;
constexpr int EightAm = 9;

TEST(TimeClockPlan, IntervalChoices)
{
    const int expected[] = {-86400, 0, 1800, 3600, 7200, 10800, 14400, 18000, 21600, 28800, 43200};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(TimeClockPlan::IntervalSeconds(i), expected[i]) << i;
    EXPECT_EQ(TimeClockPlan::IntervalSeconds(11), 7200);
    EXPECT_EQ(TimeClockPlan::IntervalSeconds(-1), 7200);
}

TEST(TimeClockPlan, TheFirstRunIsTheNextSlotOfTheSeries)
{
    TimeClockPlan plan(EightAm, Hourly, At(10, 10, 20));
    EXPECT_EQ(plan.nextRun(), At(10, 11));
    EXPECT_EQ(plan.lastRun(), At(10, 10, 20));
    EXPECT_FALSE(plan.Tick(At(10, 10, 59)));
    EXPECT_TRUE(plan.Tick(At(10, 11)));
    EXPECT_EQ(plan.lastRun(), At(10, 11));
    EXPECT_EQ(plan.nextRun(), At(10, 12));
    // Start time 0 (blank) is the hour before midnight: the series runs
    // on the hour from 23:00 the day before.
    EXPECT_EQ(TimeClockPlan(0, Never, At(10, 10)).nextRun(), At(8, 23));
}

TEST(TimeClockPlan, NeverPlansNoRun)
{
    TimeClockPlan plan(EightAm, Never, At(10, 7));
    EXPECT_EQ(plan.nextRun(), At(9, 8));
    EXPECT_FALSE(plan.repeats());
    for (qint64 t = At(10, 7); t < At(12, 7); t += 600)
        EXPECT_FALSE(plan.Tick(t));
}

TEST(TimeClockPlan, OnceRunsDailyAtTheStartHour)
{
    TimeClockPlan early(EightAm, Once, At(10, 7));
    EXPECT_EQ(early.nextRun(), At(10, 8));
    EXPECT_TRUE(early.Tick(At(10, 8)));
    EXPECT_EQ(early.nextRun(), At(11, 8));
    // Started after today's start time: tomorrow at the start hour itself.
    EXPECT_EQ(TimeClockPlan(EightAm, Once, At(10, 10)).nextRun(), At(11, 8));
}

TEST(TimeClockPlan, AMissedSlotMovesToTheNextFutureSlot)
{
    TimeClockPlan plan(EightAm, Hourly, At(10, 10, 20));
    // Ten minutes late still runs.
    EXPECT_TRUE(plan.Tick(At(10, 11, 10)));
    EXPECT_EQ(plan.nextRun(), At(10, 12));
    // Asleep for hours: no run for the missed slots, the next one is planned.
    EXPECT_FALSE(plan.Tick(At(10, 15, 30)));
    EXPECT_EQ(plan.nextRun(), At(10, 16));
    EXPECT_TRUE(plan.Tick(At(10, 16)));
    // Days missed on a daily plan.
    TimeClockPlan daily(EightAm, Once, At(10, 7));
    EXPECT_FALSE(daily.Tick(At(13, 9)));
    EXPECT_EQ(daily.nextRun(), At(14, 8));
}

TEST(TimeClockPlan, AFailedRunIsRetriedAndTheSeriesGoesOnFromTheRetry)
{
    TimeClockPlan plan(EightAm, Hourly, At(10, 10, 20));
    ASSERT_TRUE(plan.Tick(At(10, 11)));
    plan.RunFailed(At(10, 11, 2));
    EXPECT_EQ(plan.nextRun(), At(10, 11, 7));
    EXPECT_TRUE(plan.Tick(At(10, 11, 7)));
    EXPECT_EQ(plan.nextRun(), At(10, 12, 7));
}

TEST(TimeClockPlan, DailyRunsKeepTheHourAcrossSummerTime)
{
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // Summer time begins in the night to 29 March 2026.
    TimeClockPlan plan(EightAm, Once, At(28, 10, 0, 3));
    EXPECT_EQ(plan.nextRun(), At(29, 8, 0, 3));
    EXPECT_TRUE(plan.Tick(At(29, 8, 0, 3)));
    EXPECT_EQ(plan.nextRun(), At(30, 8, 0, 3));
    if (saved.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

TEST(TimeClockPlan, CTimeForm)
{
    EXPECT_EQ(CTimeText(At(3, 9, 5)), "Wed Jun  3 09:05:00 2026");
    EXPECT_EQ(CTimeText(At(13, 21, 45)), "Sat Jun 13 21:45:00 2026");
}

} // namespace
