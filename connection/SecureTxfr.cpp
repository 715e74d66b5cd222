/*
 * Puts a progress window around one SecureCopyRun. StartHelper launches the run and fills in the
 * texts, percentages then flow from the run to the bar, and its final answer is passed on before
 * the window goes away. Cancel goes to the run as well, so the window closes only through
 * OnFinished.
 */
#include "SecureTxfr.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

CSecureTxfr::CSecureTxfr(ProcessRunner& runner, QWidget* owner)
    : QDialog(owner), m_run(runner), m_controls(BuildTransferWindow(*this))
{
    connect(m_controls.cancel, &QPushButton::clicked, this, &CSecureTxfr::OnCancel);
    connect(&m_run, &SecureCopyRun::percentage, this, &CSecureTxfr::SetPercentage);
    connect(&m_run, &SecureCopyRun::finished, this, &CSecureTxfr::OnFinished);
}

CSecureTxfr::~CSecureTxfr() = default;

bool CSecureTxfr::StartHelper(const QString& program, const SecureCopyRun::Request& request)
{
    m_displayText = request.localFile;
    m_receiving = request.direction == SecureCopyRun::Receive;
    if (!m_run.start(program, request))
        return false;
    OnInitDialog();
    return true;
}

void CSecureTxfr::OnInitDialog()
{
    setWindowTitle(m_receiving ? QStringLiteral("Receiving File") : QStringLiteral("Sending File"));
    // Replaces the stored path by the whole line, so it may run only once per start: "a.txt"
    // becomes "Writing a.txt".
    m_displayText = (m_receiving ? QStringLiteral("Writing %1") : QStringLiteral("Reading %1")).arg(m_displayText);
    m_controls.fileText->setText(m_displayText);
}

void CSecureTxfr::SetPercentage(int percent)
{
    percent = std::clamp(percent, 0, 100);
    m_controls.progressBar->setValue(percent);
    m_controls.percentText->setText(QStringLiteral("%1%").arg(percent));
    m_controls.fileText->setText(m_displayText);
}

void CSecureTxfr::OnCancel()
{
    m_run.cancel();
}

void CSecureTxfr::OnFinished(const QByteArray& answer)
{
    emit answered(answer);
    hide();
    // Deletion is deferred because this slot runs inside a signal of m_run, which is a member of
    // this dialog.
    deleteLater();
}
