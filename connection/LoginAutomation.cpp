/*
 * Answers a host's login dialogue by searching the document's pending text for known phrases.
 * StartAutoLogin puts a marker byte in front of that text; while it stays there, passes through
 * RunLoginScript try the rules in a fixed order, and EndScript removes it so that the text is
 * processed normally. Most answers and status texts are queued in m_pacer between pauses, and no
 * rule runs while that queue is busy. CPasswordChange handles the password change and calls back
 * into this class to send and to cut text.
 */
#include "LoginAutomation.h"

#include "LoginCredentials.h"
#include "LoginSessionControl.h"
#include "SessionDialogs.h"

#include <HalvaneDoc.h>
#include <MessageBox.h>

namespace {

bool IsMarker(char c)
{
    return c == CLoginAutomation::ProfileMarker || c == CLoginAutomation::ChartCartMarker;
}

const char* const UpdatedText = "passwd: all authentication tokens updated successfully";
const char* const NoChangeText = "CHANGETORVPWD=FALSE";

} // namespace

// m_pacer holds on to the timer behind m_paceTimer, so the class must declare the timer before the
// pacer.
CLoginAutomation::CLoginAutomation(CHalvaneDoc& doc, LoginSessionControl& session, SessionDialogs& dialogs,
                                   LoginTimerSource& timers)
    : m_doc(doc),
      m_session(session),
      m_dialogs(dialogs),
      m_paceTimer(timers.createTimer()),
      m_completionTimer(timers.createTimer()),
      m_quietTimer(timers.createTimer()),
      m_pacer(*m_paceTimer, [this] { m_doc.ProcessHostData(); }),
      m_passwordChange(doc, *this, session, dialogs)
{
}

CLoginAutomation::~CLoginAutomation()
{
    // Destroying the window can call onStatusDestroyed, which must not process host data on a
    // half-destroyed object.
    m_destroying = true;
    m_pacer.clear();
    m_completionTimer->stop();
    m_quietTimer->stop();
    if (LoginStatusWindow* window = std::exchange(m_status, nullptr))
        window->destroyWindow();
}

void CLoginAutomation::ResetLoginState()
{
    // m_skipIdleReturn is left alone here, because LoginIncorrect sets it just before it
    // reconnects.
    m_pacer.clear();
    m_completionTimer->stop();
    m_quietTimer->stop();
    m_modemWait = false;
    m_cancelRequested = false;
    m_loginUserSent = false;
    m_loginComplete = false;
    m_unrecognisedPasses = 0;
    m_passwordChange.Reset();
    WipeSecret(m_dialupPassword);
}

void CLoginAutomation::StartAutoLogin(int mode, const QByteArray& loginName, const QByteArray& password,
                                      const QByteArray& dialupPassword, bool modem)
{
    // endHostWait destroys the window m_status holds, so the old wait has to end before the new
    // window is stored.
    m_doc.EndHostWait();
    ResetLoginState();
    m_status = m_dialogs.createLoginStatusWindow(*this);
    // Without a window no marker is set, so no script starts.
    if (!m_status)
        return;
    m_scriptRunning = true;
    if (mode == 0) {
        m_status->setCaption("TORV AutoLogin Status");
        if (quietLogin) {
            m_status->HideCancelButton();
            m_status->setCaption("TORV Last Login Status");
        }
    }
    theLoginCredentials().setLoginName(loginName);
    theLoginCredentials().setLoginPassword(password);
    // PasswordPromptRule cuts this CR off again before it passes the password to the credentials.
    if (!dialupPassword.isEmpty())
        m_dialupPassword = dialupPassword + '\r';
    m_modemWait = modem;
    if (!quietLogin) {
        if (m_modemWait) {
            Show("Waiting for CONNECT message...");
        } else {
            m_doc.SendChar('\n', true);
            Show("Seeking Login Prompt...");
        }
        Pause(500);
    }
    // The marker goes in front, so text that arrived before the login started is examined too.
    m_doc.pendingInput.prepend(mode == 1 ? ChartCartMarker : ProfileMarker);
    if (!m_pacer.busy()) // otherwise the end of the pause runs it
        m_doc.ProcessHostData();
}

int CLoginAutomation::runLoginScript(CHalvaneDoc&, int which)
{
    return RunLoginScript(which);
}

