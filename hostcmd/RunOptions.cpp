/*
 * Resets each group of options by copying from a freshly built RunOptions, so the member
 * initialisers remain the only place for default values. A field added to a group needs its own
 * line here.
 */
#include "RunOptions.h"

void RunOptions::resetRunOptions()
{
    const RunOptions defaults;
    runWait = defaults.runWait;
    runHidden = defaults.runHidden;
    runShowTransfer = defaults.runShowTransfer;
    runDeleteReceived = defaults.runDeleteReceived;
    runDeleteSent = defaults.runDeleteSent;
    runStatusText = defaults.runStatusText;
    runReplyText = defaults.runReplyText;
}

void RunOptions::resetTransferOptions()
{
    const RunOptions defaults;
    compressReceive = defaults.compressReceive;
    compressSend = defaults.compressSend;
    transferPaced = defaults.transferPaced;
    transferHidden = defaults.transferHidden;
}
