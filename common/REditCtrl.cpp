/*
 * A text edit that keeps typed, pasted and dropped text within a number of lines and columns, and
 * can show the caret's line and column in a small label below it. The EditLines functions count
 * lines as wrapping at a fixed column would, EditLimits judges a text with them, and the control
 * asks it before the document changes. A refused change is dropped whole, with a beep and the
 * refused signal. The label is refreshed on painting, keys, mouse presses and menu commands.
 */
#include "REditCtrl.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace EditLines {

// Cuts each paragraph every columns characters; below 1 nothing is cut. With 10 columns, 25
// characters give 10, 10, 5, and 20 give 10, 10 with no empty line after them. An empty text is
// one line of length 0.
QList<int> lineLengths(const QString& text, int columns)
{
    QList<int> lengths;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        qsizetype rest = line.size();
        if (columns < 1 || rest <= columns) {
            lengths.append(int(rest));
            continue;
        }
        while (rest > columns) {
            lengths.append(columns);
            rest -= columns;
        }
        if (rest > 0)
            lengths.append(int(rest));
    }
    return lengths;
}

int lineCount(const QString& text, int columns)
{
    return int(lineLengths(text, columns).size());
}

// The selection ends may come in either order and are clamped to the text: "abcdef" with 4, 1 and
// "X" gives "aXef".
QString replaced(const QString& text, int selectionStart, int selectionEnd, const QString& insert)
{
    const int from = std::clamp(std::min(selectionStart, selectionEnd), 0, int(text.size()));
    const int to = std::clamp(std::max(selectionStart, selectionEnd), 0, int(text.size()));
    return text.left(from) + insert + text.mid(to);
}

} // namespace EditLines

// True when the last permitted line is filled to its last column; caret and selection play no
// part. With 3 lines of 10 columns, 30 characters in one paragraph are refused any addition, 29
// are not.
bool EditLimits::refusesCharacter(const QString& text) const
{
    if (!hasLineLimit() || maxColumns < 1)
        return false;
    const QList<int> lines = EditLines::lineLengths(text, maxColumns);
    return lines.size() >= maxLines && lines.last() >= maxColumns;
}

bool EditLimits::fits(const QString& resultText) const
{
    return !hasLineLimit() || EditLines::lineCount(resultText, maxColumns) <= maxLines;
}

// Wrapped lines count too, so one long paragraph can use up the limit without a single line feed.
bool EditLimits::refusesEnter(const QString& text) const
{
    return hasLineLimit() && EditLines::lineCount(text, maxColumns) >= maxLines;
}

QString CaretPositionText(int firstVisibleLine, int caretX, int caretY, int charWidth, int lineHeight,
                          int columnsPerLine)
{
    int line = firstVisibleLine + caretY / std::max(lineHeight, 1) + 1;
    int column = caretX / std::max(charWidth, 1) + 1;
    // The column that equals columnsPerLine is shown as the start of the next line: with cells 8
    // wide and 10 columns, caretX 72 gives 72 / 8 + 1 = 10, so the first line shows "2,1".
    if (column == columnsPerLine) {
        ++line;
        column = 1;
    }
    return QStringLiteral("%1,%2").arg(line).arg(column);
}

CREditCtrl::CREditCtrl(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    // Breaking at any character puts the line ends where lineLengths counts them; breaking at
    // words would give other line counts.
    setWordWrapMode(QTextOption::WrapAnywhere);
}

