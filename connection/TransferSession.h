#pragma once

#include <QByteArray>

// What a host file transfer needs of the session window around it.
class TransferSession
{
public:
    virtual ~TransferSession() = default;

    // The dotted address of the session's host.
    virtual QByteArray hostAddress() const = 0;
    // The session runs through the secure tunnel.
    virtual bool isTunnelled() const = 0;
    // The main window's status-bar message pane.
    virtual QByteArray statusText() const = 0;
    virtual void setStatusText(const QByteArray& text) = 0;
    // The transfer is over: the document's output and pending host text go
    // on (the end-of-transfer step of the login automation).
    virtual void transferEnded() = 0;
};