int CLoginAutomation::RunLoginScript(int mode)
{
    m_textCut = false;
    // This is evaluated at each return, after the rules have run: 1 when the text was cut or is
    // empty, otherwise 0.
    const auto result = [this] { return m_textCut || m_doc.pendingInput.isEmpty() ? 1 : 0; };
    if (m_pacer.busy())
        return 0; // the answer before is still being paced
    if (!m_doc.connected)
        return 0;
    if (m_loginComplete) {
        // "Last login:" also contains "ogin:", so it has to be tested first. Otherwise a
        // successful login would be taken for a new prompt and would end the host wait as well.
        if (Contains("uccess") || Contains("ast login:")) {
            EndScript();
        } else if (Contains("ogin:")) {
            m_doc.EndHostWait();
            EndScript();
        }
        return result();
    }
    // A login with a visible dialogue needs its status window; once that is closed the script
    // gives up. A quiet login goes on without it.
    if (!((m_scriptRunning && m_status) || quietLogin)) {
        m_doc.EndHostWait();
        EndScript();
        return result();
    }
    // CancelLogin only sets the flag. The disconnect happens here, in the first pass that finds
    // the pacer idle.
    if (m_cancelRequested) {
        m_session.OnFileClose();
        m_doc.EndHostWait();
        EndScript();
        return result();
    }
    if (m_modemWait && ModemRule() == Flow::Stop)
        return result();
    // Leaving out the first letter matches both "Login" and "login"; "Last login" comes this way
    // as well. The shell prompt rules see only text without it.
    if (Contains("ogin")) {
        if (LoginPromptRules() == Flow::Stop)
            return result();
    } else if (ShellPromptRules() == Flow::Stop) {
        return result();
    }
    // A chart cart's host may ask for the password without a login name:
    // that prompt is answered (and ends the host wait) instead of idling.
    const bool chartCartPassword = mode == 1 && Has("assword:");
    // m_loginComplete is tested again because the rules above may have set it during this pass.
    if (!m_loginUserSent && !m_loginComplete && !m_doc.loginArmed && !chartCartPassword) {
        IdleReturnRule();
        return result();
    }
    // Prompts such as "New password:" also contain "assword:". They must be handled before the
    // plain password rule, which would answer them with the login password.
    if (PasswordChangeRules())
        return result();
    if (Has("assword:")) {
        PasswordPromptRule(mode);
        return result();
    }
    UnrecognisedRule();
    return result();
}

CLoginAutomation::Flow CLoginAutomation::ModemRule()
{
    // Modem answers are compared in lower case. A failure word ends the attempt, "connect" sends a
    // CR and lets the same pass go on, and anything else waits for more text.
    const QByteArray lower = m_doc.pendingInput.toLower();
    if (lower.contains("busy") || lower.contains("dialtone") || lower.contains("carrier")) {
        m_session.OnFileClose();
        m_doc.EndHostWait();
        EndScript();
        return Flow::Stop;
    }
    if (!lower.contains("connect"))
        return Flow::Stop; // wait for the modem's answer
    SendCr();
    m_modemWait = false;
    if (!quietLogin)
        Show("Seeking Login Prompt...");
    return Flow::GoOn;
}

CLoginAutomation::Flow CLoginAutomation::LoginPromptRules()
{
    LoginCredentials& credentials = theLoginCredentials();
    if (!quietLogin) {
        m_unrecognisedPasses = 0;
        // Dropping the prompt at once keeps a later pass from answering it again. The name itself
        // goes out only after the queued 500 ms pause.
        KeepMarker();
        Show("Sending Login");
        Pause(500);
        m_loginUserSent = true;
        SendLater(credentials.loginName());
        Show("Seeking Password Prompt...");
        Pause(500);
        return Flow::Stop;
    }
    if (Contains("Your password has expired")) {
        // The kind already known holds unless the text names one; if both phrases are present, 1
        // wins.
        int kind = m_doc.passwordChangeKind;
        if (Contains("TO FIX: Choose a new one"))
            kind = 0;
        if (Contains("Setting password for user:"))
            kind = 1;
        AskForExpiredPassword(kind);
        return Flow::Stop;
    }
    if (Contains("Login incorrect")) {
        LoginIncorrect();
        return Flow::Stop;
    }
    if (Has(UpdatedText) || Has(NoChangeText)) {
        if (m_doc.loginArmed) {
            m_passwordChange.FinishChange(CPasswordChange::FinishAt::UpdatedText);
            m_doc.loginArmed = 0;
            SendCr();
        }
        return Flow::GoOn;
    }
    // This has to come before the "ogin:" test below, which "Last login:" would also satisfy.
    if (Contains("ast login:") || Contains(" successful login")) {
        m_passwordChange.FinishChange(CPasswordChange::FinishAt::LastLogin);
        ShowLastLoginLine();
        SetLoginComplete();
        loginFailed = false;
        return Flow::GoOn;
    }
    if (Contains("ogin:")) {
        // The name is already on its way or answered, so a repeated prompt is left in the text and
        // not answered twice.
        if (m_loginUserSent)
            return Flow::Stop;
        m_unrecognisedPasses = 0;
        KeepMarker();
        m_loginUserSent = true;
        SendLater(credentials.loginName());
        Pause(500);
        return Flow::Stop;
    }
    return Flow::GoOn;
}

