/*
 * Classifies a status message by the phrases in it, then by its leading number.
 */
#include "SecureCopyReplies.h"

SecureCopyReplies::Judgement SecureCopyReplies::judge(const QByteArray& message)
{
    if (message.contains("Disconnected"))
        return {message.contains("Unable to authenticate") ? Meaning::Failed : Meaning::Over, 0};
    if (message.contains("Failed to connect to"))
        return {Meaning::Failed, 0};
    if (message.contains("Connecting to"))
        return {Meaning::Ignored, 0};
    int number = 0;
    for (const char c : message) {
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        // Stopping here prevents overflow: "57 kB" gives 57, "100" completes the copy, and text
        // without a leading digit gives 0 percent.
        if (number >= 100)
            break;
    }
    if (number < 100)
        return {Meaning::Percent, number};
    m_completed = true;
    return {Meaning::Over, 0};
}
