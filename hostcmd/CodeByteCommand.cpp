/*
 * Waits for two bytes, then removes both before running the code, so RunCode finds the pending
 * input already past its own command.
 */
#include "CodeByteCommand.h"

#include <HalvaneDoc.h>

int CodeByteCommand::handleHostCommand(CHalvaneDoc& doc, unsigned char)
{
    if (doc.pendingInput.size() < 2)
        return Continue; // the code byte has not arrived
    const int code = static_cast<unsigned char>(doc.pendingInput[1]);
    doc.pendingInput.remove(0, 2);
    RunCode(code);
    return Continue;
}
