#pragma once

#include <QPointer>
#include <memory>

class CAutomationStatusDlg;
class CPCBkupDlg;
class CStatusDlg;

// The modeless windows of one session document: the host's status window
// (0xC0), the PC-backup window of a PC-backup station and the automation
// status log (made hidden with the session). Windows the user closes
// delete themselves; the rest go with this object.
class HostWindows
{
public:
    HostWindows();
    ~HostWindows();

    // Shows the PC-backup window, when the station has one, over the
    // session window (which must be shown first, or it would cover it).
    void ShowPcBackup();

    QPointer<CStatusDlg> statusDlg;
    QPointer<CPCBkupDlg> pcBackupDlg;
    std::unique_ptr<CAutomationStatusDlg> automationStatusDlg;
};
