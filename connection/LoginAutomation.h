#pragma once

#include "LoginPacer.h"
#include "PasswordChange.h"
#include "LoginStatusWindow.h"

#include <LoginHook.h>

#include <QByteArray>
#include <memory>

class CHalvaneDoc;
class LoginSessionControl;
class SessionDialogs;

// Logs the user in by answering the host's texts: one pass over the
// document's pending text each time the host-data processor meets the
// script's marker byte at its front (0xDC for profile and login-dialog
// logins, 0xF7 for chart carts), on every host data arrival and every tick
// of the login status window. Pauses between answers are timers: while one
// runs, passes wait, and when it ends the text is looked at again.
class CLoginAutomation : public LoginHook, public LoginStatusEvents, private PasswordChangeScript
{
public:
    static constexpr char ProfileMarker = char(0xDC);
    static constexpr char ChartCartMarker = char(0xF7);
    // After the login is complete, host text that ends the script must come
    // within this time; otherwise the script ends and the text is shown.
    static constexpr int CompletionTimeoutMs = 10000;
    // A host that never sends the end-of-wait byte: once the login is
    // complete, the host wait ends when the host has been quiet this long
    // after its first output.
    static constexpr int QuietEndMs = 3000;

    CLoginAutomation(CHalvaneDoc& doc, LoginSessionControl& session, SessionDialogs& dialogs,
                     LoginTimerSource& timers = theQtLoginTimers());
    ~CLoginAutomation() override;

    const CPasswordChange& passwordChange() const { return m_passwordChange; }

    // mode 0: profile and login-dialog logins; 1: chart carts.
    void StartAutoLogin(int mode, const QByteArray& loginName, const QByteArray& password,
                        const QByteArray& dialupPassword, bool modem);
    int RunLoginScript(int mode);
    void PumpAfterStatusClosed();
    // Cancel or the close box: during the login the script disconnects (after
    // the pause that runs); once the script has ended, the host wait ends.
    void CancelLogin();
    // The host sent data (before it is processed).
    void OnHostOutput();
    // The end of a host file transfer.
    void PumpAutoLogin();
    // Alt+S while pass-through printing is open: "20" as if from the host.
    bool FeedSlavePrintKey();
    // Forgets the login's progress and pending answers (disconnect, connect).
    void ResetLoginState();

    // Session state the connect road shares.
    bool quietLogin = false;
    bool loginFailed = false;
    bool loginUserSent() const { return m_loginUserSent; }
    bool loginComplete() const { return m_loginComplete; }
    bool scriptRunning() const { return m_scriptRunning; }
    LoginStatusWindow* statusWindow() const { return m_status; }

    // LoginHook
    int runLoginScript(CHalvaneDoc& doc, int which) override;
    void endHostWait(CHalvaneDoc& doc) override;
    bool acceptPasswordChangeUser(CHalvaneDoc& doc, int kind, const QByteArray& userName) override;
    bool statusWindowOpen() const override { return m_status != nullptr; }
    void showStatusLine(const QByteArray& line) override;

    // LoginStatusEvents
    void onStatusTick() override;
    void onStatusCancel() override;
    void onStatusDestroyed() override;

private:
    // The rules' outcome: the pass went on to the later rules, or stopped.
    enum class Flow { GoOn, Stop };

    bool Contains(const char* text) const;
    bool Has(const char* text) const;
    void EndScript();
    void Show(const QByteArray& text);
    void Pause(int milliseconds);

    // PasswordChangeScript
    bool loginDialogSession() const override { return quietLogin; }
    void KeepMarker() override;
    void ClearText() override;
    void ResetUnrecognisedPasses() override { m_unrecognisedPasses = 0; }
    // Sends now or after the pauses asked for; a copy of the bytes is taken.
    void SendLater(const QByteArray& bytes) override;
    bool ShowBriefly(const QByteArray& text) override;
    void SendCr();
    void SetLoginComplete();

    Flow ModemRule();
    Flow LoginPromptRules();
    Flow ShellPromptRules();
    void IdleReturnRule();
    bool PasswordChangeRules();
    void PasswordPromptRule(int mode);
    void UnrecognisedRule();
    void LoginIncorrect();
    void ShowLastLoginLine();
    void AskForExpiredPassword(int kind);
    void OnCompletionTimeout();
    void OnHostQuiet();
    bool ScriptPending() const;

    CHalvaneDoc& m_doc;
    LoginSessionControl& m_session;
    SessionDialogs& m_dialogs;
    std::unique_ptr<LoginTimer> m_paceTimer;
    std::unique_ptr<LoginTimer> m_completionTimer;
    std::unique_ptr<LoginTimer> m_quietTimer;
    LoginPacer m_pacer;
    CPasswordChange m_passwordChange;
    LoginStatusWindow* m_status = nullptr;

    bool m_scriptRunning = false;
    bool m_modemWait = false;
    QByteArray m_dialupPassword;
    bool m_cancelRequested = false;
    bool m_loginUserSent = false;
    bool m_loginComplete = false;
    bool m_skipIdleReturn = false;
    int m_unrecognisedPasses = 0;
    // Set when a pass cut or cleared the text: the pass ends there.
    bool m_textCut = false;
    bool m_destroying = false;
};
