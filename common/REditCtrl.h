#pragma once

#include <QSize>
#include <QString>
#include <QTextEdit>

class QLabel;
class QMenu;

// Window style bits the rich edit control honours (the values the host and
// stored maps use).
namespace EditStyle {
constexpr int Multiline = 0x0004;
constexpr int AutoVScroll = 0x0040;
constexpr int AutoHScroll = 0x0080;
constexpr int ReadOnly = 0x0800;
constexpr int WantReturn = 0x1000;
constexpr int DisableNoScroll = 0x2000;
constexpr int TabStop = 0x00010000;
constexpr int VScroll = 0x00200000;
constexpr int Disabled = 0x08000000;
constexpr int Visible = 0x10000000;
} // namespace EditStyle

// The lines an editor shows when it wraps every `columns` characters
// (columns < 1: no wrapping). Every text has at least one line.
namespace EditLines {
QList<int> lineLengths(const QString& text, int columns);
int lineCount(const QString& text, int columns);
// text with [selectionStart, selectionEnd) replaced by insert.
QString replaced(const QString& text, int selectionStart, int selectionEnd, const QString& insert);
} // namespace EditLines

// The line and column limits of the editor, decided on plain values.
// A line limit exists while maxLines is at least 1.
struct EditLimits
{
    int maxLines = 0;
    int maxColumns = 0;

    bool hasLineLimit() const { return maxLines >= 1; }
    // A typed character is refused before it is tried: the lines are full
    // and the last one has its columns.
    bool refusesCharacter(const QString& text) const;
    // The result of an edit is kept only while it stays within the lines.
    bool fits(const QString& resultText) const;
    // Enter is refused once the lines are reached.
    bool refusesEnter(const QString& text) const;
};

// "line,column" of the caret at (caretX, caretY) pixels from the top of the
// first visible line; a caret at the last column shows as the next line's
// first.
QString CaretPositionText(int firstVisibleLine, int caretX, int caretY, int charWidth, int lineHeight,
                          int columnsPerLine);

// Width and height of a character cell of font as an editor lays it out.
QSize CharCellOf(const QFont& font);

// Rich edit control that can limit the lines and the characters per line and
// show the caret's line and column below itself.
class CREditCtrl : public QTextEdit
{
    Q_OBJECT
public:
    // Context-menu commands.
    enum Command { IdUndo = 40109, IdCut, IdCopy, IdPaste, IdDelete, IdSelectAll };

    explicit CREditCtrl(QWidget* parent = nullptr);

    // Creates the control over rect of parent with the window id (its
    // objectName); style holds EditStyle bits.
    bool Create(int style, const QRect& rect, QWidget* parent, int id);
    bool CreateWithPosition(int style, const QRect& rect, QWidget* parent, int id, bool showCaret);
    void SetLimits(int lines, int columns);
    const EditLimits& limits() const { return limits_; }

    void MeasureCharCell();
    void DrawCaretPosition();
    int charWidth() const { return charWidth_; }
    int lineHeight() const { return lineHeight_; }
    // The shown caret position ("line,column"); empty without the box.
    QString caretPositionShown() const;

    // Lines of the text as the control wraps them.
    int lineCount() const;
    // The clipboard holds text and, with a line limit, pasting it keeps the lines.
    bool pasteFits() const;
    // The context menu with its commands enabled as the control's state allows.
    QMenu* createCommandMenu(QWidget* parent);

signals:
    // A key or paste was refused (the control also beeps).
    void refused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void refuse();
    QString textWithSelectionReplacedBy(const QString& insert) const;
    void applyWrapping();
    void placeCaretBox();
    void runCommand(int id);

    EditLimits limits_;
    bool multiline_ = true;
    bool showCaretPosition_ = false;
    int charWidth_ = 1;
    int lineHeight_ = 1;
    QLabel* caretBox_ = nullptr;
};
