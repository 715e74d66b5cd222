// The login, change-password, chart-cart and login status dialogs, driven
// through their controls (found by id).
#include "SessionFakes.h"

#include <CCLoginDlg.h>
#include <CCStartDlg.h>
#include <ChangePwdDlg.h>
#include <LoginDlg.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Looks a control up by its object name, which is the id in decimal digits. An unknown id or a
// control of another type records a failure and returns null; EXPECT is used because ASSERT cannot
// leave a function that returns a value.
template <typename T>
T* Control(QWidget& dialog, int id)
{
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// Logs the three events a status window sends to its owner. take() hands out the entries joined
// with " | " and empties the log, so each check sees just what came since the last one.
struct StatusEvents : LoginStatusEvents
{
    void onStatusTick() override { log.add("tick"); }
    void onStatusCancel() override { log.add("cancel"); }
    void onStatusDestroyed() override { log.add("destroyed"); }
    CallLog log;
};

TEST(LoginDlg, OkAndChangePasswordNeedAUserNameAndForSecureLoginsAPassword)
{
    struct Case
    {
        int secure;
        const char* user;
        const char* password;
        bool enabled;
    };
    // A user name is needed in both modes, a password only when secure is 1: "ann" alone enables
    // the buttons for secure 0 but not for secure 1, and "pw" without a name never does.
    for (const Case& c : {Case{0, "", "", false}, Case{0, "ann", "", true}, Case{1, "ann", "", false},
                          Case{1, "ann", "pw", true}, Case{1, "", "pw", false}}) {
        SCOPED_TRACE(testing::Message() << c.secure << " '" << c.user << "' '" << c.password << "'");
        CLoginDlg dialog;
        dialog.secure = c.secure;
        dialog.OnInitDialog();
        QTest::keyClicks(Control<QLineEdit>(dialog, CLoginDlg::IdUserName), QString::fromLatin1(c.user));
        QTest::keyClicks(Control<QLineEdit>(dialog, CLoginDlg::IdPassword), QString::fromLatin1(c.password));
        EXPECT_EQ(Control<QPushButton>(dialog, CLoginDlg::IdOk)->isEnabled(), c.enabled);
        EXPECT_EQ(Control<QPushButton>(dialog, CLoginDlg::IdChangePassword)->isEnabled(), c.enabled);
        // The dialog is not shown here, so isVisible() would be false for every child.
        // isVisibleTo() asks whether the note would appear once the dialog does.
        EXPECT_EQ(Control<QLabel>(dialog, CLoginDlg::IdSecureNote)->isVisibleTo(&dialog), c.secure != 0);
    }
}

TEST(LoginDlg, PromptFromTheCallerAndUserNameInLowerCase)
{
    CLoginDlg dialog;
    dialog.prompt = "Enter your login and password for 10.1.2.3";
    dialog.OnInitDialog();
    EXPECT_EQ(Control<QLabel>(dialog, CLoginDlg::IdPrompt)->text(),
              QStringLiteral("Enter your login and password for 10.1.2.3"));
    QTest::keyClicks(Control<QLineEdit>(dialog, CLoginDlg::IdUserName), QStringLiteral("MaryJane"));
    QTest::keyClicks(Control<QLineEdit>(dialog, CLoginDlg::IdPassword), QStringLiteral("Secret"));
    Control<QPushButton>(dialog, CLoginDlg::IdOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.userName, "maryjane");
    // The lower case reaches the edit field as well as the result, "MaryJane" becoming "maryjane"
    // in both, while the password keeps the case it was typed in.
    EXPECT_EQ(Control<QLineEdit>(dialog, CLoginDlg::IdUserName)->text(), QStringLiteral("maryjane"));
    EXPECT_EQ(dialog.password, "Secret");
    EXPECT_EQ(dialog.changePassword, 0);
}

TEST(LoginDlg, ChangePasswordEndsLikeOkWithItsFlag)
{
    CLoginDlg dialog;
    dialog.OnInitDialog();
    QTest::keyClicks(Control<QLineEdit>(dialog, CLoginDlg::IdUserName), QStringLiteral("ann"));
    // Both buttons end the dialog with Accepted, so changePassword is what tells a caller which
    // one was pressed. No password is typed, as a login that is not secure needs none.
    Control<QPushButton>(dialog, CLoginDlg::IdChangePassword)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.changePassword, 1);
}

