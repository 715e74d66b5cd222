#pragma once

#include "LoginStatusWindow.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;

// The login status window: shows the login automation's progress and, once
// a second without a new text, lets it look at the host's text again.
// Modeless; it deletes itself after it was destroyed.
class CCCLoginDlg : public QDialog, public LoginStatusWindow
{
    Q_OBJECT
public:
    enum ControlId { IdCancel = 2, IdStatusText = 1110 };
    static constexpr int TickMs = 1000;

    CCCLoginDlg(LoginStatusEvents& events, QWidget* parent = nullptr);

    void setCaption(const QByteArray& caption) override;
    void SetStatusText(const QByteArray& text) override;
    void showAlert(const QByteArray& text) override;
    void HideCancelButton() override;
    void destroyWindow() override;

    void OnTimer();
    bool textShown() const { return m_textShown; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    LoginStatusEvents& m_events;
    QLabel* m_status;
    QPushButton* m_cancel;
    QTimer m_timer;
    bool m_textShown = false;
    bool m_destroyed = false;
};
