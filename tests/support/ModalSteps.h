#pragma once

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs open() while a poll hands every modal window that shows to step()
// (nested ones included); step returns true once the script is done. The
// step runs outside the poll's own call, so it may open further modal
// windows. True when the script finished within five seconds.
inline bool RunModalSteps(const std::function<bool(QWidget& modal)>& step, const std::function<void()>& open)
{
    bool done = false;
    bool busy = false;
    QSet<QWidget*> stepping; // windows whose step has not returned yet
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || done || busy)
            return;
        busy = true;
        QTimer::singleShot(0, &poll, [&, modal = QPointer<QWidget>(modal)] {
            busy = false;
            // A window that closed or stopped being the active one since
            // the poll, one whose step is still running (it opened the one
            // that just closed), or any once the script is done: nothing.
            if (done || !modal || QApplication::activeModalWidget() != modal || stepping.contains(modal))
                return;
            QWidget* const window = modal;
            stepping.insert(window);
            const bool finished = step(*window);
            stepping.remove(window);
            if (finished)
                done = true;
        });
    });
    poll.start(30);
    open();
    return QTest::qWaitFor([&] { return done; }, 5000);
}