bool CREditCtrl::Create(int style, const QRect& rect, QWidget* parent, int id)
{
    setParent(parent);
    setObjectName(QString::number(id));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setGeometry(rect);
    setPlainText(QString());
    multiline_ = style & EditStyle::Multiline;
    // DisableNoScroll is tested before VScroll, so the bar stays visible when both are set; a
    // single-line control has none.
    setVerticalScrollBarPolicy(!multiline_ ? Qt::ScrollBarAlwaysOff
                               : (style & EditStyle::DisableNoScroll) ? Qt::ScrollBarAlwaysOn
                               : (style & EditStyle::VScroll)         ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setReadOnly(style & EditStyle::ReadOnly);
    setEnabled(!(style & EditStyle::Disabled));
    setFocusPolicy((style & EditStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    applyWrapping();
    // The cell is measured first, because placing the label uses its height and drawing divides by
    // both sizes. The label is a child of the parent, not of this control, and a second Create
    // reuses it.
    if (showCaretPosition_) {
        MeasureCharCell();
        if (parent && !caretBox_) {
            caretBox_ = new QLabel(parent);
            caretBox_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            caretBox_->setAlignment(Qt::AlignCenter);
            caretBox_->setObjectName(objectName() + QStringLiteral("-caret"));
        }
        placeCaretBox();
        DrawCaretPosition();
    }
    // setParent hides a widget, so visibility is set explicitly at the end.
    setVisible(style & EditStyle::Visible);
    if (caretBox_)
        caretBox_->setVisible(style & EditStyle::Visible);
    return true;
}

bool CREditCtrl::CreateWithPosition(int style, const QRect& rect, QWidget* parent, int id, bool showCaret)
{
    // Must be set before Create, which makes the label only when it is on.
    showCaretPosition_ = showCaret;
    return Create(style, rect, parent, id);
}

void CREditCtrl::SetLimits(int lines, int columns)
{
    limits_.maxLines = lines;
    limits_.maxColumns = columns;
    // Create applies the wrapping as well, so the limits may be set before or after it.
    applyWrapping();
}

void CREditCtrl::applyWrapping()
{
    if (!multiline_) {
        setLineWrapMode(NoWrap);
    } else if (limits_.maxColumns >= 1) {
        setLineWrapMode(FixedColumnWidth);
        setLineWrapColumnOrWidth(limits_.maxColumns);
    } else {
        // With a line limit but no column limit, only line feeds make lines, so the display must
        // not wrap either.
        setLineWrapMode(limits_.hasLineLimit() ? NoWrap : WidgetWidth);
    }
}

QSize CharCellOf(const QFont& font)
{
    // The cell of "X" on a second line of ten characters.
    QTextDocument probe;
    probe.setDefaultFont(font);
    probe.setDocumentMargin(0);
    probe.setPlainText(QStringLiteral("X\nXXXXXXXXXX"));
    QAbstractTextDocumentLayout* layout = probe.documentLayout();
    const QTextBlock first = probe.begin();
    const QTextBlock second = first.next();
    // The distance between two line tops includes the line spacing. The width is averaged over ten
    // characters before rounding, so 77 pixels give 7.7 and then 8; the minimum of 1 keeps later
    // divisions valid.
    const qreal height = layout->blockBoundingRect(second).top() - layout->blockBoundingRect(first).top();
    const QTextLine line = second.layout()->lineAt(0);
    const qreal width = (line.cursorToX(10) - line.cursorToX(0)) / 10.0;
    return QSize(std::max(1, qRound(width)), std::max(1, qRound(height)));
}

void CREditCtrl::MeasureCharCell()
{
    const QSize cell = CharCellOf(font());
    charWidth_ = cell.width();
    lineHeight_ = cell.height();
}

int CREditCtrl::lineCount() const
{
    // A single-line control does not wrap, so its column limit is left out of the count.
    return EditLines::lineCount(toPlainText(), multiline_ ? limits_.maxColumns : 0);
}

QString CREditCtrl::caretPositionShown() const
{
    return caretBox_ ? caretBox_->text() : QString();
}

void CREditCtrl::DrawCaretPosition()
{
    if (!caretBox_)
        return;
    const QRect caret = cursorRect();
    const int scrolled = verticalScrollBar()->value();
    const int margin = int(document()->documentMargin());
    const int firstVisible = scrolled / lineHeight_;
    const int columns = viewport()->width() / charWidth_;
    caretBox_->setText(CaretPositionText(firstVisible, caret.left() - margin,
                                         caret.top() - margin + scrolled % lineHeight_, charWidth_,
                                         lineHeight_, columns));
}

void CREditCtrl::placeCaretBox()
{
    if (!caretBox_)
        return;
    const QRect g = geometry();
    caretBox_->setGeometry(g.left() + 1, g.bottom() + 3, 42, lineHeight_);
}

void CREditCtrl::refuse()
{
    QApplication::beep();
    emit refused();
}

QString CREditCtrl::textWithSelectionReplacedBy(const QString& insert) const
{
    const QTextCursor c = textCursor();
    return EditLines::replaced(toPlainText(), c.selectionStart(), c.selectionEnd(), insert);
}

bool CREditCtrl::pasteFits() const
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText() || isReadOnly())
        return false;
    QString pasted = data->text();
    // A CR LF pair counts as one line break, as in insertFromMimeData, so that both judge the same
    // text.
    pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return limits_.fits(textWithSelectionReplacedBy(pasted));
}

void CREditCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        if (!multiline_) {
            // An ignored event goes on to the parent, which can then act on Enter.
            event->ignore();
            return;
        }
        if (limits_.refusesEnter(toPlainText())) {
            refuse();
            return;
        }
    } else if (event->matches(QKeySequence::Paste)) {
        if (!pasteFits()) {
            refuse();
            return;
        }
    } else if (!event->text().isEmpty() && (event->text().at(0).isPrint() || event->text().at(0) == u'\t') && !isReadOnly()) {
        // The second test catches insertions before the end. With 2 lines of 5 columns, "abcde"
        // and "f" are not full, but a character typed into the first wraps it and makes three
        // lines.
        if (limits_.refusesCharacter(toPlainText()) || !limits_.fits(textWithSelectionReplacedBy(event->text()))) {
            refuse();
            return;
        }
    }
    // Keys that change nothing by insertion, such as arrows and Backspace, reach this without a
    // limit test.
    QTextEdit::keyPressEvent(event);
    DrawCaretPosition();
}