void CLoginAutomation::AskForExpiredPassword(int kind)
{
    // The kind decides which new-password prompts PasswordChangeRules will answer later.
    m_doc.passwordChangeKind = kind;
    m_unrecognisedPasses = 0;
    KeepMarker();
    m_doc.loginArmed = 1;
    m_passwordChange.setRetries(1);
    if (!m_passwordChange.OnPasswordChangePrompt("Your password has expired"))
        return;
    SendLater(theLoginCredentials().loginPassword());
}

void CLoginAutomation::LoginIncorrect()
{
    loginFailed = true;
    m_loginUserSent = false;
    MessageBox::show(QStringLiteral("Access Denied for server %1, Please Try Again. If the problem persists, "
                                    "contact your system administrator.")
                         .arg(QString::fromLatin1(m_session.hostAddress())),
                     MessageBox::Ok, MessageBox::Error);
    QByteArray& text = m_doc.pendingInput;
    // Everything up to the end of the refusal's line goes, marker included: marker + "Login
    // incorrect\r\nlogin: " leaves "login: ". Without a line feed the text stays whole. The search
    // runs after the message box and allows for the phrase being gone.
    const qsizetype at = text.indexOf("Login incorrect");
    const qsizetype lineFeed = at < 0 ? -1 : text.indexOf('\n', at);
    if (lineFeed >= 0)
        text.remove(0, lineFeed + 1);
    m_textCut = true;
    m_skipIdleReturn = true;
    m_session.OnConnectionDropped(0);
    m_doc.EndHostWait();
    m_session.Reconnect();
}

void CLoginAutomation::ShowLastLoginLine()
{
    const QByteArray& text = m_doc.pendingInput;
    const auto lineFrom = [&text](qsizetype start) {
        start = std::max<qsizetype>(start, 0);
        const qsizetype lineFeed = text.indexOf('\n', start);
        // The line ends one byte before the line feed, which drops the CR. For marker + "Last
        // login: Mon\r\n" start is 1 and the line feed is at 17, giving the 15 characters "Last
        // login: Mon". The max keeps the length from turning negative, which mid would take as
        // "all the rest".
        const qsizetype end = lineFeed < 0 ? text.size() : std::max(start, lineFeed - 1);
        return text.mid(start, end - start);
    };
    if (Contains("ARNING: All licenses are already in use")) {
        Show("WARNING: All licenses are already in use.  To purchase additional licenses, please contact your "
             "SCO supplier.");
        Pause(3000);
    } else if (Contains("ast login")) {
        Show(lineFrom(text.indexOf("ast login") - 1));
    } else {
        // Up to seven characters before the phrase are shown too; lineFrom raises a negative start
        // to 0.
        Show(lineFrom(text.indexOf("successful login") - 7));
    }
}

CLoginAutomation::Flow CLoginAutomation::ShellPromptRules()
{
    if (m_passwordChange.HandleRefusal(CPasswordChange::RefusalRules::BeforePrompt))
        return Flow::Stop;
    // Any "$" or "#" after the first byte counts as a shell prompt. During a password change it
    // means the change is finished.
    if (Contains("$") || Contains("#") || Has(UpdatedText) || Has(NoChangeText)) {
        if (m_doc.loginArmed) {
            m_passwordChange.FinishChange(CPasswordChange::FinishAt::ShellPrompt);
            m_doc.loginArmed = 0;
            SendCr();
        } else {
            SendCr();
            // This is Ctrl+D, which ends a shell on an empty line; the CR before it provides one.
            SendLater("\x04");
        }
        // Only the marker is left now, so the banner test below cannot match in this pass.
        KeepMarker();
    }
    if (Contains("nixWare")) {
        m_passwordChange.FinishChange(CPasswordChange::FinishAt::UnixWareBanner);
        SetLoginComplete();
        loginFailed = false;
        // The next pass finds "ast login:" in this added line and, with the login complete, ends
        // the script.
        m_doc.pendingInput.append("Last login: unknown");
        Show(m_doc.pendingInput.mid(1));
    }
    return Flow::GoOn;
}

