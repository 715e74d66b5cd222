#pragma once

#include "SlavePrintCapture.h"

#include <HostCommandHandler.h>

class IniFile;

// The handler of the private bytes DC2 and CAN: the document's pass-through
// print jobs go through one capture with the document's printer options.
class SlavePrintHandler : public HostCommandHandler
{
public:
    SlavePrintHandler(RawPrinter& printer, const IniFile& profile);

    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}

    SlavePrintCapture& capture() { return m_capture; }

private:
    SlavePrintCapture m_capture;
    const IniFile& m_profile;
};
