// CHalvaneApp: the timers of automatic sign-off and the host's input watch.
#include "HalvaneApp.h"

#include "AppLog.h"
#include "CASODlg.h"
#include "CRTCStatusDlg.h"
#include "FrameIds.h"
#include "MainFrame.h"
#include "SessionTableWindow.h"
#include "SessionWindow.h"

#include <BiometricExchange.h>
#include <Folders.h>
#include <IniFile.h>
#include <LoginCredentials.h>
#include <MessageBox.h>
#include <ProcessRunner.h>
#include <Registry.h>
#include <RegistryValue.h>
#include <SessionLink.h>
#include <SessionLockRecord.h>
#include <SignOffConfig.h>
#include <SystemSettings.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>

namespace {

const QByteArray BiometricsKey = "HKEY_LOCAL_MACHINE\\Software\\TORV\\TORV Biometric Validation";

// Seconds from the host as timer milliseconds, within what a timer takes.
int SecondsToMs(int seconds)
{
    return qMin(seconds, 2000000) * 1000;
}

} // namespace

void CHalvaneApp::SetUpSignOffTimers()
{
    m_signOffTimer.setSingleShot(true);
    connect(&m_signOffTimer, &QTimer::timeout, this, &CHalvaneApp::OnSignOffTimer);
    m_hostTimer.setSingleShot(true);
    connect(&m_hostTimer, &QTimer::timeout, this, [this] { m_hostTimerFired = true; });
}

void CHalvaneApp::OnUserInput()
{
    RestartSignOffTimer();
    ArmHostTimer();
}

void CHalvaneApp::RestartSignOffTimer()
{
    m_signOffTimer.stop();
    // Armed also while automatic sign-off is off: its expiry then sends the
    // host's sign-off keys.
    if (!m_table.IsLocked())
        m_signOffTimer.start(m_signOffInterval);
}

void CHalvaneApp::ArmHostTimer()
{
    m_hostTimer.stop();
    if (!m_hostTimerFired && m_hostTimerInterval > 0)
        m_hostTimer.start(m_hostTimerInterval);
}

void CHalvaneApp::resumeHostTimer()
{
    m_hostTimerFired = false;
    ArmHostTimer();
}

void CHalvaneApp::SetSignOnCredentials(bool enable, const SignOnRecord& record, int intervalMs, int retries,
                                       int hostTimerMs)
{
    const bool changed = record.IsOtherSignOn(m_signOn);
    m_signOn = SignOnRecord();
    m_hostTimerInterval = 0;
    // A lab PC and a PC with "DisableASO" never sign off on their own.
    m_signOffEnabled = enable && !m_options.disableAso && m_options.stationFunction != 4;
    if (m_signOffEnabled) {
        m_signOn = record;
        if (intervalMs > 0)
            m_signOffInterval = intervalMs;
        if (retries > 0)
            m_signOffRetries = retries;
        m_hostTimerInterval = hostTimerMs;
    }
    if (m_window)
        if (QAction* command = m_window->frame().FindCommand(FrameId::ActivateAutoSignoff))
            command->setEnabled(IsSignOffEnabled());
    RestartSignOffTimer();
    if (changed) {
        m_hostTimerFired = false;
        ArmHostTimer();
    }
}

void CHalvaneApp::SignOffNow()
{
    if (m_signOffEnabled)
        m_signOffTimer.start(1);
}

void CHalvaneApp::OnHostCmdBiometricSignOff(const QByteArray& text, bool useLoginCredentials)
{
    const LoginCredentials& login = theLoginCredentials();
    std::optional<ResolvedSignOff> resolved =
        ResolveSignOffConfig(text, useLoginCredentials, login.loginName(), login.loginPassword());
    if (!resolved)
        return;
    if (resolved->missingEmployeeNumber)
        MessageBox::show(QString::fromLatin1(MissingEmployeeNumberText));
    SignOffConfig& c = resolved->config;
    m_biometricSignOff = c.biometric;
    SignOnRecord record;
    record.user = c.user;
    record.password = SignOffPassword::FromHost(c.password, c.passwordDigest);
    record.firstName = c.firstName;
    record.lastName = c.lastName;
    record.employeeNumber = c.employeeNumber;
    record.requiredScore = c.requiredScore;
    record.lockLogPath = c.lockLogPath;
    SetSignOnCredentials(!c.user.isEmpty(), record, SecondsToMs(c.timeoutSeconds), c.retries,
                         SecondsToMs(c.hostTimerSeconds));
}

BiometricExchange::Outcome CHalvaneApp::ExchangeWithBiometricServer(const QByteArray& request)
{
    const int port = IniFile::profile().readInt("Options Section", "BioSrvPort", BiometricExchange::DefaultPort);
    BiometricExchange exchange(port, [this] { return StartBiometricValidation(); });
    return exchange.Run(request);
}

int CHalvaneApp::RequestBiometricMatch(const QByteArray& request)
{
    return BiometricExchange::MatchResult(ExchangeWithBiometricServer(request));
}

