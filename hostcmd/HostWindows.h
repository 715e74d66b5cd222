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

    QPointer<CStatusDlg> statusDlg;
    QPointer<CPCBkupDlg> pcBackupDlg;
    std::unique_ptr<CAutomationStatusDlg> automationStatusDlg;
};
