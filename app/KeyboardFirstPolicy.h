#pragma once

#include <QVector>

// The order in which the client's loop delivers what is waiting: typed keys
// and input-method text before anything else, so that host output, timers
// and socket notifications queued behind a key never overtake it.
class KeyboardFirstPolicy
{
public:
    enum class Kind { Key, InputMethod, MouseButton, MouseMove, Socket, Timer, Other };

    // The kind of a QEvent type.
    static Kind KindOf(int eventType);
    // Keyboard events go before every other waiting event.
    static bool IsKeyboard(Kind kind) { return kind == Kind::Key || kind == Kind::InputMethod; }
    // Waiting keyboard events are delivered before an event of this kind.
    static bool YieldsToKeyboard(Kind kind) { return kind == Kind::Socket || kind == Kind::Timer; }
    // User input restarts the inactivity timers (mouse moves do not).
    static bool IsUserInput(Kind kind) { return IsKeyboard(kind) || kind == Kind::MouseButton; }
    // Whether delivering it starts the idle work again: not for timers.
    static bool RestartsIdle(Kind kind) { return kind != Kind::Timer; }

    struct Item
    {
        Kind kind;
        int tag; // the caller's name for the event
    };

    // Takes the next event to deliver: the first keyboard event, else the
    // first event; false when the queue is empty.
    static bool TakeNext(QVector<Item>& queue, Item& next);
};
