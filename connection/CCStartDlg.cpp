#include "CCStartDlg.h"

#include "LoginCredentials.h"

#include <Cp1252.h>
#include <MessageBox.h>

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

CCCStartDlg::CCCStartDlg(int cartNumber, bool secure, ClosedFn onClosed)
    : QDialog(nullptr), cartNumber(cartNumber), secure(secure ? 1 : 0), m_onClosed(std::move(onClosed))
{
    setWindowTitle(QStringLiteral("TORV Chart Cart Initialization"));
    m_cart = new QLineEdit(QString::number(cartNumber), this);
    m_cart->setObjectName(QString::number(IdCartNumber));
    m_cart->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_cart));
    m_cart->installEventFilter(this);
    auto* spin = new QWidget(this);
    spin->setObjectName(QString::number(IdCartSpin));
    auto* up = new QToolButton(spin);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(spin);
    down->setArrowType(Qt::DownArrow);
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    spinLayout->addWidget(up);
    spinLayout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { StepCart(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepCart(-1); });
    m_password = new QLineEdit(this);
    m_password->setObjectName(QString::number(IdPassword));
    m_password->setEchoMode(QLineEdit::Password);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QString::number(IdOk));
    m_ok->setDefault(true);

    auto* cartRow = new QHBoxLayout;
    cartRow->addWidget(m_cart);
    cartRow->addWidget(spin);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Connect as CART"), cartRow);
    fields->addRow(QStringLiteral("Password"), m_password);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_ok, 0, Qt::AlignRight);

    connect(m_password, &QLineEdit::textChanged, this, &CCCStartDlg::UpdateOk);
    connect(m_ok, &QPushButton::clicked, this, &CCCStartDlg::OnOK);
    m_ok->setEnabled(!this->secure);
}

CCCStartDlg::~CCCStartDlg()
{
    WipeSecret(password);
}

void CCCStartDlg::ReadMembers()
{
    cartNumber = m_cart->text().toInt();
    WipeSecret(password);
    password = ToCp1252(m_password->text());
}

void CCCStartDlg::UpdateOk()
{
    ReadMembers();
    m_ok->setEnabled(!secure || !password.isEmpty());
}

void CCCStartDlg::StepCart(int delta)
{
    int value = m_cart->text().toInt() + delta;
    if (value > MaxCart)
        value = MinCart;
    if (value < MinCart)
        value = MaxCart;
    m_cart->setText(QString::number(value));
}

bool CCCStartDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cart && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepCart(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CCCStartDlg::OnOK()
{
    ReadMembers();
    if (cartNumber < MinCart || cartNumber > MaxCart) {
        MessageBox::show(QStringLiteral("Please enter an integer between %1 and %2.").arg(MinCart).arg(MaxCart),
                         MessageBox::Ok, MessageBox::Warning, this);
        m_cart->setFocus();
        return;
    }
    Finish();
}

void CCCStartDlg::reject()
{
    Finish();
}

void CCCStartDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
    Finish();
}

void CCCStartDlg::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    ReadMembers();
    hide();
    deleteLater();
    if (m_onClosed)
        m_onClosed(cartNumber, password);
}
