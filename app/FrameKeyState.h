#pragma once

#include <QObject>

class QKeyEvent;

// Follows Caps Lock and Shift from the key events the application receives,
// for the status panes. Caps Lock toggles on its key and is read again from
// every typed letter (upper case without Shift, or lower case with it, means
// Caps Lock is on), so a state changed outside the program is picked up at
// the next letter.
class FrameKeyState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool capsLock() const { return m_capsLock; }
    bool shiftDown() const { return m_shiftDown; }

    // Takes one key event (press or release); true when a state changed.
    bool Observe(const QKeyEvent& event);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_capsLock = false;
    bool m_shiftDown = false;
};
