/*
 * Runs a small modal editor over a block of Cp1252 text and hands the edited text back through the
 * same field it came in. The caller sets the title, the text and the limits, then exec() builds
 * the controls once and shows the dialog. Ok cuts the text into lines as wrapped at the column
 * limit, checks their number and replaces the field; Abort leaves it as it was. A modeless Find
 * window only holds the search settings: its signal returns to the editor, which searches its own
 * document and remembers where the last match began.
 */
#include "QuickEditDlg.h"

#include "Cp1252.h"
#include "MessageBox.h"
#include "Monitors.h"
#include "REditCtrl.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

constexpr int MaxLineLength = 1024;

// The lines of text as an editor wrapping at columns shows them.
QStringList ShownLines(const QString& text, int columns)
{
    QStringList lines;
    for (const QStringView hard : QStringView(text).split(u'\n')) {
        // The wrapped lengths count from the start of their own hard line, so the offset begins
        // again at 0 for each one.
        int offset = 0;
        for (int length : EditLines::lineLengths(hard.toString(), columns)) {
            lines << hard.mid(offset, length).toString();
            offset += length;
        }
    }
    return lines;
}

} // namespace

// Turns shown lines into host bytes. A line is cut to its first 1024 characters before conversion,
// and an empty list gives empty bytes. For example, "A", tab, "B" comes back as "A B" and an LF.
QByteArray QuickEditResultText(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines) {
        QByteArray bytes = ToCp1252(line.left(MaxLineLength));
        if (!bytes.endsWith('\n'))
            bytes += '\n';
        text += bytes;
    }
    // Runs after the line ends are added, which is why LF has to be spared here; a tab counts as a
    // control character and becomes one blank.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\r')
            c = ' ';
    return text;
}

