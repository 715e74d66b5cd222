/*
 * Runs steps in order on one timer: during a wait, further waits and actions join a queue, which
 * OnTimeout works off up to the next wait.
 */
#include "LoginPacer.h"

LoginPacer::LoginPacer(LoginTimer& timer, std::function<void()> onIdle)
    : m_timer(timer), m_onIdle(std::move(onIdle))
{
}

void LoginPacer::wait(int milliseconds)
{
    if (m_waiting) {
        m_steps.push_back({milliseconds, {}});
        return;
    }
    m_waiting = true;
    m_timer.start(milliseconds, [this] { OnTimeout(); });
}

void LoginPacer::then(std::function<void()> step)
{
    // For then(a), wait(500), then(b), a runs at once and b is queued, to run from OnTimeout after
    // 500 ms.
    if (m_waiting)
        m_steps.push_back({0, std::move(step)});
    else
        step();
}

void LoginPacer::clear()
{
    m_timer.stop();
    m_steps.clear();
    m_waiting = false;
}

void LoginPacer::OnTimeout()
{
    m_waiting = false;
    while (!m_steps.empty()) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        if (step.waitMs > 0) {
            m_waiting = true;
            m_timer.start(step.waitMs, [this] { OnTimeout(); });
            return;
        }
        if (step.action)
            step.action();
    }
    if (m_onIdle)
        m_onIdle();
}
