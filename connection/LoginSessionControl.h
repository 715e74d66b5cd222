#pragma once

#include <QByteArray>

// What the login automation asks of its session.
class LoginSessionControl
{
public:
    virtual ~LoginSessionControl() = default;
    // The session's disconnect (the File Close command).
    virtual int OnFileClose() = 0;
    virtual int OnConnectionDropped(int forgetRecentSite) = 0;
    // Offers the login again after the host refused it.
    virtual void Reconnect() = 0;
    // The session host's dotted address.
    virtual QByteArray hostAddress() const = 0;
    // The hourglass until the host's first screen.
    virtual void showWaitCursor() = 0;
    // A workstation variable reported to the host (code 200: CHANGETORVPWD).
    virtual void setWorkstationVariable(unsigned char code, const QByteArray& text) = 0;
};
