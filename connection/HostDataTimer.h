#pragma once

#include <QTimer>
#include <functional>

// A zero timer that hands on host data already received, one piece per pass
// of the event loop. The client's keyboard-first filter holds it back while
// it delivers waiting keys, as it holds back a socket's read notification;
// the timer stays due and fires in the next pass.
class HostDataTimer : public QTimer
{
    Q_OBJECT
public:
    // onTimeout runs each time the timer fires (it is single-shot).
    explicit HostDataTimer(std::function<void()> onTimeout);
};
