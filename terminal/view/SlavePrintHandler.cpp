#include "SlavePrintHandler.h"

#include <HalvaneDoc.h>
#include <IniFile.h>

SlavePrintHandler::SlavePrintHandler(RawPrinter& printer, const IniFile& profile)
    : m_capture(printer), m_profile(profile)
{
}

int SlavePrintHandler::handleHostCommand(CHalvaneDoc& doc, unsigned char)
{
    const SlavePrintCapture::Settings settings{
        doc.options.printerPort, static_cast<unsigned char>(doc.options.slaveQuoteChar),
        doc.options.disableWSPrint != 0,
        m_profile.readInt("Options Section", "Slave Selected", 0) != 0};
    QByteArray pane = doc.modePaneText;
    m_capture.FeedPending(doc.pendingInput, settings, pane);
    if (pane != doc.modePaneText)
        doc.SetModePaneText(pane);
    doc.slavePrintOpen = m_capture.isOpen();
    return Continue;
}
