#pragma once

#include <QByteArray>

// The session that a browser page talks to: the terminal document of the
// session window the browser view is shown in.
class BrowserSession
{
public:
    virtual ~BrowserSession() = default;
    // Sends a text to the host as if typed (no force, not captured).
    virtual void Send(const QByteArray& text) = 0;
    // The user asked to see map events (Ctrl+Shift+X).
    virtual bool IsShowMapEvents() const = 0;
    // Shows the text in the session's status pane.
    virtual void SetStatusText(const QByteArray& text) = 0;
};
