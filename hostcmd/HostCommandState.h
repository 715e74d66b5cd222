#pragma once

#include "RunOptions.h"
#include "WorkstationVariables.h"

// What host commands keep per session document between blocks: the one-shot
// run and transfer options and the workstation variables.
struct HostCommandState
{
    RunOptions runOptions;
    WorkstationVariables workstationVariables;

    // A screen reset of the document: options back to their defaults
    // (pcBackupText stays), variables emptied.
    void ResetForScreen();
};
