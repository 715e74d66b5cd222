/*
 * Answers a host's password-change dialogue by searching the document's pending input for known
 * texts and replying through the script. OnPasswordChangePrompt has to collect the passwords
 * first. SendNewPassword then answers the prompts and notes in m_newPasswordSent whether the
 * latest one asked for confirmation; only with that flag set does FinishChange store the new login
 * password. HandleRefusal shows the host's reason and either ends the change or asks the user
 * again. Once set, m_changeFailed lasts until Reset.
 */
#include "PasswordChange.h"

#include "LoginCredentials.h"
#include "LoginSessionControl.h"
#include "SessionDialogs.h"

#include <HalvaneDoc.h>
#include <MessageBox.h>

#include <algorithm>

namespace {

constexpr unsigned char ChangePasswordVariable = 200;

// Host texts are searched after the script's marker.
qsizetype Find(const QByteArray& text, const char* what)
{
    const qsizetype at = text.indexOf(what);
    // A match at offset 0 counts as not found, as the marker stands there.
    return at > 0 ? at : -1;
}

// The text between from and to, both kept inside the text.
QByteArray Span(const QByteArray& text, qsizetype from, qsizetype to)
{
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    return text.mid(from, to - from);
}

// From start to the end of its line, without the line's last character.
QByteArray RestOfLine(const QByteArray& text, qsizetype start)
{
    const qsizetype lineFeed = text.indexOf('\n', std::max<qsizetype>(start, 0));
    // "Reason: too short\r\n" from 0 gives "Reason: too short", as the carriage return is the
    // character dropped. Without a line feed the text's own last character goes. A start of -1 is
    // treated as 0.
    return Span(text, start, (lineFeed < 0 ? text.size() : lineFeed) - 1);
}

const char* ConfirmingPrompt(int kind)
{
    switch (kind) {
    case 0:
        return "enter new password:";
    case 1:
        return "e-enter password:";
    default:
        return "etype new UNIX password:";
    }
}

} // namespace

CPasswordChange::CPasswordChange(CHalvaneDoc& doc, PasswordChangeScript& script, LoginSessionControl& session,
                                 SessionDialogs& dialogs)
    : m_doc(doc), m_script(script), m_session(session), m_dialogs(dialogs)
{
}

CPasswordChange::~CPasswordChange()
{
    WipeSecret(m_newPassword);
    WipeSecret(m_oldPassword);
}

QByteArray CPasswordChange::Host() const
{
    return m_session.hostAddress();
}

void CPasswordChange::Reset()
{
    m_newPasswordSent = false;
    m_changeFailed = false;
    m_retries = 1;
}

bool CPasswordChange::OnPasswordChangePrompt(const QByteArray& text)
{
    // Sent before the dialog runs, so the host gets it even when the user cancels.
    m_session.setWorkstationVariable(ChangePasswordVariable, "CHANGETORVPWD=FALSE");
    PasswordChangeAnswer answer = m_dialogs.runChangePasswordDialog(text + ".  Please enter a new one for " + Host() + '.');
    if (!answer.confirmed) {
        m_doc.hostData.processNesting = 0; // a re-run asked for meanwhile is dropped
        return false;
    }
    WipeSecret(m_newPassword);
    WipeSecret(m_oldPassword);
    // The new password is kept without a carriage return because SendNewPassword sends that
    // separately and setLoginPassword appends its own.
    m_newPassword = answer.newPassword;
    m_oldPassword = answer.oldPassword + '\r';
    WipeSecret(answer.newPassword);
    WipeSecret(answer.oldPassword);
    return true;
}

void CPasswordChange::SendNewPassword()
{
    // This must be read before KeepMarker cuts the prompt out of the pending text. At a first
    // prompt it is false, so a success text seen then changes no stored password.
    m_newPasswordSent = Find(m_doc.pendingInput, ConfirmingPrompt(m_doc.passwordChangeKind)) >= 0;
    m_script.ResetUnrecognisedPasses();
    m_script.KeepMarker();
    m_script.SendLater(m_newPassword);
    if (!m_newPasswordSent)
        m_doc.hostData.processNesting = 0;
    m_script.SendLater("\r");
}

void CPasswordChange::FinishChange(FinishAt where)
{
    // The automation is disarmed at this banner even when no new password was sent.
    if (where == FinishAt::UnixWareBanner)
        m_doc.loginArmed = 0;
    if (!m_newPasswordSent)
        return;
    theLoginCredentials().setLoginPassword(m_newPassword);
    const QByteArray success = "Password change successful for " + Host();
    if (!m_script.ShowBriefly(success))
        MessageBox::show(QString::fromLatin1(success), MessageBox::Ok, MessageBox::Information);
    if (where == FinishAt::UpdatedText || where == FinishAt::ShellPrompt) {
        QByteArray& text = m_doc.pendingInput;
        qsizetype anchor = text.indexOf("passwd: all authen");
        if (anchor < 0 && where == FinishAt::ShellPrompt) {
            const qsizetype dollar = text.indexOf('$'), hash = text.indexOf('#');
            // The earlier of the two prompt characters counts: '$' at 40 and '#' at 12 give 12,
            // and a missing one is ignored.
            anchor = dollar < 0 ? hash : hash < 0 ? dollar : std::min(dollar, hash);
        }
        if (anchor < 0
            && text.contains(where == FinishAt::ShellPrompt ? "CHANGETORVPWD" : "CHANGETORVPWD=FALSE"))
            anchor = 0;
        // Anchor 0 leaves the text whole. Otherwise everything through the next line feed goes, so
        // "X:a\npasswd: all authen...\n$ " becomes "$ "; without a line feed only the first
        // character is removed.
        if (anchor != 0) {
            const qsizetype lineFeed = text.indexOf('\n', std::max<qsizetype>(anchor, 0));
            text = lineFeed >= 0 ? text.mid(lineFeed + 1) : text.mid(1);
        }
    }
    m_newPasswordSent = false;
}

