/*
 * Shows progress as a bar and a status line that are both derived from one stored position. The
 * constructor only builds the widgets; Create sets the bar's range and shows the window, so it
 * comes before the first real Step.
 */
#include "ProgressClg.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "Cp1252.h"

CProgressClg::CProgressClg(int total, const QByteArray& operation, QWidget* parent)
    : QDialog(parent), m_total(total)
{
    setObjectName(QStringLiteral("2177"));
    setModal(false);
    auto* text = new QLabel(FromCp1252(operation), this);
    text->setObjectName(QString::number(IdOperation));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QString::number(IdBar));
    m_bar->setTextVisible(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QString::number(IdStatus));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_bar);
    layout->addWidget(m_status);
}

void CProgressClg::Create()
{
    // A total of 0 or less gives the range 0 to 0, which Qt draws as a busy indicator.
    m_bar->setRange(0, qMax(m_total, 0));
    // A relative step of 0 fills in the status line before the window appears.
    Step(0, true);
    show();
}

void CProgressClg::Step(int amount, bool relative)
{
    // The position is stored first, so that the bar and the text below show the same value.
    m_position = ProgressPosition(m_position, m_total, amount, relative);
    m_bar->setValue(m_position);
    m_status->setText(QString::fromLatin1(ProgressStatusText(m_position, m_total)));
    // The upload blocks the event loop; let the window repaint.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
