#pragma once

#include "HostCommandContext.h"

#include <HostCommandHandler.h>
#include <PrivateBytes.h>

#include <QString>

class OfficeSuite;

// Private byte 0xE2 and its code byte: the session's workbook (session
// parameter 0) opens in the office suite, in front of the user; code 1
// then imports the host's text (session parameter 1) into it, code 2 does
// what the key chords Ctrl+Shift+I and Ctrl+Shift+P do there. No reply.
class ExcelAutomation : public HostCommandHandler
{
public:
    static constexpr unsigned char Lead = PrivateBytes::Excel;

    ExcelAutomation(HostCommandContext& context, OfficeSuite& suite);

    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}

    void OnHostCmdExcel(int code);

private:
    // The text file as comma-separated data, for a suite too old for the
    // workbook's import.
    void OpenTextAsCsv();
    void OpenWorkbook(int code);

    HostCommandContext& m_context;
    OfficeSuite& m_suite;
};
