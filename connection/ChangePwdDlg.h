#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;

// The Change Password dialog: the old password and the new one twice. OK
// keeps the dialog open until both new passwords match.
class CChangePwdDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IdOk = 1,
        IdCancel = 2,
        IdPrompt = 1370,
        IdOldPassword = 1371,
        IdNewPassword = 1372,
        IdConfirmPassword = 1373,
    };

    explicit CChangePwdDlg(QWidget* parent = nullptr);
    ~CChangePwdDlg() override;

    QByteArray prompt;
    QByteArray oldPassword;
    QByteArray newPassword;
    QByteArray confirmPassword;

    // Puts the members into the controls (exec does it first).
    void OnInitDialog();
    int exec() override;
    void OnOK();

private:
    QLabel* m_prompt;
    QLineEdit* m_old;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
};
