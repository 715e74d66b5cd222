#pragma once

#include <QByteArray>

class CHalvaneDoc;
class LoginSessionControl;
class SessionDialogs;

// What the password change needs of the login automation that runs it.
class PasswordChangeScript
{
public:
    virtual ~PasswordChangeScript() = default;
    virtual bool loginDialogSession() const = 0;
    // Keeps only the script's marker of the pending text (the pass ends).
    virtual void KeepMarker() = 0;
    virtual void ClearText() = 0;
    virtual void ResetUnrecognisedPasses() = 0;
    // Sends after the pauses already asked for (force flag).
    virtual void SendLater(const QByteArray& bytes) = 0;
    // Shows the text in the login status window for a moment; false when
    // there is no status window.
    virtual bool ShowBriefly(const QByteArray& text) = 0;
};

// The host's password-change dialogues in login-dialog sessions: asks for
// the passwords in the Change Password dialog, answers the host's prompts,
// shows its refusals with their reasons, retries, and on success makes the
// new password the session's login password.
class CPasswordChange
{
public:
    // Where a successful change is finished (it decides how the text is cut).
    enum class FinishAt { UpdatedText, LastLogin, ShellPrompt, UnixWareBanner };
    // Which refusal texts are looked for: those checked before the shell
    // prompt, or those answered by asking again.
    enum class RefusalRules { BeforePrompt, Retry };
    // Prompts of one kind-2 change before it is given up.
    static constexpr int MaxRetries = 3;

    CPasswordChange(CHalvaneDoc& doc, PasswordChangeScript& script, LoginSessionControl& session,
                    SessionDialogs& dialogs);
    ~CPasswordChange();

    // Asks for the passwords; true when the user gave them.
    bool OnPasswordChangePrompt(const QByteArray& text);
    // The old password as typed, with its carriage return.
    QByteArray oldPassword() const { return m_oldPassword; }
    void setRetries(int retries) { m_retries = retries; }
    // A new-password prompt of the current kind is in the pending text.
    void SendNewPassword();
    void FinishChange(FinishAt where);
    // True when a refusal was handled (the pass ends).
    bool HandleRefusal(RefusalRules rules);
    // A banner named this user: true arms the automation for the change.
    bool acceptUser(int kind, const QByteArray& userName) const;
    // A new session: no new password was sent.
    void Reset();

    bool newPasswordSent() const { return m_newPasswordSent; }
    bool changeFailed() const { return m_changeFailed; }

private:
    QByteArray Host() const;
    void ShowFailure(const QString& text);
    // The refusal ends the change: DEL stops the host's password program.
    void Abandon();
    void RetryAfterRefusal(const QString& message);
    void AskAgain(const QByteArray& reason);

    CHalvaneDoc& m_doc;
    PasswordChangeScript& m_script;
    LoginSessionControl& m_session;
    SessionDialogs& m_dialogs;
    QByteArray m_newPassword;
    QByteArray m_oldPassword;
    int m_retries = 1;
    bool m_newPasswordSent = false;
    bool m_changeFailed = false;
};
