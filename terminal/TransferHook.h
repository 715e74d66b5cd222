#pragma once

// A running host file transfer, as far as the document drives it.
class TransferHook
{
public:
    virtual ~TransferHook() = default;

    // The connection may send again: the transfer sends its next data.
    virtual void pumpSend() = 0;
};
