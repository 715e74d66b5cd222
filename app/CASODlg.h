#pragma once

#include <SignOffPassword.h>

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Auto Signoff": the session was left alone; the user enters the sign-on
// password to resume, logs on as somebody else or disconnects. exec()
// returns the button that ended it. Neither Escape nor the window
// manager's close ends it.
class CASODlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DialogId = 271;
    enum ControlId {
        IdPassword = 1310,
        IdUser = 1311,
        IdResume = 1312,
        IdOtherUser = 1313,
        IdDisconnect = 1314,
        IdMessage = 1320
    };

    CASODlg(const QByteArray& user, const SignOffPassword& expected, int retries, int timeoutSeconds,
            QWidget* parent = nullptr);

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnChangePassword();
    void OnResume(int id);

    SignOffAttempts m_attempts;
    QLineEdit* m_password;
    QPushButton* m_resume;
};
