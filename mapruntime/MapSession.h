#pragma once

#include <QByteArray>
#include <optional>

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
    // The text becomes the memory file the next host file transfer sends,
    // and the session's output waits until the host releases it.
    virtual void PutTransferText(const QByteArray& text) = 0;
    // The memory file the host's last file transfer filled, taken; none
    // when there is none.
    virtual std::optional<QByteArray> TakeHostFile() = 0;
    // The automatic sign-off, now (when the host configured it).
    virtual void SignOffNow() = 0;
};
