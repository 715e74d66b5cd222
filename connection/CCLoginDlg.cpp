#include "CCLoginDlg.h"

#include <Cp1252.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CCCLoginDlg::CCCLoginDlg(LoginStatusEvents& events, QWidget* parent) : QDialog(parent), m_events(events)
{
    setWindowTitle(QStringLiteral("TORV Chart Cart Login Status"));
    setModal(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QString::number(IdStatusText));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMinimumWidth(320);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QString::number(IdCancel));
    m_cancel->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_cancel, 0, Qt::AlignCenter);
    connect(m_cancel, &QPushButton::clicked, this, &CCCLoginDlg::reject);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CCCLoginDlg::OnTimer);
    m_timer.start(TickMs);
}

void CCCLoginDlg::setCaption(const QByteArray& caption)
{
    setWindowTitle(FromCp1252(caption));
}

void CCCLoginDlg::SetStatusText(const QByteArray& text)
{
    m_status->setText(FromCp1252(text));
    repaint();
    m_textShown = true;
}

void CCCLoginDlg::showAlert(const QByteArray& text)
{
    QApplication::beep();
    SetStatusText(text);
}

void CCCLoginDlg::HideCancelButton()
{
    m_cancel->hide();
}

void CCCLoginDlg::OnTimer()
{
    if (m_textShown) {
        m_textShown = false; // a new text stays readable for a tick
        m_timer.start(TickMs);
        return;
    }
    m_timer.stop();
    QPointer<CCCLoginDlg> self(this);
    m_events.onStatusTick();
    if (self && !m_destroyed)
        m_timer.start(TickMs);
}

void CCCLoginDlg::reject()
{
    m_events.onStatusCancel(); // the window stays until the login ends
}

void CCCLoginDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_destroyed)
        reject();
}

void CCCLoginDlg::destroyWindow()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_timer.stop();
    m_events.onStatusDestroyed();
    hide();
    deleteLater();
}