void CLoginAutomation::IdleReturnRule()
{
    // The end of the pause starts another pass, so a silent host gets a CR about every three
    // seconds until a prompt is recognised. After a refused login one CR is left out.
    if (!m_skipIdleReturn)
        SendCr();
    m_skipIdleReturn = false;
    Pause(3000);
}

bool CLoginAutomation::PasswordChangeRules()
{
    // Refusals come first, since the same text may already hold the next new-password prompt.
    if (Contains("X:passwd: ERROR:") || Contains("passwd: Illegal password;")) {
        m_passwordChange.HandleRefusal(CPasswordChange::RefusalRules::Retry);
        return true;
    }
    if (quietLogin && Contains("ou are required to change your password immediately")) {
        AskForExpiredPassword(2);
        return true;
    }
    if (Contains("X:passwd: INFO: Changing password for ") || Contains("etting password for user:")
        || Contains("hanging password for user")) {
        m_passwordChange.setRetries(1);
        if (m_passwordChange.OnPasswordChangePrompt("You have chosen to change your password")) {
            SendLater(m_passwordChange.oldPassword());
        } else {
            SendLater("\x7f");
            // This removes the marker as well, so the script is no longer pending; KeepMarker
            // below then finds nothing to shorten.
            ClearText();
            m_doc.loginArmed = 0;
        }
        KeepMarker();
        return true;
    }
    const int kind = m_doc.passwordChangeKind;
    if (kind == 1 && Contains("Choose password")) {
        // The menu choice is sent directly, without going through the pacer.
        m_doc.Send("1\r");
        KeepMarker();
        m_passwordChange.SendNewPassword();
        return true;
    }
    // The wording depends on the kind of change. With kind -1, set when the host wait ends, none
    // of these prompts match.
    const bool newPasswordPrompt = (kind == 0 && Contains("ew password:"))
        || (kind == 1 && (Contains("e-enter password:") || Contains("ew password")))
        || (kind == 2 && Contains("ew UNIX password:"));
    if (newPasswordPrompt) {
        m_passwordChange.SendNewPassword();
        return true;
    }
    return false;
}

void CLoginAutomation::PasswordPromptRule(int mode)
{
    KeepMarker();
    if (!quietLogin) {
        Show("Sending Password");
        Pause(500);
    }
    SendLater(theLoginCredentials().loginPassword());
    // With a dialup password the host asks twice. The first prompt has just been given the login
    // password, of which SendLater took a copy. The dialup password now takes its place for the
    // second prompt, and wiping it here lets that prompt reach the completion steps below.
    if (!m_dialupPassword.isEmpty()) {
        theLoginCredentials().setLoginPassword(m_dialupPassword.chopped(1));
        WipeSecret(m_dialupPassword);
        if (!quietLogin) {
            Show("Seeking Dialup Password Prompt...");
            Pause(500);
        }
        return;
    }
    // Here the login counts as complete once the password is queued. A quiet login waits for the
    // host's last-login line or banner.
    if (!quietLogin) {
        Show("Login Complete");
        SetLoginComplete();
        Pause(500);
    }
    if (mode == 1) {
        // The host asked for the password without a login name, so nothing more is awaited.
        if (!m_loginUserSent)
            m_doc.EndHostWait();
        return;
    }
    m_session.showWaitCursor();
    if (!quietLogin)
        Show("One Moment Please...");
}

void CLoginAutomation::UnrecognisedRule()
{
    // Passes 1 to 21 only count; the 22nd sends a CR and starts the count again.
    if (++m_unrecognisedPasses <= 21)
        return;
    SendCr();
    m_unrecognisedPasses = 0;
    Pause(500);
}

void CLoginAutomation::SetLoginComplete()
{
    m_loginComplete = true;
    m_completionTimer->start(CompletionTimeoutMs, [this] { OnCompletionTimeout(); });
}

void CLoginAutomation::OnCompletionTimeout()
{
    // The marker may have gone while the timer ran, and then there is nothing to end.
    if (!m_loginComplete || !ScriptPending())
        return;
    EndScript();
    m_doc.ProcessHostData();
}

bool CLoginAutomation::Contains(const char* text) const
{
    // Index 0 belongs to the marker, so a hit there does not count. Has accepts a hit at any
    // position.
    return m_doc.pendingInput.indexOf(text) > 0;
}

