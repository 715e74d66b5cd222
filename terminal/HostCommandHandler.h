#pragma once

class CHalvaneDoc;

// The host's private bytes and command blocks whose work belongs to the host
// command layer (local commands, automation, lab line, transfers, stored
// screens, the 0xEB command block). The dispatcher of that layer implements
// it.
class HostCommandHandler
{
public:
    enum Result { Continue = 0, EndPass = 1 };

    virtual ~HostCommandHandler() = default;

    // The lead byte stands at the head of doc.pendingInput. The handler
    // removes what it takes. A command whose bytes have not all arrived is
    // left as it is: the pass stops there and the handler is called again,
    // with the lead byte still in front, once more host data came. A
    // command the handler refuses is removed whole, so that none of its
    // bytes reaches the screen. EndPass ends the processing pass.
    virtual int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) = 0;
    // Commands whose bytes the document has already taken: 0xD9/0xE8 (word
    // processor type), 0xDA (local screen editor), 0xDE with its command byte.
    virtual void handleTakenCommand(CHalvaneDoc& doc, unsigned char lead, int argument) = 0;
};
