/*
 * Turns SO_OOBINLINE off for one socket; a negative descriptor is ignored.
 */
#include "UrgentData.h"

#include <sys/socket.h>

void KeepUrgentDataOutOfBand(qintptr descriptor)
{
    if (descriptor < 0)
        return;
    const int off = 0;
    setsockopt(int(descriptor), SOL_SOCKET, SO_OOBINLINE, &off, sizeof off);
}
