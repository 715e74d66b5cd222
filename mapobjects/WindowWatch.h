#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

class QWidget;

// Calls a function when a window gets an event of one type (focus out,
// focus in ...): how objects hear of their window's focus changes. A window
// being destroyed reports nothing.
class WindowWatch : public QObject
{
public:
    WindowWatch(QWidget* window, QEvent::Type type, std::function<void()> onEvent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEvent::Type type_;
    std::function<void()> onEvent_;
    const QMetaObject* windowClass_;
};
