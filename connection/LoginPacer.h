#pragma once

#include "LoginTimer.h"

#include <deque>
#include <functional>

// Paces the login automation's answers without blocking the UI thread: a
// wait holds every later step until its timer fires. When the last wait has
// passed, onIdle runs (the automation looks at the host's text again).
class LoginPacer
{
public:
    LoginPacer(LoginTimer& timer, std::function<void()> onIdle);

    void wait(int milliseconds);
    // Runs the step now, or after the waits already asked for.
    void then(std::function<void()> step);
    bool busy() const { return m_waiting; }
    // Forgets every step and wait (a disconnect).
    void clear();

private:
    struct Step
    {
        int waitMs = 0;
        std::function<void()> action;
    };
    void OnTimeout();

    LoginTimer& m_timer;
    std::function<void()> m_onIdle;
    std::deque<Step> m_steps;
    bool m_waiting = false;
};
