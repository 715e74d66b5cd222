#pragma once

#include "HostCommandContext.h"

#include <HostCommandHandler.h>

// The host text editor (private byte 0xDF): a block of fixed-width text, or
// the file named by session parameter 12, edited in the quick edit window
// and sent back as lines of the given width.
class TextEditorCommand : public HostCommandHandler
{
public:
    static constexpr int FileParameter = 12;

    explicit TextEditorCommand(HostCommandContext context) : m_context(context) {}

    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override;
    // The document hands no taken command of this lead.
    void handleTakenCommand(CHalvaneDoc&, unsigned char, int) override {}

    int OnHostCmdEditor();

private:
    HostCommandContext m_context;
};
