#pragma once

#include "RunOptions.h"
#include "WorkstationVariables.h"

// What host commands keep per session document between blocks: the one-shot
// run and transfer options and the workstation variables.
struct HostCommandState
{
    RunOptions runOptions;
    WorkstationVariables workstationVariables;
    // The label line's centre and right texts (0x98).
    QByteArray labelCenterText;
    QByteArray labelRightText;

    // A screen reset of the document: options back to their defaults
    // (pcBackupText stays), variables emptied.
    void ResetForScreen();
};
