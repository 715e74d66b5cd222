#pragma once

#include <QByteArray>

// What a shown map needs of the terminal session it replaces: the way out
// to the host and the session's status pane.
class IMapSession
{
public:
    virtual ~IMapSession() = default;
    // Sends the text on the session connection as it is.
    virtual void Send(const QByteArray& text) = 0;
    // The session shows map traffic in its status pane.
    virtual bool IsShowMapEvents() const = 0;
    virtual void SetStatusText(const QByteArray& text) = 0;
};
