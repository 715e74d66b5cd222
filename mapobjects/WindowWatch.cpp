#include "WindowWatch.h"

#include <QWidget>

WindowWatch::WindowWatch(QWidget* window, QEvent::Type type, std::function<void()> onEvent)
    : QObject(window)
    , type_(type)
    , onEvent_(std::move(onEvent))
{
    window->installEventFilter(this);
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == type_)
        onEvent_();
    return QObject::eventFilter(watched, event);
}
