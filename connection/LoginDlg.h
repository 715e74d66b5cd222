#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog: user name and password for a session whose profile does
// not log in by itself. Ended with OK or Change Password, the user name comes
// back in lower case.
class CLoginDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IdOk = 1,
        IdCancel = 2,
        IdPassword = 1310,
        IdUserName = 1368,
        IdPrompt = 1370,
        IdChangePassword = 1377,
        IdSecureNote = 1395,
    };

    explicit CLoginDlg(QWidget* parent = nullptr);

    // Members: set before the dialog runs, read after it ended.
    QByteArray prompt;
    QByteArray userName;
    QByteArray password;
    int secure = 0;
    int changePassword = 0;

    // Puts the members into the controls (exec does it first).
    void OnInitDialog();
    int exec() override;
    void OnOK();
    void OnChangePassword();

private:
    void ReadMembers();
    void UpdateButtons();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* m_prompt;
    QLineEdit* m_userName;
    QLineEdit* m_password;
    QLabel* m_secureNote;
    QPushButton* m_ok;
    QPushButton* m_changePassword;
};
