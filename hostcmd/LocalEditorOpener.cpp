/*
 * Takes the lead byte off the pending input, then switches the display to the local editor view
 * and lets processing continue.
 */
#include "LocalEditorOpener.h"

#include "HostMapDisplay.h"

#include <HalvaneDoc.h>

int LocalEditorOpener::handleHostCommand(CHalvaneDoc& doc, unsigned char lead)
{
    doc.pendingInput.remove(0, 1);
    handleTakenCommand(doc, lead, -1);
    return Continue;
}

void LocalEditorOpener::handleTakenCommand(CHalvaneDoc&, unsigned char, int)
{
    m_display.SwitchView(LocalEditorView, "WKMAP", false, false);
}
