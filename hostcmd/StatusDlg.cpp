/*
 * Shows a caption and a message in a small window that leaves the keyboard with the window active
 * before it. The byte strings are kept as received and converted from code page 1252 for display.
 */
#include "StatusDlg.h"

#include <Cp1252.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

CStatusDlg::CStatusDlg(QWidget* parent) : QDialog(parent), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("168"));
    // Closing destroys the object, so whoever keeps a pointer to it needs a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // It only tells: the keyboard stays with the terminal.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    m_text->setObjectName(QString::number(TextId));
    m_text->setMinimumWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
}

bool CStatusDlg::Create(const QByteArray& caption)
{
    SetCaption(caption);
    m_text->setText(FromCp1252(m_statusText));
    // Remembered before show(), while the other window is still the active one.
    if (QWidget* active = QApplication::activeWindow(); active && active != this)
        m_keyboardOwner = active;
    show();
    return true;
}

void CStatusDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The owner may have been closed meanwhile; the QPointer is then null and nothing is
    // activated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_keyboardOwner)
        m_keyboardOwner->activateWindow();
}

void CStatusDlg::SetText(const QByteArray& text)
{
    // An empty text does not erase the message; the stored one is shown again.
    if (!text.isEmpty())
        m_statusText = text;
    m_text->setText(FromCp1252(m_statusText));
}

void CStatusDlg::SetCaption(const QByteArray& caption)
{
    m_caption = caption;
    setWindowTitle(FromCp1252(caption));
}
