#pragma once

#include <QByteArray>

class CHalvaneDoc;

// The password-change dialogue as the login automation calls it. The
// default cancels every change: the automation then sends nothing for it
// and waits, as after a prompt the user cancelled.
class PasswordChangeHooks
{
public:
    // Where a successful change is finished (it decides how the text is cut).
    enum class FinishAt { UpdatedText, LastLogin, ShellPrompt, UnixWareBanner };
    // Which refusal texts are looked for: those checked before the shell
    // prompt, or those answered by asking again.
    enum class RefusalRules { BeforePrompt, Retry };

    virtual ~PasswordChangeHooks() = default;

    // Asks for a new password; true when the user gave one.
    virtual bool OnPasswordChangePrompt(CHalvaneDoc& doc, const QByteArray& text);
    // The old password as typed, with its carriage return.
    virtual QByteArray oldPassword() const { return {}; }
    virtual void setRetries(int /*retries*/) {}
    // A new-password prompt of the current kind is in doc.pendingInput.
    virtual void SendNewPassword(CHalvaneDoc& doc);
    virtual void FinishChange(CHalvaneDoc& doc, FinishAt where);
    // True when a refusal was handled (the pass ends).
    virtual bool HandleRefusal(CHalvaneDoc& doc, RefusalRules rules);
    // A banner named this user (see LoginHook::acceptPasswordChangeUser).
    virtual bool acceptUser(CHalvaneDoc& doc, int kind, const QByteArray& userName);
};
