#pragma once

#include <QByteArray>

class CHalvaneDoc;

// A running host file transfer, as far as the document drives it.
class TransferHook
{
public:
    virtual ~TransferHook() = default;

    // The connection may send again: the transfer sends its next data.
    virtual void pumpSend() = 0;
    // Host text while the transfer runs: pending begins with the transfer's
    // lead byte, which stays; the transfer removes what it handled after it.
    virtual void processHostText(QByteArray& pending) = 0;
    // The session's connection went away: the transfer ends as failed.
    virtual void connectionLost() = 0;
};

// Starts the transfers that the host's lead bytes 0xFD (the PC receives)
// and 0xFE (the PC sends) ask for.
class TransferStarter
{
public:
    virtual ~TransferStarter() = default;

    // Creates, opens and starts the transfer of the host's file name and
    // sets it as the document's transfer hook, also when the file could not
    // be opened (the protocol then ends the transfer with the host).
    virtual void startTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving) = 0;
};
