#pragma once

#include "CRTCStatusDlg.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>

class CAppOptions;
class CBxCmdInfo;
class CSessionWindow;
class ProcessRunner;
class QDialog;

// The time clock's status windows: the connect status a time-clock session
// shows while it connects, and on a remote time-clock station the "Remote
// TimeClock Status" window, made once the connection reaches the local
// server and shown or hidden by command 32902.
class TimeClockStatusWindows : public QObject
{
    Q_OBJECT

public:
    // The options say the station's function (5: a remote time clock), the
    // command line whether this is a scheduled run ("-tc"); programs starts
    // the client anew; primaryWindow: the primary session window (none:
    // null); reopen opens the named session profile.
    TimeClockStatusWindows(const CAppOptions& options, const CBxCmdInfo& commandLine, ProcessRunner& programs,
                           std::function<CSessionWindow*()> primaryWindow,
                           std::function<void(const QByteArray&)> reopen);
    ~TimeClockStatusWindows() override;

    // The connect status with that caption and text, made when there is none.
    void ShowConnectStatus(const QByteArray& caption, const QByteArray& text);
    void CloseConnectStatus();
    // The connect status window while it shows.
    QDialog* currentConnectStatus() const { return m_connectStatus; }
    // The remote time clock's status window, made once.
    void CreateRemoteStatus();
    // Command 32902 on a remote time clock: shows or hides the remote
    // status (made first when there is none).
    void OnTimeClockStatus();

private:
    const CAppOptions& m_options;
    const CBxCmdInfo& m_commandLine;
    ProcessRunner& m_programs;
    std::function<CSessionWindow*()> m_primaryWindow;
    std::function<void(const QByteArray&)> m_reopen;
    QPointer<QDialog> m_connectStatus;
    QPointer<CRTCStatusDlg> m_remoteStatus;
};
