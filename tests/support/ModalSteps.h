#pragma once

#include <QApplication>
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
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || done || busy)
            return;
        busy = true;
        QTimer::singleShot(0, modal, [&, modal] {
            busy = false;
            if (step(*modal))
                done = true;
        });
    });
    poll.start(30);
    open();
    return QTest::qWaitFor([&] { return done; }, 5000);
}
