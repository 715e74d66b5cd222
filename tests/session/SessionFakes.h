/*
 * Replaces the clock, the status window, the dialogs and the message boxes around a login, so that
 * tests need neither real time nor a user. A test queues its dialog answers, hands the fakes to
 * the code it drives, moves the clock with elapse() and then reads the logs and texts they kept.
 * Timers belong to whoever asked for them but stay listed in their source, which must outlive
 * them. Status windows belong to FakeDialogs and remain readable after destroyWindow(), which
 * marks them and informs their events.
 */
#pragma once

#include "CallLog.h"

#include <LoginSessionControl.h>
#include <LoginStatusWindow.h>
#include <LoginTimer.h>
#include <MessageBox.h>
#include <SessionDialogs.h>

#include <QByteArrayList>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

// Timers on a clock the test moves: elapse() fires every timer that falls
// due, in order of its deadline.
class ManualTimers : public LoginTimerSource
{
public:
    class Timer : public LoginTimer
    {
    public:
        explicit Timer(ManualTimers& owner) : m_owner(owner) {}
        ~Timer() override { m_owner.forget(this); }
        // The deadline is absolute: 500 ms started at 1000 falls due at 1500. Starting a running
        // timer replaces both its deadline and its callback.
        void start(int milliseconds, std::function<void()> onTimeout) override
        {
            deadline = m_owner.now + milliseconds;
            this->onTimeout = std::move(onTimeout);
            active = true;
        }
        void stop() override
        {
            active = false;
            // Dropping the callback also releases whatever it captured.
            onTimeout = {};
        }
        bool isActive() const override { return active; }

        qint64 deadline = 0;
        bool active = false;
        std::function<void()> onTimeout;

    private:
        ManualTimers& m_owner;
    };

    std::unique_ptr<LoginTimer> createTimer() override
    {
        auto timer = std::make_unique<Timer>(*this);
        // The caller owns the timer and the list keeps a plain pointer, which stays valid because
        // the timer's destructor takes it out through forget().
        m_timers.push_back(timer.get());
        return timer;
    }
    void forget(Timer* timer) { std::erase(m_timers, timer); }

    void elapse(qint64 milliseconds)
    {
        // The end is fixed up front, and timers started by callbacks count if they fall due before
        // it. From 0, elapse(1000) with a timer that restarts itself for 400 ms fires at 400 and
        // 800 and leaves the clock at 1000.
        const qint64 end = now + milliseconds;
        for (;;) {
            Timer* next = nullptr;
            // Searched afresh in each round, since a callback may start, stop or destroy timers.
            // Of two equal deadlines the timer created first wins, because the comparison is
            // strict.
            for (Timer* timer : m_timers)
                if (timer->active && timer->deadline <= end && (!next || timer->deadline < next->deadline))
                    next = timer;
            if (!next)
                break;
            // The clock stands at the deadline while the callback runs, so a timer started in it
            // counts from there and not from the end of the whole step.
            now = next->deadline;
            next->active = false;
            // The callback is moved out and the timer marked idle before the call, so the callback
            // may restart its own timer or even destroy it. The timer is not touched afterwards.
            auto fire = std::exchange(next->onTimeout, {});
            if (fire)
                fire();
        }
        now = end;
    }
    bool anyActive() const
    {
        for (const Timer* timer : m_timers)
            if (timer->active)
                return true;
        return false;
    }

    qint64 now = 0;

private:
    std::vector<Timer*> m_timers;
};

// The login status window without a window.
class FakeStatusWindow : public LoginStatusWindow
{
public:
    explicit FakeStatusWindow(LoginStatusEvents& events) : events(events) {}
    void setCaption(const QByteArray& text) override { caption = text; }
    void SetStatusText(const QByteArray& text) override { texts.append(text); }
    // The "!" tells alerts from status texts in the one list they share.
    void showAlert(const QByteArray& text) override { texts.append("!" + text); }
    void HideCancelButton() override { cancelHidden = true; }
    void destroyWindow() override
    {
        destroyed = true;
        events.onStatusDestroyed();
    }

    LoginStatusEvents& events;
    QByteArray caption;
    QByteArrayList texts;
    bool cancelHidden = false;
    bool destroyed = false;
};

// Answers the dialogs from queues; the status windows it made stay alive
// for the test to look at.
class FakeDialogs : public SessionDialogs
{
public:
    bool runSessionProfileDialog(CCommOptsDlg&) override
    {
        log.add("profile dialog");
        return false;
    }
    LoginDialogAnswer runLoginDialog(const QByteArray& prompt, bool secure) override
    {
        log.add("login dialog " + prompt + (secure ? " secure" : ""));
        // With no answer queued a default one is returned, which the session tests rely on as a
        // cancelled dialog.
        if (loginAnswers.empty())
            return {};
        LoginDialogAnswer answer = loginAnswers.front();
        loginAnswers.pop_front();
        return answer;
    }
    PasswordChangeAnswer runChangePasswordDialog(const QByteArray& prompt) override
    {
        log.add("change password " + prompt);
        if (passwordAnswers.empty())
            return {};
        PasswordChangeAnswer answer = passwordAnswers.front();
        passwordAnswers.pop_front();
        return answer;
    }
    LoginStatusWindow* createLoginStatusWindow(LoginStatusEvents& events) override
    {
        // Lets a test play the case in which no status window can be made.
        if (noStatusWindow)
            return nullptr;
        // The windows are held by pointer, so those already handed out stay valid when the vector
        // grows.
        windows.push_back(std::make_unique<FakeStatusWindow>(events));
        return windows.back().get();
    }
    void showChartCartStart(int cartNumber, bool secure,
                            std::function<void(int, const QByteArray&)> onClosed) override
    {
        log.add("cart dialog " + QByteArray::number(cartNumber) + (secure ? " secure" : ""));
        // Nothing is reported until the test calls this callback itself, which stands for the user
        // closing the dialog. A later start dialog replaces it.
        closeChartCart = std::move(onClosed);
    }

    FakeStatusWindow* window() const { return windows.empty() ? nullptr : windows.back().get(); }
    // The live window (the last one, unless it was destroyed).
    FakeStatusWindow* liveWindow() const
    {
        FakeStatusWindow* last = window();
        return last && !last->destroyed ? last : nullptr;
    }

    CallLog log;
    std::deque<LoginDialogAnswer> loginAnswers;
    std::deque<PasswordChangeAnswer> passwordAnswers;
    std::vector<std::unique_ptr<FakeStatusWindow>> windows;
    std::function<void(int, const QByteArray&)> closeChartCart;
    bool noStatusWindow = false;
};

// Answers every message box with its first button and keeps the texts.
class MessageBoxLog
{
public:
    MessageBoxLog()
    {
        // The responder is shared by the whole program and points at this object, so the
        // destructor must take it out again. Keep one log at a time: the end of a second one would
        // remove the responder for both.
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            texts.append(request.text);
            return int(MessageBox::IdOk);
        });
    }
    ~MessageBoxLog() { MessageBox::setResponder({}); }
    QStringList texts;
};
