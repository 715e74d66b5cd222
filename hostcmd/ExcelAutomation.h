#pragma once

#include "CodeByteCommand.h"
#include "HostCommandContext.h"

#include <PrivateBytes.h>

#include <QString>

class OfficeSuite;

// Private byte 0xE2 and its code byte: the session's workbook (session
// parameter 0) opens in the office suite, in front of the user; code 1
// then imports the host's text (session parameter 1) into it, code 2 does
// what the key chords Ctrl+Shift+I and Ctrl+Shift+P do there. No reply.
class ExcelAutomation : public CodeByteCommand
{
public:
    static constexpr unsigned char Lead = PrivateBytes::Excel;

    ExcelAutomation(HostCommandContext& context, OfficeSuite& suite);

    void OnHostCmdExcel(int code);

protected:
    void RunCode(int code) override;

private:
    // The text file as comma-separated data, for a suite too old for the
    // workbook's import.
    void OpenTextAsCsv();
    void OpenWorkbook(int code);

    HostCommandContext& m_context;
    OfficeSuite& m_suite;
};
