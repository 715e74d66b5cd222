/*
 * Feeds key events to a FrameKeyState and checks the Caps Lock and Shift states it derives from
 * them. Observe returns whether the event changed something, and each case starts from a new
 * object with Caps Lock off.
 */
#include "FrameKeyState.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

QKeyEvent Press(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers, text);
}

TEST(FrameKeyState, CapsLockKeyToggles)
{
    FrameKeyState state;
    EXPECT_FALSE(state.capsLock());
    EXPECT_TRUE(state.Observe(Press(Qt::Key_CapsLock)));
    EXPECT_TRUE(state.capsLock());
    // Auto-repeat while the key is held changes nothing.
    EXPECT_FALSE(state.Observe(QKeyEvent(QEvent::KeyPress, Qt::Key_CapsLock, {}, {}, true)));
    EXPECT_FALSE(state.Observe(QKeyEvent(QEvent::KeyRelease, Qt::Key_CapsLock, {})));
    EXPECT_TRUE(state.Observe(Press(Qt::Key_CapsLock)));
    EXPECT_FALSE(state.capsLock());
}

// Caps Lock is on when the letter's case disagrees with Shift: "A" without Shift and "a" with
// Shift both mean on. This puts right a state that was toggled while another window had the
// keyboard.
TEST(FrameKeyState, LettersCorrectTheCapsState)
{
    struct
    {
        QString text;
        bool shift;
        bool caps;
    } cases[] = {
        {"A", false, true}, {"a", false, false}, {"a", true, true}, {"A", true, false}};
    for (const auto& c : cases) {
        FrameKeyState state;
        state.Observe(Press(Qt::Key_A, c.shift ? Qt::ShiftModifier : Qt::NoModifier, c.text));
        EXPECT_EQ(state.capsLock(), c.caps) << c.text.toStdString() << " shift " << c.shift;
    }
    // Digits and symbols say nothing about Caps Lock.
    FrameKeyState state;
    state.Observe(Press(Qt::Key_CapsLock));
    state.Observe(Press(Qt::Key_1, {}, "1"));
    EXPECT_TRUE(state.capsLock());
}

TEST(FrameKeyState, FollowsShift)
{
    FrameKeyState state;
    EXPECT_TRUE(state.Observe(Press(Qt::Key_Shift)));
    EXPECT_TRUE(state.shiftDown());
    // The release event still carries the Shift modifier, so the key itself must decide, not the
    // modifiers.
    EXPECT_TRUE(state.Observe(QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier)));
    EXPECT_FALSE(state.shiftDown());
    // A modifier on another key is enough to learn of a Shift press that was never seen.
    state.Observe(Press(Qt::Key_F1, Qt::ShiftModifier));
    EXPECT_TRUE(state.shiftDown());
}

} // namespace