void CREditCtrl::mousePressEvent(QMouseEvent* event)
{
    QTextEdit::mousePressEvent(event);
    DrawCaretPosition();
}

void CREditCtrl::paintEvent(QPaintEvent* event)
{
    // Scrolling and changes made by code repaint the control without a key or mouse event, so the
    // label is updated here too.
    DrawCaretPosition();
    QTextEdit::paintEvent(event);
}

void CREditCtrl::moveEvent(QMoveEvent* event)
{
    QTextEdit::moveEvent(event);
    // The label is a sibling and does not move with the control by itself.
    placeCaretBox();
}

void CREditCtrl::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    placeCaretBox();
}

bool CREditCtrl::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void CREditCtrl::insertFromMimeData(const QMimeData* source)
{
    // Pasted and dropped text arrives as plain text, within the limits.
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Dropped text never passes keyPressEvent, so the limits are tested here as well. insertText
    // replaces the selection, just as the tested text assumes.
    if (!limits_.fits(textWithSelectionReplacedBy(text))) {
        refuse();
        return;
    }
    textCursor().insertText(text);
    ensureCursorVisible();
}

// The enabled states are those of the moment the menu is built, so it is built anew for each
// opening.
QMenu* CREditCtrl::createCommandMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const bool selection = textCursor().hasSelection();
    const auto add = [&](const QString& caption, int id, bool enabled) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::number(id));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
    };
    add(QStringLiteral("Undo"), IdUndo, document()->isUndoAvailable() && !isReadOnly());
    menu->addSeparator();
    add(QStringLiteral("Cut"), IdCut, selection && !isReadOnly());
    add(QStringLiteral("Copy"), IdCopy, selection);
    add(QStringLiteral("Paste"), IdPaste, pasteFits());
    add(QStringLiteral("Delete"), IdDelete, selection && !isReadOnly());
    menu->addSeparator();
    add(QStringLiteral("Select All"), IdSelectAll, !document()->isEmpty());
    return menu;
}

void CREditCtrl::runCommand(int id)
{
    switch (id) {
    case IdUndo: undo(); break;
    case IdCut: cut(); break;
    case IdCopy: copy(); break;
    case IdPaste: paste(); break;
    case IdDelete: textCursor().removeSelectedText(); break;
    case IdSelectAll: selectAll(); break;
    default: break;
    }
    DrawCaretPosition();
}

void CREditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createCommandMenu(this);
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
