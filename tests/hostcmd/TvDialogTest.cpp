/*
 * Checks that a dialog stays in the application's list for exactly as long as it exists, and how
 * its modal run ends. Hiding must not end the run, while accepting, rejecting, finishing with
 * another code or deleting the dialog must. The modal tests schedule their steps with timers
 * before calling exec, because exec blocks and only its own event loop can run them.
 */
#include "TvDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The application's list of the session's dialogs.
struct RecordingRegistry : TvDialogRegistry
{
    QList<QDialog*> dialogs;
    void RegisterModelessDialog(QDialog* dialog, bool add) override
    {
        // Removing first keeps a dialog from being listed twice if it is added again.
        dialogs.removeAll(dialog);
        if (add)
            dialogs.append(dialog);
    }
};

class TvDialogTest : public ::testing::Test
{
protected:
    // The dialogs reach the registry through a static setting, so it must be taken back before
    // this fixture's registry is destroyed.
    void SetUp() override { CTvDialog::setRegistry(&registry); }
    void TearDown() override { CTvDialog::setRegistry(nullptr); }
    RecordingRegistry registry;
};

TEST_F(TvDialogTest, RegistersWhileItExists)
{
    auto dialog = std::make_unique<CTvDialog>(199, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("199"));
    EXPECT_EQ(registry.dialogs, QList<QDialog*>{dialog.get()});
    dialog.reset();
    EXPECT_TRUE(registry.dialogs.isEmpty());
}

// Locking the session hides a dialog in the middle of its modal run: the
// run goes on, with what was typed, until the dialog is done.
TEST_F(TvDialogTest, HidingDoesNotEndTheModalRun)
{
    struct Case
    {
        const char* name;
        std::function<void(CTvDialog&)> end;
        int result;
    } cases[] = {
        {"accepted", [](CTvDialog& d) { d.accept(); }, QDialog::Accepted},
        {"rejected", [](CTvDialog& d) { d.reject(); }, QDialog::Rejected},
        {"ended by the sign-off", [](CTvDialog& d) { d.done(32903); }, 32903},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTvDialog dialog(224, nullptr);
        auto* edit = new QLineEdit(&dialog);
        bool ranOnWhileHidden = false;
        bool modalAgain = false;
        // Fires once exec has started its loop. The lambdas refer to locals of this pass, which
        // stay valid only because exec does not return before c.end.
        QTimer::singleShot(0, [&] {
            edit->setText(QStringLiteral("typed"));
            dialog.hide();
            // A plain QDialog leaves exec when hidden. The delay gives such an early return time
            // to show before the dialog comes back and is ended properly.
            QTimer::singleShot(50, [&] {
                ranOnWhileHidden = !dialog.isVisible();
                dialog.show();
                // Showing the dialog again must also make it block the other windows again, as
                // before it was hidden.
                modalAgain = QApplication::activeModalWidget() == &dialog;
                c.end(dialog);
            });
        });
        EXPECT_EQ(dialog.exec(), c.result);
        EXPECT_TRUE(ranOnWhileHidden);
        EXPECT_TRUE(modalAgain);
        EXPECT_EQ(edit->text(), QStringLiteral("typed"));
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(TvDialogTest, DeletedDuringItsRunEndsIt)
{
    // The QPointer becomes null on deletion, so the check after exec does not touch a freed
    // dialog.
    QPointer<CTvDialog> dialog = new CTvDialog(154, nullptr);
    QTimer::singleShot(0, [&] { delete dialog.data(); });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(registry.dialogs.isEmpty());
}

} // namespace
