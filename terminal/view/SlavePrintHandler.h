#pragma once

#include "SlavePrintCapture.h"

#include <HostCommandHandler.h>

#include <QByteArrayList>
#include <functional>
#include <optional>

class IniFile;

// The handler of the private bytes DC2 and CAN: the document's pass-through
// print jobs go through one capture with the document's printer options.
// Before the first job of an installation ("Slave Selected" 0) the user
// chooses the workstation printer.
class SlavePrintHandler : public HostCommandHandler
{
public:
    // The print setup dialog: the spooler's printers and the current one in,
    // the chosen one out (none: cancelled).
    using PrinterChooser =
        std::function<std::optional<QByteArray>(const QByteArrayList& printers, const QByteArray& current)>;

    // chooser: none is the real dialog.
    SlavePrintHandler(RawPrinter& printer, IniFile& profile, PrinterChooser chooser = {});

    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}

    // The workstation printer choice (the first job, and the frame's command
    // "Set Workstation Printer"): with "DisableWSPrint" the user is told;
    // the chosen printer becomes the document's "PrinterPort", written with
    // "Slave Selected" = 1 for the primary window's document. False when
    // nothing was chosen.
    bool SelectSlavePrinter(CHalvaneDoc& doc, bool primary = true);

    SlavePrintCapture& capture() { return m_capture; }

private:
    SlavePrintCapture m_capture;
    IniFile& m_profile;
    PrinterChooser m_chooser;
    SlavePrintCapture::Settings m_settings;
};
