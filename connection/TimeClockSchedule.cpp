#include "TimeClockSchedule.h"

TimeClockSchedule& theTimeClockSchedule()
{
    static TimeClockSchedule schedule;
    return schedule;
}
