/*
 * Swaps the window label in front of the host name of a web address.
 */
#include "PhysiciansWebUrl.h"

QByteArray WithWindowIdLabel(const QByteArray& address, const QByteArray& windowId)
{
    QByteArray url = address;
    const qsizetype slashes = url.indexOf("//");
    if (slashes < 0)
        return url;
    const qsizetype host = slashes + 2;
    if (url.mid(host, 3) == "wr-") {
        // With id 12, "//wr-7-.site" first loses "wr-7-." and then becomes "//wr-12-.site";
        // without a closing "-." nothing is removed.
        const qsizetype end = url.indexOf("-.", host + 3);
        if (end >= 0)
            url.remove(host, end + 2 - host);
    }
    if (!windowId.isEmpty())
        url.insert(host, "wr-" + windowId + "-.");
    return url;
}