BiometricExchange::Start CHalvaneApp::StartBiometricValidation()
{
    // Only the system registry, which the administrator keeps, names the
    // program: a user's own registry file could name anything.
    const Registry& registry = SystemRegistry();
    if (!registry.keyExists(BiometricsKey))
        return BiometricExchange::Start::NotInstalled;
    const std::optional<QByteArray> folder = registry.value(BiometricsKey, "Path");
    if (!folder || folder->isEmpty())
        return BiometricExchange::Start::Failed;
    const ProcessRunner::StartResult started =
        m_programs->start({QString::fromLocal8Bit(*folder) + QStringLiteral("/kxBioValidate"), QStringLiteral("HIDE")});
    if (!started.started())
        qCWarning(lcApp) << "could not start the biometric validation program:" << started.errorText;
    return started.started() ? BiometricExchange::Start::Started : BiometricExchange::Start::Failed;
}

void CHalvaneApp::PostPrimaryCommand(int id)
{
    if (m_window)
        m_window->PostFrameCommand(id);
}

int CHalvaneApp::RunSignOffDialog()
{
    SessionLockRecord record;
    record.lockLogPath = m_signOn.lockLogPath;
    record.loginName = theLoginCredentials().loginName();
    record.terminalNumber = m_options.terminalNumber;
    record.employeeNumber = m_signOn.employeeNumber;
    // The host's log service port is a site setting, so that a site can move it.
    SendSessionLockRecord(record.Format(), m_hostAddress,
                          SystemSettings::value("LockLogPort", QByteArray::number(SessionLockRecord::LogServicePort))
                              .toInt());
    CASODlg dialog(m_signOn.user, m_signOn.password, m_signOffRetries, m_signOffInterval / 1000,
                   m_window ? &m_window->frame() : nullptr);
    SetSessionLocked(true);
    const int outcome = dialog.exec();
    SetSessionLocked(false);
    return outcome;
}

void CHalvaneApp::OnSignOffTimer()
{
    m_signOffTimer.stop();
    if (!m_signOffEnabled) {
        PostPrimaryCommand(CHalvaneDoc::SignOffKeysCommand);
        return;
    }
    LockSessionWindows();
    int pending = 0;
    int outcome = CASODlg::IdResume;
    if (m_biometricSignOff) {
        const QByteArray request = BiometricExchange::MatchRequest(m_signOn.employeeNumber, m_signOn.firstName,
                                                                   m_signOn.lastName, m_signOn.requiredScore);
        if (RequestBiometricMatch(request) != 0) {
            MessageBox::show(QStringLiteral("Session Ended"));
            outcome = CASODlg::IdDisconnect;
        }
    } else {
        outcome = RunSignOffDialog();
    }
    if (outcome == CASODlg::IdOtherUser || outcome == CASODlg::IdDisconnect) {
        m_dialogsHiddenByLock.clear();
        const QList<QPointer<QDialog>> dialogs = m_modelessDialogs;
        for (const QPointer<QDialog>& dialog : dialogs)
            if (dialog)
                dialog->done(CHalvaneDoc::SignOffKeysCommand);
        RefreshPrimaryWindow();
        if (m_table.count() > 0)
            m_table.ActivateWindowsOf(*m_table.at(0).window, false);
        const QByteArray name =
            outcome == CASODlg::IdOtherUser && m_window ? m_window->link().GetSessionName() : QByteArray();
        if (name.isEmpty())
            pending = FrameId::FileClose;
        else
            OpenDocumentFile(name);
    }
    UnlockSessionWindows();
    if (pending)
        PostPrimaryCommand(pending);
}

void CHalvaneApp::CreateTimeClockStatusDlg()
{
    if (m_rtcStatus || !m_window)
        return;
    CSessionWindow& primary = *m_window;
    const QByteArray section = "Session " + primary.link().GetSessionName();
    const IniFile& ini = IniFile::profile();
    CRTCStatusDlg::Hooks hooks;
    hooks.now = [] { return QDateTime::currentSecsSinceEpoch(); };
    hooks.giveUpLine = [this] {
        if (!m_window)
            return QByteArray();
        const QByteArray name = m_window->link().GetSessionName();
        m_window->link().OnConnectionDropped(1);
        return name;
    };
    hooks.reopen = [this](const QByteArray& name) { OpenDocumentFile(name); };
    hooks.program = Folders::suiteProgram(QStringLiteral("halvanex"));
    QWidget* focused = QApplication::focusWidget();
    m_rtcStatus = new CRTCStatusDlg(ini.readInt(section, "StartTime", 0), ini.readInt(section, "Interval", 0),
                                    m_commandLine.timeClock, *m_programs, std::move(hooks), &primary.frame());
    m_rtcStatus->show();
    if (focused)
        focused->setFocus();
}

void CHalvaneApp::OnTimeClockStatus()
{
    if (m_options.stationFunction != 5 || m_commandLine.timeClock)
        return;
    if (!m_rtcStatus) {
        CreateTimeClockStatusDlg();
        return;
    }
    m_rtcStatus->setVisible(!m_rtcStatus->isVisible());
}
