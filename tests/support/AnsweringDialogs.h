#pragma once

#include <CommOptsDlg.h>
#include <WidgetSessionDialogs.h>

#include <QByteArrayList>
#include <deque>

// The real dialogs of the connect road, but the login dialog is answered
// from a queue (an empty queue cancels) and its prompts are kept, as is
// the Change Password dialog; the
// Session Profile dialog chooses chosenProfile (none: cancelled).
class AnsweringDialogs : public WidgetSessionDialogs
{
public:
    bool runSessionProfileDialog(CCommOptsDlg& profile) override
    {
        ++profileDialogs;
        return !chosenProfile.isEmpty() && profile.FindProfile(chosenProfile);
    }
    LoginDialogAnswer runLoginDialog(const QByteArray& prompt, bool secure) override
    {
        prompts.append(prompt + (secure ? " (secure)" : ""));
        if (answers.empty())
            return {};
        LoginDialogAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    PasswordChangeAnswer runChangePasswordDialog(const QByteArray& prompt) override
    {
        passwordPrompts.append(prompt);
        if (passwordAnswers.empty())
            return {};
        PasswordChangeAnswer answer = passwordAnswers.front();
        passwordAnswers.pop_front();
        return answer;
    }

    std::deque<LoginDialogAnswer> answers;
    std::deque<PasswordChangeAnswer> passwordAnswers;
    QByteArrayList passwordPrompts;
    QByteArrayList prompts;
    QByteArray chosenProfile;
    int profileDialogs = 0;
};
