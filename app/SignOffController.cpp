/*
 * Runs two single-shot timers from user input and from the host's sign-off configuration. A host
 * command is resolved into a record, which the settings take over, and the timers then start with
 * the new times. When the inactivity timer runs out, the windows are locked, a biometric check or
 * the password dialog gives an outcome, and that outcome decides whether the session goes on,
 * opens for another user or closes. The host timer only sets a flag, which stays set until the
 * host resumes the watch or another person signs on.
 */
#include "SignOffController.h"

#include "AppLog.h"
#include "AppOptions.h"
#include "CASODlg.h"
#include "FrameIds.h"
#include "SessionWindowTable.h"

#include <HalvaneDoc.h>
#include <IniFile.h>
#include <LoginCredentials.h>
#include <MessageBox.h>
#include <ProcessRunner.h>
#include <Registry.h>
#include <RegistryValue.h>
#include <SessionLockRecord.h>
#include <SignOffConfig.h>
#include <SystemSettings.h>

namespace {

const QByteArray BiometricsKey = "HKEY_LOCAL_MACHINE\\Software\\TORV\\TORV Biometric Validation";

// Seconds from the host as timer milliseconds, within what a timer takes.
int SecondsToMs(int seconds)
{
    // The cap comes before the multiplication: 2000000 s gives 2000000000 ms, which still fits a
    // 32-bit int, while 3000000 s would overflow. A usual 600 s gives 600000 ms.
    return qMin(seconds, 2000000) * 1000;
}

} // namespace

SignOffController::SignOffController(const CAppOptions& options, const SessionWindowTable& windows,
                                     ProcessRunner& programs, Hooks hooks, QObject* parent)
    : QObject(parent), m_options(options), m_windows(windows), m_programs(programs), m_hooks(std::move(hooks))
{
    m_inactivityTimer.setSingleShot(true);
    connect(&m_inactivityTimer, &QTimer::timeout, this, &SignOffController::OnInactivityTimer);
    m_hostTimer.setSingleShot(true);
    connect(&m_hostTimer, &QTimer::timeout, this, [this] { m_hostTimerFired = true; });
}

void SignOffController::OnUserInput()
{
    RestartInactivityTimer();
    ArmHostTimer();
}

void SignOffController::OnWindowsLocked()
{
    m_inactivityTimer.stop();
}

void SignOffController::RestartInactivityTimer()
{
    // Stopped first, so that no earlier countdown goes on when the windows are locked and the
    // start below is left out.
    m_inactivityTimer.stop();
    // Armed also while automatic sign-off is off: its expiry then sends the
    // host's sign-off keys.
    if (!m_windows.IsLocked())
        m_inactivityTimer.start(m_settings.intervalMs);
}

void SignOffController::ArmHostTimer()
{
    m_hostTimer.stop();
    // Once the watch has fired, input no longer arms it, so the flag waits for the host to read
    // it. A time of 0 means that there is no watch.
    if (!m_hostTimerFired && m_settings.hostTimerMs > 0)
        m_hostTimer.start(m_settings.hostTimerMs);
}

void SignOffController::ResumeHostTimer()
{
    m_hostTimerFired = false;
    ArmHostTimer();
}

void SignOffController::SetSignOnCredentials(bool enable, const SignOnRecord& record, int intervalMs, int retries,
                                             int hostTimerMs)
{
    // Apply comes before the timers, because they read the interval and the watch time it stores.
    // Both the caller's switch and the station must allow sign-off for it to be on.
    const bool otherSignOn = m_settings.Apply(enable && SignOffSettings::StationSignsOff(m_options), record,
                                              intervalMs, retries, hostTimerMs);
    emit enabledChanged(m_settings.enabled);
    RestartInactivityTimer();
    // The same person's configuration sent again leaves a fired flag and a running watch alone; a
    // new watch time then counts from the next input.
    if (otherSignOn) {
        m_hostTimerFired = false;
        ArmHostTimer();
    }
}

void SignOffController::SignOffNow()
{
    if (m_settings.enabled)
        m_inactivityTimer.start(1);
}

void SignOffController::OnHostCmdBiometricSignOff(const QByteArray& text, bool useLoginCredentials)
{
    const LoginCredentials& login = theLoginCredentials();
    std::optional<ResolvedSignOff> resolved =
        ResolveSignOffConfig(text, useLoginCredentials, login.loginName(), login.loginPassword());
    // A text that cannot be resolved leaves the present configuration and both timers as they are.
    if (!resolved)
        return;
    if (resolved->missingEmployeeNumber)
        MessageBox::show(QString::fromLatin1(MissingEmployeeNumberText));
    SignOffConfig& c = resolved->config;
    m_biometric = c.biometric;
    SignOnRecord record;
    record.user = c.user;
    record.password = SignOffPassword::FromHost(c.password, c.passwordDigest);
    record.firstName = c.firstName;
    record.lastName = c.lastName;
    record.employeeNumber = c.employeeNumber;
    record.requiredScore = c.requiredScore;
    record.lockLogPath = c.lockLogPath;
    // A configuration without a user switches automatic sign-off off. Both times arrive in seconds
    // and are stored in milliseconds.
    SetSignOnCredentials(!c.user.isEmpty(), record, SecondsToMs(c.timeoutSeconds), c.retries,
                         SecondsToMs(c.hostTimerSeconds));
}

