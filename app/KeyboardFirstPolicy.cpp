/*
 * Sorts Qt event types into a few kinds and, from a queue of such kinds, takes keyboard items
 * before the rest. The order within the keyboard items, and within the others, is kept.
 */
#include "KeyboardFirstPolicy.h"

#include <QEvent>
#include <algorithm>

KeyboardFirstPolicy::Kind KeyboardFirstPolicy::KindOf(int eventType)
{
    switch (eventType) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // A shortcut override precedes its key press, so it must rank as a key too or it would lose
    // its place ahead of other events.
    case QEvent::ShortcutOverride:
        return Kind::Key;
    case QEvent::InputMethod:
        return Kind::InputMethod;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
        return Kind::MouseButton;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
        return Kind::MouseMove;
    case QEvent::SockAct:
        return Kind::Socket;
    case QEvent::Timer:
        return Kind::Timer;
    default:
        return Kind::Other;
    }
}

bool KeyboardFirstPolicy::TakeNext(QVector<Item>& queue, Item& next)
{
    // With an empty queue, next is left untouched.
    if (queue.isEmpty())
        return false;
    // A queue of Timer, Key a, Key b is taken as a, b, Timer.
    auto it = std::find_if(queue.begin(), queue.end(), [](const Item& item) { return IsKeyboard(item.kind); });
    if (it == queue.end())
        it = queue.begin();
    next = *it;
    queue.erase(it);
    return true;
}
