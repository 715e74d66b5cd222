/*
 * Holds the user in a dialog until the password is accepted, the attempts run out or another way
 * out is chosen. Each button passes its id to OnResume(), which either ends the dialog with that
 * id or has SignOffAttempts judge the typed password. The result of exec() is therefore a control
 * id, not Accepted or Rejected.
 */
#include "CASODlg.h"

#include <Cp1252.h>
#include <MessageBox.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The window hints ask for a title bar without a close button; closeEvent() and the empty reject()
// cover the other ways of closing.
CASODlg::CASODlg(const QByteArray& user, const SignOffPassword& expected, int retries, int timeoutSeconds,
                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_attempts(expected, retries)
{
    setObjectName(QString::number(DialogId));
    setWindowTitle(QStringLiteral("Auto Signoff"));
    auto* message = new QLabel(QString::fromLatin1(InactivityMessage(timeoutSeconds)), this);
    message->setObjectName(QString::number(IdMessage));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    auto* userText = new QLabel(FromCp1252(user), this);
    userText->setObjectName(QString::number(IdUser));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QString::number(IdPassword));
    m_password->setEchoMode(QLineEdit::Password);
    m_resume = new QPushButton(QStringLiteral("Resume"), this);
    m_resume->setObjectName(QString::number(IdResume));
    m_resume->setDefault(true);
    // Starts disabled to match the empty password field; OnChangePassword() keeps the two in step
    // from then on.
    m_resume->setEnabled(false);
    auto* otherUser = new QPushButton(QStringLiteral("Log on as a different user"), this);
    otherUser->setObjectName(QString::number(IdOtherUser));
    // Push buttons in a dialog are auto-default, so one with the focus would take the Enter key.
    // Turning that off here and for Disconnect leaves Enter to Resume.
    otherUser->setAutoDefault(false);
    auto* disconnect = new QPushButton(QStringLiteral("Disconnect"), this);
    disconnect->setObjectName(QString::number(IdDisconnect));
    disconnect->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(message, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Employee:"), this), 1, 0);
    layout->addWidget(userText, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Password:"), this), 2, 0);
    layout->addWidget(m_password, 2, 1, 1, 2);
    layout->addWidget(m_resume, 3, 0);
    layout->addWidget(otherUser, 3, 1);
    layout->addWidget(disconnect, 3, 2);

    connect(m_password, &QLineEdit::textChanged, this, &CASODlg::OnChangePassword);
    connect(m_resume, &QPushButton::clicked, this, [this] { OnResume(IdResume); });
    connect(otherUser, &QPushButton::clicked, this, [this] { OnResume(IdOtherUser); });
    connect(disconnect, &QPushButton::clicked, this, [this] { OnResume(IdDisconnect); });
    m_password->setFocus();
}

void CASODlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open; done() is the way this class ends the dialog.
    event->ignore();
}

void CASODlg::OnChangePassword()
{
    m_resume->setEnabled(!m_password->text().isEmpty());
}

void CASODlg::OnResume(int id)
{
    // Logging on as another user and disconnecting need no password and use up no attempt.
    if (id != IdResume) {
        done(id);
        return;
    }
    QByteArray entry = ToCp1252(m_password->text());
    const SignOffAttempts::Verdict verdict = m_attempts.Try(entry);
    // Overwrites this converted copy of the password; it must come after Try(), which reads it.
    entry.fill('\0');
    switch (verdict) {
    case SignOffAttempts::Verdict::Resume:
        done(IdResume);
        return;
    case SignOffAttempts::Verdict::TryAgain:
        // Clearing the field also sends textChanged, which disables Resume until something is
        // typed again.
        m_password->clear();
        MessageBox::show(QString::fromLatin1(SignOffAttempts::FailedText), MessageBox::Ok, MessageBox::Warning, this);
        m_password->setFocus();
        return;
    case SignOffAttempts::Verdict::Disconnect:
        MessageBox::show(QString::fromLatin1(SignOffAttempts::DisconnectingText), MessageBox::Ok,
                         MessageBox::Warning, this);
        // Ends with the same id as the Disconnect button, so the caller handles both in one way.
        done(IdDisconnect);
        return;
    }
}
