/*
 * Decides whether a station may sign off by itself and merges each host configuration into the
 * stored one.
 */
#include "SignOffSettings.h"

#include "AppOptions.h"

bool SignOffSettings::StationSignsOff(const CAppOptions& options)
{
    return !options.disableAso && options.stationFunction != 4;
}

bool SignOffSettings::Apply(bool enable, const SignOnRecord& record, int newIntervalMs, int newRetries,
                            int newHostTimerMs)
{
    // Compared before the stored record is cleared; against an empty one, every record would count
    // as another person's.
    const bool otherSignOn = record.IsOtherSignOn(signOn);
    signOn = SignOnRecord();
    hostTimerMs = 0;
    enabled = enable;
    if (!enabled)
        return otherSignOn;
    signOn = record;
    if (newIntervalMs > 0)
        intervalMs = newIntervalMs;
    if (newRetries > 0)
        retries = newRetries;
    hostTimerMs = newHostTimerMs;
    return otherSignOn;
}