// Searches from one character past the start of the last match, not past its end, so overlapping
// matches are found: "aa" in "aaa" matches at 0 and then at 1. A lastFound of -1 starts at 0.
QuickEditFound QuickEditFindNext(const QTextDocument& document, const QuickEditSearch& search, int lastFound)
{
    QTextDocument::FindFlags flags;
    if (search.matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (search.wholeWord)
        flags |= QTextDocument::FindWholeWords;
    const auto findFrom = [&](int from) {
        QuickEditFound found;
        const QTextCursor match = document.find(search.what, from, flags);
        if (!match.isNull()) {
            found.start = match.selectionStart();
            found.end = match.selectionEnd();
        }
        return found;
    };
    const int from = lastFound + 1;
    QuickEditFound found = findFrom(from);
    if (found.start >= 0)
        return found;
    // A search that began at 0 has already covered the whole document, so wrapping could add
    // nothing.
    if (from == 0) {
        found.message = QStringLiteral("No matches");
        return found;
    }
    if (!search.wrap) {
        found.message = QStringLiteral("No more matches");
        return found;
    }
    // The second pass covers the whole document again, so a sole match is simply found once more.
    found = findFrom(0);
    if (found.start < 0)
        found.message = QStringLiteral("No matches");
    return found;
}

QuickEditFindDlg::QuickEditFindDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("124"));
    setWindowTitle(QStringLiteral("Find"));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    whatEdit = new QLineEdit(this);
    label->setBuddy(whatEdit);
    wholeWordCheck = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    matchCaseCheck = new QCheckBox(QStringLiteral("Match &case"), this);
    wrapCheck = new QCheckBox(QStringLiteral("Wrap"), this);
    findNextButton = new QPushButton(QStringLiteral("&Find Next"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setEnabled(false);
    grid->addWidget(label, 0, 0);
    grid->addWidget(whatEdit, 0, 1);
    grid->addWidget(findNextButton, 0, 2);
    grid->addWidget(wholeWordCheck, 1, 0, 1, 2);
    grid->addWidget(cancel, 1, 2);
    grid->addWidget(matchCaseCheck, 2, 0, 1, 2);
    grid->addWidget(help, 2, 2);
    grid->addWidget(wrapCheck, 3, 0, 1, 2);
    findNextButton->setDefault(true);
    findNextButton->setEnabled(false);
    // Keeps Find Next disabled while there is nothing to search for; it starts disabled because
    // the field starts empty.
    connect(whatEdit, &QLineEdit::textChanged, this,
            [this](const QString& what) { findNextButton->setEnabled(!what.isEmpty()); });
    connect(findNextButton, &QPushButton::clicked, this, &QuickEditFindDlg::findNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    // Closing destroys the window. The editor dialog holds it through a QPointer, which then turns
    // null, so the next Find builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
}

QuickEditSearch QuickEditFindDlg::search() const
{
    return {whatEdit->text(), matchCaseCheck->isChecked(), wholeWordCheck->isChecked(), wrapCheck->isChecked()};
}

CQuickEditDlg::CQuickEditDlg(QWidget* parent)
    : CTvDialog(ResourceId, parent)
{
}

// Title, text and limits must be set before this runs, since they are read here once. The guard
// lets a caller build the dialog ahead of exec() without creating the controls twice.
void CQuickEditDlg::OnInitDialog()
{
    if (initialised_)
        return;
    initialised_ = true;
    const CMonitor monitor = CMonitor::FromWindow(parentWidget());
    // Without a row limit, maxRows is still needed as the visible height: 5 rows on a monitor
    // lower than 480 pixels, otherwise 20.
    if (maxRows < 1) {
        maxRows = monitor.GetMonitorRect().height() < 480 ? 5 : 20;
        noLineLimit_ = true;
    }

    int editStyle = EditStyle::Visible | EditStyle::TabStop | EditStyle::Multiline | EditStyle::WantReturn;
    if (noLineLimit_)
        editStyle |= EditStyle::VScroll | EditStyle::DisableNoScroll | EditStyle::AutoVScroll;
    editor_ = new CREditCtrl(this);
    editor_->Create(editStyle, QRect(10, 10, 100, 100), this, IdEditor);
    // In the unlimited case maxRows only sizes the window, so 0 is passed in place of the 5 or 20
    // chosen above.
    editor_->SetLimits(noLineLimit_ ? 0 : maxRows, maxColumns);
    editor_->setFont(font());
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    editor_->setPalette(palette);
    // Measured after the font is set, because the editor's size and the caret display both count
    // in these cells.
    const QSize cell = CharCellOf(editor_->font());
    charWidth_ = cell.width();
    lineHeight_ = cell.height();
    editor_->setPlainText(FromCp1252(text));
    editor_->installEventFilter(this);

    const int frame = editor_->frameWidth();
    const int margin = int(editor_->document()->documentMargin());
    // Room for the full number of columns plus frame and document margin on both sides. With 80
    // columns of 8 pixels, frame 1 and margin 4 this is 640 + 10 + 3 = 653.
    int width = maxColumns * charWidth_ + 2 * (frame + margin) + 3;
    if (noLineLimit_)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int height = maxRows * lineHeight_ + 2 * (frame + margin) + 2;
    editor_->setGeometry(10, 10, width, height);

    const QSize size(width + 25, height + 65);
    setFixedSize(size);
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(monitor.GetMonitorRect().center());
    move(placed.topLeft());

    const auto button = [this](const QString& caption, int id, int x, int y) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::number(id));
        b->setGeometry(x, y, 80, 20);
        return b;
    };
    QPushButton* ok = button(QStringLiteral("&Ok"), IdOk, 65, height + 15);
    // Centres Abort in the gap between Ok, which ends at x = 145, and Find, which starts at width
    // - 75. At width 653 the gap runs from 145 to 578 and Abort from 321 to 401.
    QPushButton* abort = button(QStringLiteral("&Abort"), IdAbort, (width - 220) / 2 + 105, height + 15);
    QPushButton* find = button(QStringLiteral("&Find"), IdFind, width - 75, height + 15);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CQuickEditDlg::accept);
    connect(abort, &QPushButton::clicked, this, &CQuickEditDlg::reject);
    connect(find, &QPushButton::clicked, this, &CQuickEditDlg::OnFind);

    caretText_ = new QLabel(QStringLiteral("00,00"), this);
    caretText_->setObjectName(QString::number(IdCaretText));
    caretText_->setGeometry(10, height + 15, 50, 20);
    caretText_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    setWindowTitle(FromCp1252(title));
    // The caret position follows every move of the caret.
    connect(editor_, &QTextEdit::cursorPositionChanged, this, &CQuickEditDlg::UpdateCaretPosition);
    // A new layout (the editor shown at its size, a font change) moves the
    // caret too; counted once the document has settled.
    connect(editor_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &CQuickEditDlg::UpdateCaretPosition, Qt::QueuedConnection);
    editor_->moveCursor(QTextCursor::End);
    // Called directly as well, since with empty text the move to the end changes nothing and sends
    // no signal.
    UpdateCaretPosition();
}

