/*
 * Implements the login timers on a single-shot QTimer with one stored callback, and hands them out
 * from one process-wide source. A restart replaces the callback and stop drops it.
 */
#include "LoginTimer.h"

#include <QTimer>

namespace {

class QtLoginTimer : public LoginTimer
{
public:
    QtLoginTimer()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_onTimeout)
                std::exchange(m_onTimeout, {})();
        });
    }
    void start(int milliseconds, std::function<void()> onTimeout) override
    {
        m_onTimeout = std::move(onTimeout);
        m_timer.start(milliseconds);
    }
    void stop() override
    {
        m_timer.stop();
        m_onTimeout = {};
    }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_onTimeout;
};

class QtLoginTimerSource : public LoginTimerSource
{
public:
    std::unique_ptr<LoginTimer> createTimer() override { return std::make_unique<QtLoginTimer>(); }
};

} // namespace

LoginTimerSource& theQtLoginTimers()
{
    static QtLoginTimerSource source;
    return source;
}
