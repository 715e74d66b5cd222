#pragma once

#include "SignOffSettings.h"

#include <BiometricExchange.h>

#include <QObject>
#include <QTimer>
#include <functional>

class CAppOptions;
class ProcessRunner;
class QWidget;
class SessionWindowTable;

// Automatic sign-off. The inactivity timer starts again on every user
// input while the session windows are not locked; when it runs out, the
// windows are locked until the user resumes with the password (or a
// biometric match), logs on anew or disconnects. Where the host switched
// sign-off off, its expiry sends the host's sign-off keys instead. Beside
// it runs the host's input watch: armed on every user input until it fires
// once, read and re-armed by the host.
class SignOffController : public QObject
{
    Q_OBJECT

public:
    // What a sign-off does to the rest of the client.
    struct Hooks
    {
        std::function<void()> lockWindows;
        std::function<void()> unlockWindows;
        // The user logs on anew (true) or disconnects: the session's dialogs
        // end and its first window comes up; true when the session opens
        // again for the new user, false when it is to close.
        std::function<bool(bool otherUser)> endSession;
        // A command for the primary frame.
        std::function<void(int id)> postCommand;
        std::function<QWidget*()> dialogParent;
        // The session host, which receives the lock record.
        std::function<QByteArray()> hostAddress;
    };

    // windows: the session window table, whose lock holds the inactivity
    // timer; programs start the biometric validation program.
    SignOffController(const CAppOptions& options, const SessionWindowTable& windows, ProcessRunner& programs,
                      Hooks hooks, QObject* parent = nullptr);

    // Key, mouse button or wheel input: both timers start again.
    void OnUserInput();
    // The windows were locked: the inactivity timer stops.
    void OnWindowsLocked();
    void SetSignOnCredentials(bool enable, const SignOnRecord& record, int intervalMs, int retries,
                              int hostTimerMs);
    // Host codes 0x9C (with the login's credentials), 0xB9 and 0xBD: the
    // sign-off configuration.
    void OnHostCmdBiometricSignOff(const QByteArray& text, bool useLoginCredentials);
    // The LOCK button: the sign-off at once, when automatic sign-off is on.
    void SignOffNow();
    // The sign-off dialog is up.
    bool IsSessionLocked() const { return m_sessionLocked; }

    // The host's input watch: re-armed (clearing its fired flag), and
    // whether it fired since.
    void ResumeHostTimer();
    bool HostTimerFired() const { return m_hostTimerFired; }

    // One exchange with the local biometric server (host code 0xBE and the
    // biometric sign-off).
    BiometricExchange::Outcome ExchangeWithBiometricServer(const QByteArray& request);

signals:
    // Automatic sign-off was switched on or off.
    void enabledChanged(bool enabled);

private:
    void RestartInactivityTimer();
    void ArmHostTimer();
    void OnInactivityTimer();
    // The sign-off dialog's button.
    int RunSignOffDialog();
    // CASODlg::IdResume on a match; otherwise the user is told and the
    // session is disconnected.
    int RunBiometricCheck();
    BiometricExchange::Start StartBiometricValidation();

    const CAppOptions& m_options;
    const SessionWindowTable& m_windows;
    ProcessRunner& m_programs;
    Hooks m_hooks;
    SignOffSettings m_settings;
    bool m_biometric = false;
    bool m_sessionLocked = false;
    bool m_hostTimerFired = false;
    QTimer m_inactivityTimer;
    QTimer m_hostTimer;
};
