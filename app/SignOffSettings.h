#pragma once

#include "SignOnRecord.h"

class CAppOptions;

// Automatic sign-off as the host configured it: who signed on, how long the
// session may be left alone, how many password tries the sign-off dialog
// gives, and the host's own input watch.
struct SignOffSettings
{
    static constexpr int DefaultIntervalMs = 600000;
    static constexpr int DefaultRetries = 3;

    SignOnRecord signOn;
    bool enabled = false;
    int intervalMs = DefaultIntervalMs;
    int retries = DefaultRetries;
    // 0: no host input watch.
    int hostTimerMs = 0;

    // A lab PC and a PC with "DisableASO" never sign off on their own.
    static bool StationSignsOff(const CAppOptions& options);

    // Takes a new configuration. Switched off, the record and the host
    // watch are dropped and the times stay; an interval or a retry count of
    // 0 keeps the one before. True when another person signed on.
    bool Apply(bool enable, const SignOnRecord& record, int newIntervalMs, int newRetries, int newHostTimerMs);
};