TEST(ChangePwdDlg, MismatchKeepsTheDialogOpenWithFocusOnTheNewPassword)
{
    // Has to exist before OK is clicked, since it answers the mismatch box and keeps its text.
    MessageBoxLog boxes;
    CChangePwdDlg dialog;
    dialog.show();
    // focusWidget() is null while the application has no active window, so the focus check below
    // needs the dialog shown and activated first.
    QApplication::setActiveWindow(&dialog);
    dialog.OnInitDialog();
    QTest::keyClicks(Control<QLineEdit>(dialog, CChangePwdDlg::IdOldPassword), QStringLiteral("old"));
    QTest::keyClicks(Control<QLineEdit>(dialog, CChangePwdDlg::IdNewPassword), QStringLiteral("New1"));
    // Differs from the new password in the case of one letter, which shows that the comparison is
    // case-sensitive.
    QTest::keyClicks(Control<QLineEdit>(dialog, CChangePwdDlg::IdConfirmPassword), QStringLiteral("new1"));
    Control<QPushButton>(dialog, CChangePwdDlg::IdOk)->click();
    EXPECT_EQ(boxes.texts, QStringList({"New passwords do not match"}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Control<QLineEdit>(dialog, CChangePwdDlg::IdNewPassword));

    // The same dialog accepts a second try: once the texts agree, OK closes it and fills in both
    // passwords.
    Control<QLineEdit>(dialog, CChangePwdDlg::IdConfirmPassword)->setText(QStringLiteral("New1"));
    Control<QPushButton>(dialog, CChangePwdDlg::IdOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.oldPassword, "old");
    EXPECT_EQ(dialog.newPassword, "New1");
}

// Receives the result of a chart-cart start dialog and counts how often it is reported, so that a
// double report would show.
struct CartClosed
{
    int calls = 0;
    int cart = 0;
    QByteArray password;
    CCCStartDlg::ClosedFn fn()
    {
        // The callback holds a pointer to this object, which therefore has to outlive the dialog
        // that was given the callback.
        return [this](int number, const QByteArray& text) {
            ++calls;
            cart = number;
            password = text;
        };
    }
};

TEST(CCStartDlg, CloseBoxStillConnectsTheCartShown)
{
    CartClosed closed;
    // The dialog is on the heap because it deletes itself after closing, and the QPointer turns
    // null when that happens.
    QPointer<CCCStartDlg> dialog = new CCCStartDlg(12, false, closed.fn());
    dialog->show();
    // Replaces the 12 from the constructor, so the 42 reported below must have been read from the
    // field at closing time.
    Control<QLineEdit>(*dialog, CCCStartDlg::IdCartNumber)->setText(QStringLiteral("42"));
    dialog->close();
    EXPECT_EQ(closed.calls, 1);
    EXPECT_EQ(closed.cart, 42);
    // The deletion is not expected inside close(). qWaitFor runs the event loop until it has
    // happened, for at most two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000)); // deleted itself
}

TEST(CCStartDlg, OkChecksTheRangeAndSecureCartsNeedAPassword)
{
    MessageBoxLog boxes;
    CartClosed closed;
    // The second argument makes the cart secure, which keeps OK disabled until a password is
    // typed.
    auto* dialog = new CCCStartDlg(1, true, closed.fn());
    dialog->show();
    auto* ok = Control<QPushButton>(*dialog, CCCStartDlg::IdOk);
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(Control<QLineEdit>(*dialog, CCCStartDlg::IdPassword), QStringLiteral("pw"));
    EXPECT_TRUE(ok->isEnabled());
    Control<QLineEdit>(*dialog, CCCStartDlg::IdCartNumber)->setText(QStringLiteral("400"));
    // 400 lies just above the range of 1 to 399. OnOK() shows the message, leaves the dialog open
    // and does not run the callback.
    dialog->OnOK();
    EXPECT_EQ(boxes.texts, QStringList({"Please enter an integer between 1 and 399."}));
    EXPECT_EQ(closed.calls, 0);
    // A step of 0 still brings the number into range. The next step of -1 goes below 1 and wraps
    // the other way, to 399.
    dialog->StepCart(0); // 400 wraps to 1
    EXPECT_EQ(Control<QLineEdit>(*dialog, CCCStartDlg::IdCartNumber)->text(), QStringLiteral("1"));
    dialog->StepCart(-1);
    EXPECT_EQ(Control<QLineEdit>(*dialog, CCCStartDlg::IdCartNumber)->text(), QStringLiteral("399"));
    dialog->OnOK();
    EXPECT_EQ(closed.calls, 1);
    EXPECT_EQ(closed.cart, 399);
    EXPECT_EQ(closed.password, "pw");
}

// A new status text uses up one tick, so the processor runs again at the second tick after it. The
// three OnTimer() calls walk through this: run, skipped after "Sending Login", run.
TEST(CCLoginDlg, TickRunsTheProcessorOnlyWhenNoTextWasShownSinceTheLastOne)
{
    StatusEvents events;
    auto* window = new CCCLoginDlg(events);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("TORV Chart Cart Login Status"));
    window->OnTimer();
    EXPECT_EQ(events.log.take(), "tick");
    window->SetStatusText("Sending Login");
    EXPECT_EQ(Control<QLabel>(*window, CCCLoginDlg::IdStatusText)->text(), QStringLiteral("Sending Login"));
    window->OnTimer();
    EXPECT_EQ(events.log.take(), "");
    window->OnTimer();
    EXPECT_EQ(events.log.take(), "tick");
    // The owner hears of the destruction during the call itself, as the log is read right after it
    // with no event loop in between.
    window->destroyWindow();
    EXPECT_EQ(events.log.take(), "destroyed");
}

TEST(CCLoginDlg, CancelAsksTheLoginToStopAndTheWindowStays)
{
    StatusEvents events;
    QPointer<CCCLoginDlg> window = new CCCLoginDlg(events);
    window->show();
    Control<QPushButton>(*window, CCCLoginDlg::IdCancel)->click();
    // Escape must act like the Cancel button and not close the window as it would an ordinary
    // dialog. Both just tell the login, which decides when the window goes.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(events.log.take(), "cancel | cancel");
    EXPECT_TRUE(window->isVisible());
    window->HideCancelButton();
    // The window itself is visible at this point, so a false here comes from hiding the button and
    // not from a hidden parent.
    EXPECT_FALSE(Control<QPushButton>(*window, CCCLoginDlg::IdCancel)->isVisible());
    window->setCaption("TORV Last Login Status");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("TORV Last Login Status"));
    window->destroyWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
}

} // namespace
