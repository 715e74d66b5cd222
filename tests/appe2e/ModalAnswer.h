#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs open() and, once a modal dialog of that type shows, answer() on it;
// true when the dialog showed.
template <typename Dialog>
bool AnswerModalDialog(const std::function<void(Dialog&)>& answer, const std::function<void()>& open)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()); dialog && !seen) {
            seen = true;
            answer(*dialog);
        }
    });
    poll.start(50);
    open();
    return QTest::qWaitFor([&] { return seen; }, 5000);
}
