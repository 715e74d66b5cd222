/*
 * Empties what host commands keep between blocks when the screen resets.
 */
#include "HostCommandState.h"

void HostCommandState::ResetForScreen()
{
    runOptions.resetRunOptions();
    runOptions.resetTransferOptions();
    workstationVariables.Clear();
}
