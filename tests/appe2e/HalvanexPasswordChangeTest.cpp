// halvanex in a login-dialog session while the demo host runs its password
// program: the Change Password dialog is answered by the test.
#include "HalvanexFixture.h"

#include <LoginCredentials.h>

namespace {

QByteArray ScriptFile(const char* name)
{
    return ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/") + QLatin1String(name));
}

// One host script with the answers the test gives and what must come of them: the prompts and
// boxes in order, the final screen and the stored password. The answers are used from first to
// last.
struct Dialogue
{
    const char* script;
    bool changeAsked; // Change Password in the login dialog
    std::vector<PasswordChangeAnswer> answers;
    QByteArrayList prompts;
    QStringList boxes;
    QByteArray screen;
    QByteArray password; // the login password afterwards
};

// Google Test finds this function by its name and uses it to show the parameter in messages;
// otherwise it would print the bytes of the struct.
void PrintTo(const Dialogue& d, std::ostream* os)
{
    *os << d.script;
}

class HalvanexPasswordChange : public HalvanexSession, public ::testing::WithParamInterface<Dialogue>
{
};

TEST_P(HalvanexPasswordChange, HostDialogueRunsThroughTheChangePasswordDialog)
{
    const Dialogue& d = GetParam();
    DemoHost host(ScriptFile(d.script), DemoLogin({QStringLiteral("--no-last-login")}));
    ASSERT_TRUE(host.started());
    WriteProfile(false, true);
    // The login dialog is answered once. The password answers are queued before Start because the
    // host may ask as soon as the login is through.
    dialogs.answers = {{true, "demo", "demo", d.changeAsked}};
    for (const PasswordChangeAnswer& answer : d.answers)
        dialogs.passwordAnswers.push_back(answer);
    ASSERT_TRUE(Start(host));

    // The final screen comes after the dialogue has ended, so the lists checked below are
    // complete.
    ASSERT_TRUE(WaitForScreen(d.screen, 20000)) << Screen().constData() << host.errors().constData();
    EXPECT_EQ(dialogs.passwordPrompts, d.prompts);
    EXPECT_EQ(boxes, d.boxes);
    EXPECT_EQ(theLoginCredentials().loginPassword(), d.password);
    // An answer left in the queue would mean that the dialog came up less often than expected.
    EXPECT_TRUE(dialogs.passwordAnswers.empty());
}

const QByteArray Expired = "Your password has expired.  Please enter a new one for 127.0.0.2.";

// The cases cover a change accepted at once, a first password refused with a second one accepted,
// and a failed change that keeps the old password. After the refusal, the host's reason appears
// both in a box and at the start of the next prompt.
INSTANTIATE_TEST_SUITE_P(
    Dialogues, HalvanexPasswordChange,
    ::testing::Values(
        Dialogue{"password-expired.txt", false, {{true, "demo", "Ward-7b"}}, {Expired}, {}, "PASSWORD CHANGED",
                 "Ward-7b\r"},
        Dialogue{"password-forced.txt",
                 false,
                 {{true, "demo", "short"}, {true, "demo", "Ward-7b"}},
                 {Expired,
                  "Password change failed on 127.0.0.2. BAD PASSWORD: it is WAY too short.  Please enter a new one "
                  "for 127.0.0.2."},
                 {QStringLiteral("Password change failed on 127.0.0.2. BAD PASSWORD: it is WAY too short")},
                 "PASSWORD CHANGED",
                 "Ward-7b\r"},
        Dialogue{"password-request.txt",
                 true,
                 {{true, "demo", "Ward-7b"}},
                 {"You have chosen to change your password.  Please enter a new one for 127.0.0.2."},
                 {QStringLiteral("Password change failed on 127.0.0.2.  Sorry, passwords do not match")},
                 "NOT CHANGED",
                 "demo\r"}),
    [](const ::testing::TestParamInfo<Dialogue>& info) {
        // Test names may hold only letters, digits and underscores, so the 9 characters of
        // "password-" and the 4 of ".txt" are cut off: password-expired.txt has 20 characters, and
        // 20 - 13 leaves the 7 of "expired". A new script needs a name of the same form.
        return std::string(info.param.script).substr(9, std::string(info.param.script).size() - 13);
    });

} // namespace