int CQuickEditDlg::exec()
{
    OnInitDialog();
    return CTvDialog::exec();
}

bool CQuickEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Drops the selection at the first focus only. OnFindReplace selects a match and then gives
    // the editor the focus, so clearing at later focus events would wipe out the match just shown.
    if (watched == editor_ && event->type() == QEvent::FocusIn && !selectionCleared_) {
        selectionCleared_ = true;
        QTextCursor c = editor_->textCursor();
        c.clearSelection();
        editor_->setTextCursor(c);
    }
    return QDialog::eventFilter(watched, event);
}

// Adds the shown lines of all earlier blocks to the caret's line within its own block. If a block
// wraps after 80 characters, a caret at position 85 is on its second line (number 1), column 85 -
// 80 = 5.
void CQuickEditDlg::UpdateCaretPosition()
{
    if (!editor_ || charWidth_ < 1)
        return;
    // Line and column in whole cells, from where the layout put the caret:
    // pixels would miscount them with a font whose advance is not a whole
    // number of pixels, and before the editor has its shown size.
    const QTextCursor cursor = editor_->textCursor();
    const QTextBlock block = cursor.block();
    if (!block.isValid() || !block.layout())
        return;
    editor_->document()->documentLayout()->blockBoundingRect(block); // lays out up to the caret
    int line = 0;
    // A block counts as at least one line, even when its layout holds none yet.
    for (QTextBlock b = editor_->document()->begin(); b.isValid() && b != block; b = b.next())
        line += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    int column = cursor.positionInBlock();
    if (const QTextLine caretLine = block.layout()->lineForTextPosition(column); caretLine.isValid()) {
        line += caretLine.lineNumber();
        column -= caretLine.textStart();
    }
    // CaretPositionText is given pixel positions, so the cell counts are multiplied by the same
    // cell size that is passed along with them.
    const QString shown =
        CaretPositionText(0, column * charWidth_, line * lineHeight_, charWidth_, lineHeight_, maxColumns);
    if (shown == shownText_)
        return;
    shownText_ = shown;
    caretText_->setText(shown);
}

// The limit applies to wrapped lines, not typed ones: 25 characters in 10 columns need at least
// three lines and are refused when maxRows is 2. A refusal keeps the dialog open and leaves the
// text field unchanged. On success each wrap becomes a real line end in the result.
void CQuickEditDlg::accept()
{
    const QString plain = editor_->toPlainText();
    const QStringList lines = ShownLines(plain, maxColumns);
    if (!noLineLimit_ && lines.size() > maxRows) {
        MessageBox::show(QStringLiteral("You have exceeded the maximum allowed number of lines.\n"),
                         MessageBox::Ok, MessageBox::Warning, this);
        editor_->setFocus();
        return;
    }
    text = QuickEditResultText(lines);
    QDialog::accept();
}

void CQuickEditDlg::OnFind()
{
    if (findDialog_) {
        findDialog_->raise();
        findDialog_->activateWindow();
        return;
    }
    findDialog_ = new QuickEditFindDlg(this);
    connect(findDialog_, &QuickEditFindDlg::findNext, this, &CQuickEditDlg::OnFindReplace);
    findDialog_->show();
}

// The search starts from lastFound_, not from the caret, so moving the caret does not affect it.
// The value belongs to this dialog and outlives the Find window; a failed search leaves it alone.
void CQuickEditDlg::OnFindReplace()
{
    if (!findDialog_)
        return;
    const QuickEditFound found = QuickEditFindNext(*editor_->document(), findDialog_->search(), lastFound_);
    if (found.start < 0) {
        MessageBox::show(found.message, MessageBox::Ok, MessageBox::Information, this);
        return;
    }
    lastFound_ = found.start;
    QTextCursor c = editor_->textCursor();
    // The anchor goes to the start and the caret to the end, which selects the match and scrolls
    // to its end.
    c.setPosition(found.start);
    c.setPosition(found.end, QTextCursor::KeepAnchor);
    editor_->setTextCursor(c);
    editor_->ensureCursorVisible();
    editor_->setFocus();
}
