#pragma once

#include <QByteArray>

// One-shot options that host commands set before a local command or a file
// transfer. The run-local-command handler resets the run options after each
// run, the transfer starter the transfer options after each transfer; a
// screen reset resets both (pcBackupText stays).
struct RunOptions
{
    // Local command.
    int runWait = 1;
    int runHidden = 0;
    int runShowTransfer = 0;
    int runDeleteReceived = 0;
    int runDeleteSent = 0;
    QByteArray runStatusText;
    QByteArray runReplyText;
    // File transfer.
    int compressReceive = 0;
    int compressSend = 0;
    int transferPaced = 0;
    int transferHidden = 0;
    QByteArray pcBackupText;

    void resetRunOptions();
    void resetTransferOptions();
};
