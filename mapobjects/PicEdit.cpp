/*
 * Drives a line edit by a picture clause. In a numeric field a key is first put to PictureKey or
 * PictureCharacter, and apply carries out what they decide; a key they pass goes to QLineEdit,
 * whose textEdited signal then leads onEdited to reformat the whole text. Create ends by parsing
 * the clause, which comes back through UseClause. A text clause just caps the length and leaves
 * the keys to QLineEdit.
 */
#include "PicEdit.h"

#include "MapRuntime.h"
#include "MessageBox.h"

#include <QApplication>
#include <QKeyEvent>

bool ParsePictureClause(const QByteArray& clause, CPicEdit* window)
{
    const PictureClause parsed = PictureClause::Parse(clause);
    for (const QByteArray& error : parsed.errors) {
        const QByteArray prefix = window ? "ID " + QByteArray::number(window->objectId) + ": " : QByteArray();
        MessageBox::show(QString::fromLatin1(prefix + error), MessageBox::Ok, MessageBox::Warning, window);
    }
    // The window takes the clause even when it has faults, so the field works with whatever could
    // be parsed.
    if (window)
        window->UseClause(parsed);
    return parsed.errors.isEmpty();
}

CPicEdit::CPicEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &CPicEdit::onEdited);
}

bool CPicEdit::Create(const QRect& rect, IMapView* view, int id, const QByteArray& clause, int justifyText,
                      int enterTab)
{
    parentView_ = view;
    objectId = id;
    justify = justifyText;
    entertab = enterTab;
    // Setting a parent moves the widget to (0, 0) and hides it, so the geometry has to follow.
    if (view && view->GetObjectParent())
        setParent(view->GetObjectParent());
    setObjectName(QString::number(id));
    setGeometry(rect);
    if (justify == 1)
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Clearing comes before parsing, since a numeric clause puts a formatted zero into the field.
    clear();
    ParsePictureClause(clause, this);
    return true;
}

void CPicEdit::UseClause(const PictureClause& clause)
{
    clause_ = clause;
    if (clause_.numeric) {
        setMaxLength(32767);
        SetValue(0);
    } else {
        // An empty clause sets no limit.
        setMaxLength(clause_.picture.isEmpty() ? 32767 : int(clause_.picture.size()));
    }
}

QString CPicEdit::SetValue(double value)
{
    const QString text = clause_.Format(value);
    reformatting_ = true;
    setText(text);
    reformatting_ = false;
    return text;
}

void CPicEdit::apply(const PictureEdit& edit)
{
    switch (edit.action) {
    case PictureEdit::Pass:
        break;
    case PictureEdit::Refuse:
        QApplication::beep();
        emit refused();
        break;
    case PictureEdit::Replace:
        reformatting_ = true;
        setText(edit.text);
        reformatting_ = false;
        // setText leaves the caret at the end, so it is placed afterwards.
        setCursorPosition(edit.caret);
        setModified(true); // setting the text cleared it
        break;
    case PictureEdit::MoveCaret:
        setCursorPosition(edit.caret);
        break;
    }
}

void CPicEdit::onEdited()
{
    if (!clause_.numeric || reformatting_)
        return;
    apply(ReformatPicture(clause_, text(), cursorPosition()));
}

void CPicEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && entertab) {
        if (parentView_)
            parentView_->FocusNextTabItem();
        return;
    }
    if (!clause_.numeric) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int caret = cursorPosition();
    if (key == Qt::Key_Left || key == Qt::Key_Delete) {
        // With a selection, its start counts as the caret, wherever the caret itself stands.
        const PictureEdit edit = PictureKey(text(), hasSelectedText() ? selectionStart() : caret, key == Qt::Key_Left);
        if (edit.action == PictureEdit::Refuse) {
            apply(edit);
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    // Control combinations skip the check and reach QLineEdit as shortcuts; Backspace does too, as
    // its text is not printable.
    if (typed.size() == 1 && typed[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        const PictureEdit edit = PictureCharacter(clause_, text(), caret, hasSelectedText(), typed[0]);
        if (edit.action != PictureEdit::Pass) {
            apply(edit);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}
