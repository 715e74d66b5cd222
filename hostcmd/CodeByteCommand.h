#pragma once

#include <HostCommandHandler.h>

// A private byte that carries one code byte behind it: the command waits
// until the code byte has come, then takes both and runs the code.
class CodeByteCommand : public HostCommandHandler
{
public:
    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) final;
    void handleTakenCommand(CHalvaneDoc&, unsigned char, int) final {}

protected:
    virtual void RunCode(int code) = 0;
};