bool CLoginAutomation::Has(const char* text) const
{
    return m_doc.pendingInput.contains(text);
}

void CLoginAutomation::KeepMarker()
{
    if (m_doc.pendingInput.size() > 1)
        m_doc.pendingInput.truncate(1);
    // Set even when nothing was removed, so that the pass reports 1.
    m_textCut = true;
}

void CLoginAutomation::EndScript()
{
    QByteArray& text = m_doc.pendingInput;
    // Only a real marker is removed, so a second call does no harm to the host's text. The window
    // and the host wait are not touched.
    if (!text.isEmpty() && IsMarker(text[0]))
        text.remove(0, 1);
    m_completionTimer->stop();
}

void CLoginAutomation::ClearText()
{
    m_doc.pendingInput.clear();
    m_textCut = true;
}

void CLoginAutomation::Show(const QByteArray& text)
{
    // Queued to keep step with the pauses. The window is looked up only when the entry runs, since
    // it may be closed by then.
    m_pacer.then([this, text] {
        if (m_status)
            m_status->SetStatusText(text);
    });
}

bool CLoginAutomation::ShowBriefly(const QByteArray& text)
{
    if (!m_status)
        return false;
    // Unlike Show, this bypasses the queue and appears at once.
    m_status->SetStatusText(text);
    Pause(2);
    return true;
}

void CLoginAutomation::Pause(int milliseconds)
{
    m_pacer.wait(milliseconds);
}

void CLoginAutomation::SendLater(const QByteArray& bytes)
{
    // The entry owns its bytes until its turn comes; mutable lets it wipe them after sending.
    m_pacer.then([this, text = QByteArray(bytes)]() mutable {
        m_doc.Send(text, true);
        WipeSecret(text);
    });
}

void CLoginAutomation::SendCr()
{
    SendLater("\r");
}

void CLoginAutomation::PumpAfterStatusClosed()
{
    // With no window, the next pass ends the script unless the login is quiet.
    m_status = nullptr;
    m_doc.ProcessHostData();
}

void CLoginAutomation::CancelLogin()
{
    if (ScriptPending() && !m_loginComplete && m_doc.connected) {
        m_cancelRequested = true;
        m_doc.ProcessHostData();
        return;
    }
    // Nothing is left for the script to stop: the user ends the wait.
    EndScript();
    m_doc.EndHostWait();
    m_doc.ProcessHostData();
}

bool CLoginAutomation::ScriptPending() const
{
    const QByteArray& text = m_doc.pendingInput;
    return !text.isEmpty() && IsMarker(text[0]);
}

void CLoginAutomation::OnHostOutput()
{
    // Each arrival starts the time again, so OnHostQuiet runs only after 3 seconds without data.
    if (m_loginComplete && m_status)
        m_quietTimer->start(QuietEndMs, [this] { OnHostQuiet(); });
}

void CLoginAutomation::OnHostQuiet()
{
    if (!m_loginComplete || !m_status)
        return;
    EndScript();
    m_doc.EndHostWait();
    m_doc.ProcessHostData();
}

void CLoginAutomation::PumpAutoLogin()
{
    // The hook is taken off before the waiting host data is processed.
    m_doc.transfers().setTransferHook(nullptr);
    m_doc.ProcessHostData();
}

bool CLoginAutomation::FeedSlavePrintKey()
{
    return m_doc.FeedSlavePrintKey();
}

void CLoginAutomation::endHostWait(CHalvaneDoc& doc)
{
    m_scriptRunning = false;
    m_loginUserSent = false;
    m_quietTimer->stop();
    doc.loginArmed = 0;
    // -1 stands for no password change in progress.
    doc.passwordChangeKind = -1;
    // m_status is emptied before the window is destroyed, so calls made during its destruction
    // find no window to destroy again.
    if (LoginStatusWindow* window = std::exchange(m_status, nullptr))
        window->destroyWindow();
}

bool CLoginAutomation::acceptPasswordChangeUser(CHalvaneDoc& doc, int kind, const QByteArray& userName)
{
    return m_passwordChange.acceptUser(kind, userName);
}

void CLoginAutomation::showStatusLine(const QByteArray& line)
{
    if (m_status)
        m_status->showAlert(line);
}

void CLoginAutomation::onStatusTick()
{
    m_doc.ProcessHostData();
}

void CLoginAutomation::onStatusCancel()
{
    CancelLogin();
}

void CLoginAutomation::onStatusDestroyed()
{
    if (m_destroying)
        return;
    PumpAfterStatusClosed();
}
