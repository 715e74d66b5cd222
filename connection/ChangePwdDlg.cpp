/*
 * Asks for an old password and a new one typed twice, and gives the answers back through public
 * byte-array members. The caller fills the members before exec, which copies them into the
 * controls; OnOK copies the controls back and closes the dialog only when the two new passwords
 * agree. The members hold Windows-1252 bytes while the controls hold Unicode, so each crossing
 * converts. The destructor wipes the three password members, so a caller has to take what it needs
 * before the dialog goes.
 */
#include "ChangePwdDlg.h"

#include "LoginCredentials.h"

#include <Cp1252.h>
#include <MessageBox.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* PasswordEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    // The numeric id becomes the object name, so a field can be looked up as "1371" and the like.
    edit->setObjectName(QString::number(id));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

CChangePwdDlg::CChangePwdDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Change Password"));
    m_prompt = new QLabel(QStringLiteral("Enter your brindlepax login and password"), this);
    m_prompt->setObjectName(QString::number(IdPrompt));
    m_prompt->setWordWrap(true);
    m_old = PasswordEdit(this, IdOldPassword);
    m_new = PasswordEdit(this, IdNewPassword);
    m_confirm = PasswordEdit(this, IdConfirmPassword);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(IdOk));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(IdCancel));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Old Password:"), m_old);
    fields->addRow(QStringLiteral("New Password"), m_new);
    fields->addRow(QStringLiteral("Re-enter New Password:"), m_confirm);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CChangePwdDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CChangePwdDlg::~CChangePwdDlg()
{
    WipeSecret(oldPassword);
    WipeSecret(newPassword);
    WipeSecret(confirmPassword);
}

void CChangePwdDlg::OnInitDialog()
{
    // Replaces the constructor's prompt text, so the caller's prompt has to be set before exec.
    m_prompt->setText(FromCp1252(prompt));
    m_old->setText(FromCp1252(oldPassword));
    m_new->setText(FromCp1252(newPassword));
    m_confirm->setText(FromCp1252(confirmPassword));
}

int CChangePwdDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CChangePwdDlg::OnOK()
{
    // The members are overwritten before the comparison, so after a mismatch they already hold the
    // rejected entries, even if the user then cancels.
    oldPassword = ToCp1252(m_old->text());
    newPassword = ToCp1252(m_new->text());
    confirmPassword = ToCp1252(m_confirm->text());
    if (newPassword == confirmPassword) {
        accept();
        return;
    }
    MessageBox::show(QStringLiteral("New passwords do not match"), MessageBox::Ok, MessageBox::Warning, this);
    m_new->setFocus();
}
