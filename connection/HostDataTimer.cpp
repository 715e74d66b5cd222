/*
 * Configures a single-shot zero timer, so each further piece needs start().
 */
#include "HostDataTimer.h"

HostDataTimer::HostDataTimer(std::function<void()> onTimeout)
{
    setSingleShot(true);
    setInterval(0);
    connect(this, &QTimer::timeout, this, std::move(onTimeout));
}
