#pragma once

#include <HostCommandHandler.h>

class HostMapDisplay;

// Private byte 0xDA: the session window shows the local screen editor (its
// temporary view of type 1) on the screen file "WKMAP".
class LocalEditorOpener : public HostCommandHandler
{
public:
    static constexpr int LocalEditorView = 1;

    explicit LocalEditorOpener(HostMapDisplay& display) : m_display(display) {}

    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    void handleTakenCommand(CHalvaneDoc& doc, unsigned char lead, int argument) override;

private:
    HostMapDisplay& m_display;
};
