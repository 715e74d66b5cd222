// CHalvaneApp: the timers of automatic sign-off and the host's input watch.
#include "HalvaneApp.h"

#include "AppLog.h"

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
    if (m_signOffEnabled && !m_table.IsLocked())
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

void CHalvaneApp::OnSignOffTimer()
{
    NotYetSupported("the automatic sign-off procedure");
}
