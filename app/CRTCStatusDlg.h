#pragma once

#include <TimeClockSchedule.h>

#include <QDialog>
#include <QTimer>
#include <functional>

class ProcessRunner;

// "Remote TimeClock Status": plans the time-clock runs from the session
// profile's start time and interval, hands the line to a hidden
// "halvanex -tc" run when one is due (or when the user asks), shows how it
// ended and plans the next. The window waits for the run without blocking;
// closing it only hides it.
class CRTCStatusDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DialogId = 123;
    enum ControlId { IdStatus = 1112, IdCurrentTime = 1306, IdLastUpdate = 1307, IdNextUpdate = 1308, IdUpdateNow = 1309 };
    static constexpr int TickMs = 1000;

    struct Hooks
    {
        // The current time in seconds since the epoch.
        std::function<qint64()> now;
        // Frees the line for the run: the primary session gives up its
        // connection; its profile name.
        std::function<QByteArray()> giveUpLine;
        // Opens that profile again after the run.
        std::function<void(const QByteArray& name)> reopen;
        // The client program run with "-tc".
        QString program;
    };

    // startTime, interval: the profile's "StartTime" and "Interval";
    // timeClockRun: this process is itself a "-tc" run (no timer).
    CRTCStatusDlg(int startTime, int interval, bool timeClockRun, ProcessRunner& runner, Hooks hooks,
                  QWidget* parent = nullptr);
    // A run still going is ended: nobody would hear how it went.
    ~CRTCStatusDlg() override;

    void OnTimer();
    void OnUpdateNow();
    bool isRunning() const { return m_runPid != 0; }
    const TimeClockPlan& plan() const { return m_plan; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnRunEnded(qint64 pid, int exitCode);
    void ShowTimes(bool withNext);
    void SetText(int id, const QByteArray& text);

    ProcessRunner& m_runner;
    Hooks m_hooks;
    TimeClockPlan m_plan;
    QTimer m_timer;
    qint64 m_runPid = 0;
    QByteArray m_profileName;
};
