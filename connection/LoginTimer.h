#pragma once

#include <functional>
#include <memory>

// A one-shot timer of the login road; tests drive their own.
class LoginTimer
{
public:
    virtual ~LoginTimer() = default;
    // Starts (or restarts) the timer; onTimeout runs once on the UI thread.
    virtual void start(int milliseconds, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Makes the timers of one login automation.
class LoginTimerSource
{
public:
    virtual ~LoginTimerSource() = default;
    virtual std::unique_ptr<LoginTimer> createTimer() = 0;
};

// Timers on the Qt event loop.
LoginTimerSource& theQtLoginTimers();
