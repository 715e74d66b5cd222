#include "FrameKeyState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

bool FrameKeyState::Observe(const QKeyEvent& event)
{
    const bool press = event.type() == QEvent::KeyPress;
    const bool oldCaps = m_capsLock;
    const bool oldShift = m_shiftDown;
    if (event.key() == Qt::Key_Shift) {
        m_shiftDown = press;
    } else {
        m_shiftDown = event.modifiers().testFlag(Qt::ShiftModifier);
        if (press && event.key() == Qt::Key_CapsLock && !event.isAutoRepeat()) {
            m_capsLock = !m_capsLock;
        } else if (press && event.text().size() == 1 && event.text()[0].isLetter()) {
            const QChar c = event.text()[0];
            if (c.isUpper() != c.isLower())
                m_capsLock = c.isUpper() != m_shiftDown;
        }
    }
    return m_capsLock != oldCaps || m_shiftDown != oldShift;
}

bool FrameKeyState::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        || !watched->isWidgetType())
        return false;
    // A key event that no widget takes travels up to the window; only its
    // first receiver (the focus widget, else the window) counts, so that
    // Caps Lock toggles once.
    const QWidget* focus = QApplication::focusWidget();
    const auto* widget = static_cast<const QWidget*>(watched);
    if ((focus ? widget == focus : widget->isWindow())
        && Observe(*static_cast<QKeyEvent*>(event)))
        emit changed();
    return false;
}
