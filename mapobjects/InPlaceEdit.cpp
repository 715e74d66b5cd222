#include "InPlaceEdit.h"

#include "Cp1252.h"
#include "GridListCtrl.h"

#include <QKeyEvent>
#include <QStyle>

CInPlaceEdit::CInPlaceEdit(CGridListCtrl* grid, int item, int subItem, int rowValue, const QByteArray& initialText)
    : CPicEdit(grid)
    , grid_(grid)
    , item_(item)
    , subItem_(subItem)
    , rowValue_(rowValue)
    , initialText_(FromCp1252(initialText))
{
    setObjectName(QString::number(kControlId));
    setFont(grid->font());
    connect(this, &QLineEdit::textEdited, this, [this] {
        // A text clause keeps the editor's size; free text and numbers grow it.
        if (clause().picture.isEmpty() || clause().numeric)
            AutoSize();
    });
    SetText(initialText_);
}

CInPlaceEdit::~CInPlaceEdit()
{
    ended_ = true; // a window going away ends no edit
}

bool CInPlaceEdit::SetPicture(const QByteArray& clause)
{
    const bool sound = ParsePictureClause(clause, this);
    SetText(initialText_); // a number starts from the cell's value, not from 0
    return sound;
}

void CInPlaceEdit::SetText(const QString& text)
{
    if (clause().numeric) {
        SetValue(SignedValue(text));
        return;
    }
    const int limit = maxLength();
    if (text.size() <= limit)
        setText(text);
    else
        setText(truncationMode == 1 ? text.right(limit) : text.left(limit));
}

void CInPlaceEdit::Start()
{
    show();
    setFocus(Qt::OtherFocusReason);
    AutoSize();
    selectAll();
}

void CInPlaceEdit::AutoSize()
{
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int needed = fontMetrics().horizontalAdvance(text()) + 5 + frame + 2 * 2; // the field's text margins
    const int limit = grid_->rowArea().right() - 1;
    const int right = std::min(x() + needed, limit);
    if (right > x() + width())
        resize(right - x(), height());
}

bool CInPlaceEdit::event(QEvent* event)
{
    // Enter, Escape, Delete and Ctrl keys belong to the editor, never to a
    // shortcut of the program.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            event->accept();
            return true;
        default:
            if (key->modifiers() & Qt::ControlModifier) {
                event->accept();
                return true;
            }
        }
    }
    return CPicEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelled_ = true;
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The edit ends here even when the editor's window is not the
        // active one (no focus change would tell then).
        EndEdit();
        grid_->setFocus(Qt::OtherFocusReason);
        return;
    default:
        CPicEdit::keyPressEvent(event);
    }
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event)
{
    CPicEdit::focusOutEvent(event);
    // The editor's own context menu takes the focus for a moment only.
    if (event->reason() != Qt::PopupFocusReason)
        EndEdit();
}

void CInPlaceEdit::EndEdit()
{
    if (ended_)
        return;
    ended_ = true;
    emit ended(cancelled_ ? QString() : text(), cancelled_);
}
