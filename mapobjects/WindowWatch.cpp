#include "WindowWatch.h"

#include <QWidget>

WindowWatch::WindowWatch(QWidget* window, QEvent::Type type, std::function<void()> onEvent)
    : QObject(window)
    , type_(type)
    , onEvent_(std::move(onEvent))
    , windowClass_(window->metaObject())
{
    window->installEventFilter(this);
}

bool WindowWatch::eventFilter(QObject* watched, QEvent* event)
{
    // A window whose destructor runs (it loses the focus on its way out) is
    // no longer of its class: nothing of it may be asked then.
    if (event->type() == type_ && watched->metaObject() == windowClass_)
        onEvent_();
    return QObject::eventFilter(watched, event);
}
