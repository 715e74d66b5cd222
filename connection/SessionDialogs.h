#pragma once

#include <QByteArray>
#include <functional>

class CCommOptsDlg;
class LoginStatusEvents;
class LoginStatusWindow;

// What the login dialog was ended with.
struct LoginDialogAnswer
{
    bool confirmed = false;
    QByteArray userName; // lower-cased by the dialog
    QByteArray password;
    bool changePassword = false;
};

struct PasswordChangeAnswer
{
    bool confirmed = false;
    QByteArray oldPassword;
    QByteArray newPassword;
};

// The dialogs of the connection road. The application shows the real ones
// (WidgetSessionDialogs); tests answer them without a window.
class SessionDialogs
{
public:
    virtual ~SessionDialogs() = default;

    // The Session Profile dialog, modal; true when the user chose the
    // profile now loaded in the holder.
    virtual bool runSessionProfileDialog(CCommOptsDlg& profile) = 0;
    // The login dialog, modal.
    virtual LoginDialogAnswer runLoginDialog(const QByteArray& prompt, bool secure) = 0;
    // The Change Password dialog, modal.
    virtual PasswordChangeAnswer runChangePasswordDialog(const QByteArray& prompt) = 0;
    // The login status window, modeless; null when it cannot be made.
    virtual LoginStatusWindow* createLoginStatusWindow(LoginStatusEvents& events) = 0;
    // The chart-cart start dialog, modeless. However it is closed, onClosed
    // runs once afterwards with the cart number and password shown.
    virtual void showChartCartStart(int cartNumber, bool secure,
                                    std::function<void(int cartNumber, const QByteArray& password)> onClosed) = 0;
};
