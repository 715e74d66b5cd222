/*
 * Keeps a line edit's text in the shape of its mask by handling the editing keys itself. The
 * setters here rebuild the mask and refill the text, while key presses overwrite single characters
 * at positions the mask finds. With an empty mask it works as a plain line edit.
 */
#include "MaskedEdit.h"

#include <QApplication>
#include <QKeyEvent>

CMaskedEdit::CMaskedEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void CMaskedEdit::rebuild()
{
    // The input must be taken out through the old mask before it is replaced, as only that mask
    // can tell input from literals in the current text.
    const QString input = mask_.IsEmpty() ? text() : mask_.InputOf(text());
    mask_ = InputMask(maskText_, prompt_, allowSpaces_);
    if (mask_.IsEmpty()) {
        setMaxLength(32767);
        setText(input);
        return;
    }
    // The limit comes before the text, because QLineEdit cuts new text to its current maximum
    // length.
    setMaxLength(mask_.Length());
    setText(mask_.Fill(input));
    setCursorPosition(std::max(mask_.NextInputPosition(0), 0));
}

void CMaskedEdit::SetInputMask(const QString& mask)
{
    maskText_ = mask;
    rebuild();
}

void CMaskedEdit::SetPromptSymbol(QChar prompt)
{
    prompt_ = prompt;
    rebuild();
}

void CMaskedEdit::SetAllowSpaces(int on)
{
    allowSpaces_ = on;
    rebuild();
}

bool CMaskedEdit::NextMaskPosition()
{
    if (mask_.IsEmpty())
        return false;
    // Searching from one past the caret makes a caret already on an input position move on.
    const int next = mask_.NextInputPosition(cursorPosition() + 1);
    if (next < 0)
        return false;
    setCursorPosition(next);
    return true;
}

void CMaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (mask_.IsEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString t = text();
    const int caret = cursorPosition();
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Backspace looks left of the caret, Delete from the caret onward. The character found
        // becomes the prompt instead of being removed, so the literals after it do not shift.
        const int at = event->key() == Qt::Key_Backspace ? mask_.PreviousInputPosition(caret - 1)
                                                          : mask_.NextInputPosition(caret);
        if (at >= 0) {
            t[at] = prompt_;
            setText(t);
            setCursorPosition(at);
            setModified(true);
        }
        return;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || !typed[0].isPrint() || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int at = mask_.NextInputPosition(caret);
    if (at < 0 || !mask_.Accepts(at, typed[0])) {
        QApplication::beep();
        emit refused();
        return;
    }
    t[at] = typed[0];
    setText(t);
    setModified(true);
    const int next = mask_.NextInputPosition(at + 1);
    setCursorPosition(next < 0 ? at + 1 : next);
    if (next < 0 && autoTab_)
        emit autoTabbed();
}