BiometricExchange::Outcome SignOffController::ExchangeWithBiometricServer(const QByteArray& request)
{
    const int port = IniFile::profile().readInt("Options Section", "BioSrvPort", BiometricExchange::DefaultPort);
    // The exchange gets the program start as a callback, so it decides itself whether and when the
    // validation program is launched.
    BiometricExchange exchange(port, [this] { return StartBiometricValidation(); });
    return exchange.Run(request);
}

BiometricExchange::Start SignOffController::StartBiometricValidation()
{
    // Only the system registry, which the administrator keeps, names the
    // program: a user's own registry file could name anything.
    const Registry& registry = SystemRegistry();
    if (!registry.keyExists(BiometricsKey))
        return BiometricExchange::Start::NotInstalled;
    // A missing and an empty path both count as a failed start; with an empty one the program name
    // below would point at the root folder.
    const std::optional<QByteArray> folder = registry.value(BiometricsKey, "Path");
    if (!folder || folder->isEmpty())
        return BiometricExchange::Start::Failed;
    const ProcessRunner::StartResult started =
        m_programs.start({QString::fromLocal8Bit(*folder) + QStringLiteral("/kxBioValidate"), QStringLiteral("HIDE")});
    if (!started.started())
        qCWarning(lcApp) << "could not start the biometric validation program:" << started.errorText;
    return started.started() ? BiometricExchange::Start::Started : BiometricExchange::Start::Failed;
}

int SignOffController::RunBiometricCheck()
{
    const SignOnRecord& s = m_settings.signOn;
    const QByteArray request =
        BiometricExchange::MatchRequest(s.employeeNumber, s.firstName, s.lastName, s.requiredScore);
    // Result 0 is the match; any other result ends in the message and a disconnect, with no second
    // try here.
    if (BiometricExchange::MatchResult(ExchangeWithBiometricServer(request)) == 0)
        return CASODlg::IdResume;
    MessageBox::show(QStringLiteral("Session Ended"));
    return CASODlg::IdDisconnect;
}

int SignOffController::RunSignOffDialog()
{
    // The lock record goes to the host before the dialog opens, so it reports the start of the
    // lock, whatever the user answers later.
    SessionLockRecord record;
    record.lockLogPath = m_settings.signOn.lockLogPath;
    record.loginName = theLoginCredentials().loginName();
    record.terminalNumber = m_options.terminalNumber;
    record.employeeNumber = m_settings.signOn.employeeNumber;
    // The host's log service port is a site setting, so that a site can move it.
    SendSessionLockRecord(record.Format(), m_hooks.hostAddress(),
                          SystemSettings::value("LockLogPort", QByteArray::number(SessionLockRecord::LogServicePort))
                              .toInt());
    CASODlg dialog(m_settings.signOn.user, m_settings.signOn.password, m_settings.retries,
                   m_settings.intervalMs / 1000, m_hooks.dialogParent());
    // exec() runs its own event loop, so other code can ask IsSessionLocked() while the dialog is
    // up. The flag must therefore be set before it and cleared right after it.
    m_sessionLocked = true;
    const int outcome = dialog.exec();
    m_sessionLocked = false;
    return outcome;
}

void SignOffController::OnInactivityTimer()
{
    m_inactivityTimer.stop();
    if (!m_settings.enabled) {
        m_hooks.postCommand(CHalvaneDoc::SignOffKeysCommand);
        return;
    }
    m_hooks.lockWindows();
    const int outcome = m_biometric ? RunBiometricCheck() : RunSignOffDialog();
    bool closeSession = false;
    // Resuming skips this step. For the other two outcomes the session ends while the windows are
    // still locked; false from endSession means that it does not open again.
    if (outcome == CASODlg::IdOtherUser || outcome == CASODlg::IdDisconnect)
        closeSession = !m_hooks.endSession(outcome == CASODlg::IdOtherUser);
    // Unlocked on each outcome, and before the close command is posted. The timer stays stopped
    // here; the next user input or a new configuration starts it again.
    m_hooks.unlockWindows();
    if (closeSession)
        m_hooks.postCommand(FrameId::FileClose);
}
