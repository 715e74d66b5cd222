#pragma once

// The remote time clock's schedule of status runs: the chosen start time and
// interval (indexes of their choices), shared by the whole process.
struct TimeClockSchedule
{
    int startTime = 0;
    int interval = 0;
};

TimeClockSchedule& theTimeClockSchedule();
