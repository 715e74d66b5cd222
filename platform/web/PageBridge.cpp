/*
 * Passes each report of the injected script on as a signal, unchanged.
 */
#include "PageBridge.h"

QString PageBridge::channelName()
{
    return QStringLiteral("bpPageBridge");
}

void PageBridge::reportCommandAddress(const QString& address)
{
    emit commandAddressReported(address);
}

void PageBridge::reportStatus(const QString& text)
{
    emit statusReported(text);
}
