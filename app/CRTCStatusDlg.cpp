/*
 * Drives time-clock runs from a one-second timer and shows their state in labels. When the plan
 * says a run is due, or the user asks, OnUpdateNow() has the session give up its line and starts
 * the client program with "-tc". The runner's finished signal brings control to OnRunEnded(),
 * which updates the plan and labels and reopens the session. m_runPid ties these steps together:
 * it is non-zero while a run is going and blocks a second one.
 */
#include "CRTCStatusDlg.h"

#include "AppLog.h"

#include <ProcessRunner.h>

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const char* const InitialTime = "Jan 01 00:00:00 2001";

} // namespace

// The plan's first time comes from m_hooks, which must stay declared before m_plan in the class
// because members are initialised in that order.
CRTCStatusDlg::CRTCStatusDlg(int startTime, int interval, bool timeClockRun, ProcessRunner& runner, Hooks hooks,
                             QWidget* parent)
    : QDialog(parent), m_runner(runner), m_hooks(std::move(hooks)), m_plan(startTime, interval, m_hooks.now())
{
    setObjectName(QString::number(DialogId));
    setWindowTitle(QStringLiteral("Remote TimeClock Status"));
    setModal(false);
    auto* layout = new QGridLayout(this);
    const std::pair<const char*, int> rows[] = {
        {"Current Time:", IdCurrentTime}, {"Last Update:", IdLastUpdate}, {"Next Update:", IdNextUpdate}};
    int row = 0;
    for (const auto& [label, id] : rows) {
        layout->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        auto* value = new QLabel(QString::fromLatin1(InitialTime), this);
        value->setObjectName(QString::number(id));
        // The labels take rows 0 to 2, which leaves row 3 for the status and row 4 for the button.
        layout->addWidget(value, row++, 1);
    }
    layout->addWidget(new QLabel(QStringLiteral("Status:"), this), row, 0);
    auto* status = new QLabel(QStringLiteral("Waiting on next update"), this);
    status->setObjectName(QString::number(IdStatus));
    layout->addWidget(status, row++, 1);
    auto* updateNow = new QPushButton(QStringLiteral("Update Now"), this);
    updateNow->setObjectName(QString::number(IdUpdateNow));
    layout->addWidget(updateNow, row, 0, 1, 2, Qt::AlignCenter);
    connect(updateNow, &QPushButton::clicked, this, &CRTCStatusDlg::OnUpdateNow);
    connect(&m_runner, &ProcessRunner::finished, this,
            [this](qint64 pid, int exitCode, bool) { OnRunEnded(pid, exitCode); });

    SetText(IdCurrentTime, CTimeText(m_hooks.now()));
    ShowTimes(true);
    SetText(IdStatus, "Waiting for next update time.");
    connect(&m_timer, &QTimer::timeout, this, &CRTCStatusDlg::OnTimer);
    // A process that is itself a "-tc" run gets no timer, so it does not start further runs by
    // schedule.
    if (!timeClockRun)
        m_timer.start(TickMs);
}

CRTCStatusDlg::~CRTCStatusDlg()
{
    if (isRunning())
        m_runner.terminate(m_runPid);
}

void CRTCStatusDlg::closeEvent(QCloseEvent* event)
{
    // The window is hidden instead of closed, so the timer and a run in progress carry on.
    event->ignore();
    hide();
}

void CRTCStatusDlg::SetText(int id, const QByteArray& text)
{
    // Labels are found by their id as object name; an unknown id is ignored.
    if (auto* label = findChild<QLabel*>(QString::number(id)))
        label->setText(QString::fromLatin1(text));
}

void CRTCStatusDlg::ShowTimes(bool withNext)
{
    SetText(IdLastUpdate, CTimeText(m_plan.lastRun()));
    if (withNext)
        SetText(IdNextUpdate, CTimeText(m_plan.nextRun()));
}

// The running check comes first, so Tick() is not called during a run. The clock label is still
// updated on each tick.
void CRTCStatusDlg::OnTimer()
{
    const qint64 now = m_hooks.now();
    // One run at a time: the next is planned once this one ends.
    if (!isRunning() && m_plan.Tick(now)) {
        ShowTimes(true);
        SetText(IdStatus, "Starting the update process");
        OnUpdateNow();
    }
    SetText(IdCurrentTime, CTimeText(now));
}

void CRTCStatusDlg::OnUpdateNow()
{
    if (isRunning())
        return;
    show();
    SetText(IdStatus, "Running update now...");
    hide();
    // The line must be given up before the run starts, and the returned name is kept so that the
    // same profile can be reopened afterwards.
    m_profileName = m_hooks.giveUpLine();
    const ProcessRunner::StartResult run = m_runner.start({m_hooks.program, QStringLiteral("-tc")});
    if (!run.started()) {
        qCWarning(lcApp) << "could not start the time-clock run" << m_hooks.program << ":" << run.errorText;
        // No finished signal will follow a failed start, so the session is reopened here.
        m_hooks.reopen(m_profileName);
        return;
    }
    m_runPid = run.pid;
}

void CRTCStatusDlg::OnRunEnded(qint64 pid, int exitCode)
{
    // The runner is shared by reference and may report other processes; only the run started here
    // counts.
    if (pid != m_runPid)
        return;
    // Cleared before the session is reopened, so the window already counts as idle by then.
    m_runPid = 0;
    const qint64 now = m_hooks.now();
    SetText(IdCurrentTime, CTimeText(now));
    if (exitCode == 0) {
        SetText(IdStatus, "Completed Update.  Waiting on next update.");
        // A plan that does not repeat has no new time to show, so the Next Update label keeps its
        // text.
        ShowTimes(m_plan.repeats());
    } else {
        // The plan must learn of the failure first, so that ShowTimes() shows the time of the
        // retry.
        m_plan.RunFailed(now);
        ShowTimes(true);
        SetText(IdStatus, exitCode == 1 ? "Errors with the update.  I will try again in 5 minutes."
                                        : "Connection dropped unexpectedly.  I will try again in 5 minutes.");
    }
    m_hooks.reopen(m_profileName);
}
