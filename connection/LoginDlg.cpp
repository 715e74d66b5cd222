/*
 * Builds the login dialog in code and links its text fields to byte-array members through
 * Windows-1252 conversion. Every edit reads the fields back into the members and decides whether
 * OK and Change Password are enabled. Both buttons end in OnOK, which checks the input again
 * before it accepts. Because the members follow each edit, they hold typed text even after Cancel,
 * so the dialog result decides whether they count.
 */
#include "LoginDlg.h"

#include "LoginCredentials.h"

#include <Cp1252.h>

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The object name is the control id in decimal, so IdOk gives "1" and a child can be looked up by
// its id.
QString IdName(int id)
{
    return QString::number(id);
}

} // namespace

CLoginDlg::CLoginDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Brindlepax Login"));
    m_prompt = new QLabel(QStringLiteral("Enter your brindlepax login and password"), this);
    m_prompt->setObjectName(IdName(IdPrompt));
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(IdName(IdUserName));
    m_password = new QLineEdit(this);
    m_password->setObjectName(IdName(IdPassword));
    m_password->setEchoMode(QLineEdit::Password);
    m_secureNote = new QLabel(QStringLiteral("Note: Secure connections require a password"), this);
    m_secureNote->setObjectName(IdName(IdSecureNote));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(IdName(IdOk));
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    m_changePassword = new QPushButton(QStringLiteral("Change Password"), this);
    m_changePassword->setObjectName(IdName(IdChangePassword));
    m_changePassword->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(IdName(IdCancel));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User name:"), m_userName);
    fields->addRow(QStringLiteral("Password: "), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_changePassword);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addLayout(fields);
    layout->addWidget(m_secureNote);
    layout->addLayout(buttons);

    connect(m_userName, &QLineEdit::textChanged, this, &CLoginDlg::UpdateButtons);
    connect(m_password, &QLineEdit::textChanged, this, &CLoginDlg::UpdateButtons);
    m_userName->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &CLoginDlg::OnOK);
    connect(m_changePassword, &QPushButton::clicked, this, &CLoginDlg::OnChangePassword);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CLoginDlg::OnInitDialog()
{
    m_prompt->setText(FromCp1252(prompt));
    m_userName->setText(FromCp1252(userName));
    m_password->setText(FromCp1252(password));
    m_secureNote->setVisible(secure != 0);
    // Needed even after the setText calls: textChanged is not emitted when a text stays the same,
    // and secure may have changed.
    UpdateButtons();
}

int CLoginDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CLoginDlg::ReadMembers()
{
    userName = ToCp1252(m_userName->text());
    WipeSecret(password);
    password = ToCp1252(m_password->text());
}

void CLoginDlg::UpdateButtons()
{
    ReadMembers();
    // With user name "ann" and an empty password, the buttons are enabled when secure is 0 and
    // disabled when it is 1.
    const bool enable = !userName.isEmpty() && (!secure || !password.isEmpty());
    m_ok->setEnabled(enable);
    m_changePassword->setEnabled(enable);
}

bool CLoginDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_userName && event->type() == QEvent::FocusOut)
        UpdateButtons();
    return QDialog::eventFilter(watched, event);
}

void CLoginDlg::OnOK()
{
    ReadMembers();
    if (userName.isEmpty() || (secure && password.isEmpty()))
        return; // Enter while OK is disabled
    userName = userName.toLower();
    // The field must take the lowered name too, since a later UpdateButtons, as on loss of focus,
    // would read the typed capitals back into userName.
    m_userName->setText(FromCp1252(userName));
    accept();
}

void CLoginDlg::OnChangePassword()
{
    // Only this flag tells the caller that the dialog ended with Change Password and not with OK.
    changePassword = 1;
    OnOK();
}