void CPasswordChange::ShowFailure(const QString& text)
{
    MessageBox::show(text, MessageBox::Ok, MessageBox::Error);
}

void CPasswordChange::Abandon()
{
    // DEL goes out directly through the document, while the carriage return below waits behind the
    // script's pauses.
    m_doc.Send("\x7f");
    m_doc.loginArmed = 0;
    m_script.ClearText();
    m_script.SendLater("\r");
}

void CPasswordChange::RetryAfterRefusal(const QString& message)
{
    m_changeFailed = true;
    m_script.KeepMarker();
    // Counting from 1, the first two refusals make 2 and 3 and ask again; the third makes 4 and
    // gives up without opening the dialog. A cancelled dialog gives up as well.
    if (++m_retries <= MaxRetries && OnPasswordChangePrompt(message.toLatin1())) {
        m_script.SendLater(m_newPassword);
        m_script.SendLater("\r\r");
        return;
    }
    Abandon();
}

// Unlike RetryAfterRefusal, this keeps no count: each such refusal asks again until the user
// cancels.
void CPasswordChange::AskAgain(const QByteArray& reason)
{
    ShowFailure(QStringLiteral("Password change failed on %1.  Please Try Again.").arg(QString::fromLatin1(Host())));
    m_script.KeepMarker();
    if (OnPasswordChangePrompt(reason)) {
        m_script.SendLater(m_newPassword);
        m_script.SendLater("\r");
        return;
    }
    m_doc.Send("\x7f");
    m_script.ClearText();
    m_doc.loginArmed = 0;
}

bool CPasswordChange::HandleRefusal(RefusalRules rules)
{
    const QByteArray text = m_doc.pendingInput;
    const int kind = m_doc.passwordChangeKind;
    const QString host = QString::fromLatin1(Host());
    const auto failedOn = [&](const QByteArray& reason) {
        return QStringLiteral("Password change failed on %1. %2").arg(host, QString::fromLatin1(reason));
    };

    // "X:passwd: ERROR: Sorry" fits both rule sets: BeforePrompt ends the change on it, Retry asks
    // again. The order in which a caller tries the rules therefore matters.
    if (rules == RefusalRules::Retry) {
        if (const qsizetype at = Find(text, "X:passwd: ERROR:"); at >= 0) {
            const qsizetype error = at + 10; // "ERROR:"
            const qsizetype lastLineFeed = text.lastIndexOf('\n');
            // With the match at 5, error is 15 and the reason starts at 22, past "ERROR: ". It
            // stops one character before the last line feed, which drops the carriage return of a
            // CRLF; with no line feed it is empty.
            AskAgain(Span(text, error + 7, lastLineFeed - 1));
            return true;
        }
        if (const qsizetype at = Find(text, "passwd: Illegal password;"); at >= 0) {
            AskAgain(Span(text, 3, at - 3));
            return true;
        }
        return false;
    }

    // Ends the change without another try: the reason is shown, the automation disarmed and the
    // pending text cleared.
    const auto refuse = [&](const QByteArray& reason) {
        ShowFailure(failedOn(reason));
        m_changeFailed = true;
        m_doc.loginArmed = 0;
        m_script.ClearText();
        m_script.SendLater("\r");
    };
    if (const qsizetype at = Find(text, "X:passwd: ERROR: Sorry"); at >= 0) {
        // Adding 16 skips "X:passwd: ERROR:", so the reason starts at the space before "Sorry".
        refuse(RestOfLine(text, at + 16));
        return true;
    }
    if (kind == 1 && Find(text, "assword request denied.") >= 0) {
        refuse(RestOfLine(text, text.indexOf("Reason: ")));
        return true;
    }
    if (kind == 2 && Find(text, "AD PASSWORD:") >= 0) {
        const QString message = failedOn(RestOfLine(text, text.indexOf("BAD PASSWORD")));
        ShowFailure(message);
        // The message already shown is used again as the opening text of the next password dialog.
        RetryAfterRefusal(message);
        return true;
    }
    if (kind == 2 && Find(text, "asswd: Authentication token manipulation error") >= 0) {
        const QString message = QStringLiteral("Password change failed on %1. \n\nReason: %2")
                                    .arg(host, QString::fromLatin1(Span(text, 3, text.indexOf("passwd: Authen") - 2)));
        ShowFailure(message);
        RetryAfterRefusal(message);
        return true;
    }
    return false;
}

bool CPasswordChange::acceptUser(int, const QByteArray& userName) const
{
    const auto bare = [](QByteArray name) {
        while (name.endsWith('\r'))
            name.chop(1);
        return name;
    };
    const QByteArray name = bare(userName);
    // Trailing carriage returns are ignored, so "bob" matches a stored "bob\r". The empty check
    // keeps a blank banner name from matching when no login name is stored.
    return m_script.loginDialogSession() && !name.isEmpty() && name == bare(theLoginCredentials().loginName());
}
