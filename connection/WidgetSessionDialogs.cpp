#include "WidgetSessionDialogs.h"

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
    if (answer.confirmed) {
        answer.userName = dialog.userName;
        answer.password = dialog.password;
        answer.changePassword = dialog.changePassword != 0;
    }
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
    auto* dialog = new CCCStartDlg(cartNumber, secure, std::move(onClosed));
    dialog->show();
}
