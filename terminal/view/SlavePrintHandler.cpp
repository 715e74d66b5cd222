/*
 * Feeds the document's pending host input to the capture and hands the results back to the
 * document. Each command rebuilds the settings from the document's options and the profile, lends
 * the capture a callback for the printer choice, then copies the pane text and the open state
 * back. The callback and outside callers share one choice routine, which can also save its result
 * in the profile.
 */
#include "SlavePrintHandler.h"

#include "SlavePrinterDialog.h"

#include <HalvaneDoc.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <PrinterSelection.h>

namespace {
const QByteArray OptionsSection = "Options Section";
}

SlavePrintHandler::SlavePrintHandler(RawPrinter& printer, IniFile& profile, PrinterChooser chooser)
    : m_capture(printer), m_profile(profile),
      m_chooser(chooser ? std::move(chooser) : PrinterChooser(&SlavePrinterDialog::Choose))
{
}

int SlavePrintHandler::handleHostCommand(CHalvaneDoc& doc, unsigned char)
{
    m_settings = {doc.options.printerPort, static_cast<unsigned char>(doc.options.slaveQuoteChar),
                  doc.options.disableWSPrint != 0,
                  m_profile.readInt(OptionsSection, "Slave Selected", 0) != 0};
    // The choice before the first job changes the settings this job uses.
    m_capture.selectPrinter = [this, &doc] {
        // m_settings is the object FeedPending receives by reference, so a choice made during the
        // call shows there at once.
        if (SelectSlavePrinter(doc)) {
            m_settings.printer = doc.options.printerPort;
            m_settings.printerChosen = true;
        }
    };
    QByteArray pane = doc.terminal().modePaneText;
    m_capture.FeedPending(doc.pendingInput, m_settings, pane);
    // The callback holds doc by reference and must not outlive this call.
    m_capture.selectPrinter = nullptr;
    if (pane != doc.terminal().modePaneText)
        doc.terminal().SetModePaneText(pane);
    doc.slavePrintOpen = m_capture.isOpen();
    return Continue;
}

bool SlavePrintHandler::SelectSlavePrinter(CHalvaneDoc& doc, bool primary)
{
    if (doc.options.disableWSPrint) {
        MessageBox::show(QStringLiteral("Workstation Printer Disabled."));
        return false;
    }
    const std::optional<QByteArray> chosen = m_chooser(PrinterNames(), doc.options.printerPort);
    if (!chosen)
        return false;
    doc.options.printerPort = *chosen;
    // A printer the spooler cannot describe only gives a warning; the choice stands.
    if (!GetPrinterInfo(*chosen))
        qCWarning(lcTerminal) << "the printer" << *chosen << "cannot be read from the spooler";
    if (primary) {
        m_profile.writeString(OptionsSection, "PrinterPort", *chosen);
        m_profile.writeInt(OptionsSection, "Slave Selected", 1);
    }
    return true;
}
