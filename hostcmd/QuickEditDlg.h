#pragma once

#include <QByteArray>
#include "TvDialog.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class CREditCtrl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextDocument;

// The text the quick editor hands back: every line followed by LF, control
// characters other than LF and CR turned into blanks.
QByteArray QuickEditResultText(const QStringList& lines);

// One Find Next over a document: from the character after the last match;
// at the end either wraps to the beginning or says why nothing was found.
struct QuickEditSearch
{
    QString what;
    bool matchCase = false;
    bool wholeWord = false;
    bool wrap = false;
};
struct QuickEditFound
{
    int start = -1; // -1: nothing found, message says why
    int end = -1;
    QString message;
};
QuickEditFound QuickEditFindNext(const QTextDocument& document, const QuickEditSearch& search, int lastFound);

// The modeless Find dialog of the quick editor.
class QuickEditFindDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QuickEditFindDlg(QWidget* parent);
    QuickEditSearch search() const;

    QLineEdit* whatEdit;
    QCheckBox* wholeWordCheck;
    QCheckBox* matchCaseCheck;
    QCheckBox* wrapCheck;
    QPushButton* findNextButton;

signals:
    void findNext();
};

// Small modal editor in which the user types or corrects a block of host
// text, with optional line and column limits.
class CQuickEditDlg : public CTvDialog
{
    Q_OBJECT
public:
    enum ControlId { ResourceId = 199, IdOk = 1, IdAbort = 2, IdCaretText = 1182, IdEditor = 1296, IdFind = 1297 };

    explicit CQuickEditDlg(QWidget* parent);

    QByteArray title;
    QByteArray text;
    int maxRows = 0;
    int maxColumns = 0;

    // Builds the editor and lays the dialog out; exec() runs it first.
    void OnInitDialog();
    int exec() override;

    void UpdateCaretPosition();
    void OnFind();
    void OnFindReplace();

    bool noLineLimit() const { return noLineLimit_; }
    CREditCtrl* editor() const { return editor_; }
    QuickEditFindDlg* findDialog() const { return findDialog_; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool initialised_ = false;
    bool noLineLimit_ = false;
    bool selectionCleared_ = false;
    CREditCtrl* editor_ = nullptr;
    QLabel* caretText_ = nullptr;
    int charWidth_ = 0;
    int lineHeight_ = 0;
    QString shownText_;
    QPointer<QuickEditFindDlg> findDialog_;
    int lastFound_ = -1;
};
