#pragma once

#include <QByteArray>

// What the login status window reports to the login automation.
class LoginStatusEvents
{
public:
    virtual ~LoginStatusEvents() = default;
    // A second passed without a new status text.
    virtual void onStatusTick() = 0;
    // Cancel or Escape.
    virtual void onStatusCancel() = 0;
    // The window is being destroyed (by the automation or by the user).
    virtual void onStatusDestroyed() = 0;
};

// The login status window as the login automation drives it.
class LoginStatusWindow
{
public:
    virtual ~LoginStatusWindow() = default;
    virtual void setCaption(const QByteArray& caption) = 0;
    virtual void SetStatusText(const QByteArray& text) = 0;
    // A host line the user must notice: the text with an exclamation beep.
    virtual void showAlert(const QByteArray& text) = 0;
    virtual void HideCancelButton() = 0;
    // Destroys the window; it reports onStatusDestroyed first and is gone
    // (deleted later) afterwards.
    virtual void destroyWindow() = 0;
};
