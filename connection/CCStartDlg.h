#pragma once

#include <QByteArray>
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

// The chart-cart start dialog: the cart number to connect as and, for a
// secure session, the password. Modeless and without owner; however it is
// closed, it reports the cart number and password shown and deletes itself.
class CCCStartDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IdOk = 1, IdCartNumber = 1000, IdCartSpin = 1109, IdPassword = 1168 };
    static constexpr int MinCart = 1;
    static constexpr int MaxCart = 399;

    using ClosedFn = std::function<void(int cartNumber, const QByteArray& password)>;
    CCCStartDlg(int cartNumber, bool secure, ClosedFn onClosed);
    ~CCCStartDlg() override;

    int cartNumber = 0;
    QByteArray password;
    int secure = 0;

    void OnOK();
    // One step of the up-down control, wrapping around at the range ends.
    void StepCart(int delta);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadMembers();
    void UpdateOk();
    void Finish();

    ClosedFn m_onClosed;
    QLineEdit* m_cart;
    QLineEdit* m_password;
    QPushButton* m_ok;
    bool m_finished = false;
};
