/*
 * Puts the session's questions to the user as Qt widgets. The profile, login and password dialogs
 * block in exec(), and typed values reach the answer only after Accepted. The login status and
 * start windows are shown without blocking, so control returns to the caller while they are still
 * open.
 */
#include "WidgetSessionDialogs.h"

#include "ChangePwdDlg.h"
#include "LoginCredentials.h"

#include "CCLoginDlg.h"
#include "CCStartDlg.h"
#include "LoginDlg.h"
#include "SessionProfileDlg.h"

bool WidgetSessionDialogs::runSessionProfileDialog(CCommOptsDlg& profile)
{
    CSessionProfileDlg dialog(profile, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

LoginDialogAnswer WidgetSessionDialogs::runLoginDialog(const QByteArray& prompt, bool secure)
{
    CLoginDlg dialog(m_parent);
    dialog.prompt = prompt;
    dialog.secure = secure ? 1 : 0;
    LoginDialogAnswer answer;
    answer.confirmed = dialog.exec() == QDialog::Accepted;
    // After a cancel the other fields keep their defaults, so callers must look at confirmed
    // first.
    if (answer.confirmed) {
        answer.userName = dialog.userName;
        answer.password = dialog.password;
        answer.changePassword = dialog.changePassword != 0;
    }
    return answer;
}

PasswordChangeAnswer WidgetSessionDialogs::runChangePasswordDialog(const QByteArray& prompt)
{
    CChangePwdDlg dialog(m_parent);
    dialog.prompt = prompt;
    PasswordChangeAnswer answer;
    answer.confirmed = dialog.exec() == QDialog::Accepted;
    if (answer.confirmed) {
        answer.oldPassword = dialog.oldPassword;
        answer.newPassword = dialog.newPassword;
    }
    // Comes after the accepted values are copied out, and runs on cancel too, since passwords may
    // have been typed by then.
    WipeSecret(dialog.oldPassword);
    WipeSecret(dialog.newPassword);
    WipeSecret(dialog.confirmPassword);
    return answer;
}

LoginStatusWindow* WidgetSessionDialogs::createLoginStatusWindow(LoginStatusEvents& events)
{
    auto* window = new CCCLoginDlg(events, m_parent);
    window->show();
    return window;
}

void WidgetSessionDialogs::showChartCartStart(int cartNumber, bool secure,
                                              std::function<void(int, const QByteArray&)> onClosed)
{
    // Created without m_parent, unlike the other dialogs, and no pointer to it is kept here.
    auto* dialog = new CCCStartDlg(cartNumber, secure, std::move(onClosed));
    dialog->show();
}
