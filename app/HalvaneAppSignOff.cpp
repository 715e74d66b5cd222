// CHalvaneApp: automatic sign-off, and what it does to the session windows.
#include "HalvaneApp.h"

#include "MainFrame.h"
#include "SessionWindow.h"

#include <SessionLink.h>

SignOffController::Hooks CHalvaneApp::SignOffHooks()
{
    // Called from the constructor while m_window is still null, so the hooks look members up when
    // they run.
    SignOffController::Hooks hooks;
    hooks.lockWindows = [this] { m_hostRequests.lockSessionWindows(); };
    hooks.unlockWindows = [this] { m_windows.Unlock(); };
    hooks.endSession = [this](bool otherUser) { return EndSessionAfterSignOff(otherUser); };
    hooks.postCommand = [this](int id) {
        if (m_window)
            m_window->PostFrameCommand(id);
    };
    hooks.dialogParent = [this]() -> QWidget* { return m_window ? &m_window->frame() : nullptr; };
    hooks.hostAddress = [this] { return m_station.hostAddress; };
    return hooks;
}

bool CHalvaneApp::EndSessionAfterSignOff(bool otherUser)
{
    // Dialogs end before the first windows come up.
    m_dialogList.EndAll(CHalvaneDoc::SignOffKeysCommand);
    m_windows.ActivateFirstWindows();
    // Without another user the name stays empty and the result is false. Otherwise the primary
    // window's session is reopened under the same name.
    const QByteArray name = otherUser && m_window ? m_window->link().GetSessionName() : QByteArray();
    if (name.isEmpty())
        return false;
    OpenDocumentFile(name);
    return true;
}
