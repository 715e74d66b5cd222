/*
 * Owns a session's modeless windows.
 */
#include "HostWindows.h"

#include "AutomationStatusDlg.h"
#include "PCBkupDlg.h"
#include "StatusDlg.h"

HostWindows::HostWindows() : automationStatusDlg(std::make_unique<CAutomationStatusDlg>()) {}

HostWindows::~HostWindows()
{
    // A QPointer turns null when its window has deleted itself, so nothing is deleted twice.
    delete statusDlg.data();
    delete pcBackupDlg.data();
}

void HostWindows::ShowPcBackup()
{
    if (!pcBackupDlg)
        return;
    if (!pcBackupDlg->isVisible())
        pcBackupDlg->Create();
    pcBackupDlg->raise();
    pcBackupDlg->activateWindow();
}
