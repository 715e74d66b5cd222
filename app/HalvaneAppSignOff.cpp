// CHalvaneApp: automatic sign-off, and what it does to the session windows.
#include "HalvaneApp.h"

#include "MainFrame.h"
#include "SessionWindow.h"

#include <SessionLink.h>

SignOffController::Hooks CHalvaneApp::SignOffHooks()
{
    SignOffController::Hooks hooks;
    hooks.lockWindows = [this] { LockSessionWindows(); };
    hooks.unlockWindows = [this] { UnlockSessionWindows(); };
    hooks.endSession = [this](bool otherUser) { return EndSessionAfterSignOff(otherUser); };
    hooks.postCommand = [this](int id) {
        if (m_window)
            m_window->PostFrameCommand(id);
    };
    hooks.dialogParent = [this]() -> QWidget* { return m_window ? &m_window->frame() : nullptr; };
    hooks.hostAddress = [this] { return m_hostAddress; };
    return hooks;
}

bool CHalvaneApp::EndSessionAfterSignOff(bool otherUser)
{
    m_dialogsHiddenByLock.clear();
    const QList<QPointer<QDialog>> dialogs = m_modelessDialogs;
    for (const QPointer<QDialog>& dialog : dialogs)
        if (dialog)
            dialog->done(CHalvaneDoc::SignOffKeysCommand);
    RefreshPrimaryWindow();
    if (m_table.count() > 0)
        m_table.ActivateWindowsOf(*m_table.at(0).window, false);
    const QByteArray name = otherUser && m_window ? m_window->link().GetSessionName() : QByteArray();
    if (name.isEmpty())
        return false;
    OpenDocumentFile(name);
    return true;
}

void CHalvaneApp::SignOffNow()
{
    m_signOff.SignOffNow();
}

bool CHalvaneApp::IsSessionLocked() const
{
    return m_signOff.IsSessionLocked();
}

void CHalvaneApp::resumeHostTimer()
{
    m_signOff.ResumeHostTimer();
}

bool CHalvaneApp::hostTimerFired() const
{
    return m_signOff.HostTimerFired();
}
