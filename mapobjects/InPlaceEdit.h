#pragma once

#include "PicEdit.h"

class CGridListCtrl;

// The editor a grid list places over one cell. It is a picture-clause field
// (CPicEdit): free text, text limited by a clause, or a formatted number.
// Enter ends the edit, Escape cancels it; the edit ends when the editor
// loses the focus, and ended tells the owner once.
class CInPlaceEdit : public CPicEdit
{
    Q_OBJECT
public:
    // The control ID the map gives the cell editor.
    static constexpr int kControlId = 103;

    CInPlaceEdit(CGridListCtrl* grid, int item, int subItem, int rowValue, const QByteArray& initialText);
    ~CInPlaceEdit() override;

    // Parses the clause (faults are shown, prefixed with objectId) and
    // applies it to the cell's text: a numeric clause shows it as a
    // formatted number, a text clause limits its length.
    bool SetPicture(const QByteArray& clause);
    // The cell's text as the editor shows it: a numeric clause reads it as a
    // number (a "-" anywhere makes it negative), a text one cuts it to the
    // limit by truncationMode.
    void SetText(const QString& text);
    // Takes the focus, fits the editor to its text and selects it all.
    void Start();
    // Grows to its text, at most to the grid's edges.
    void AutoSize();
    // Ends the edit as losing the focus does; ended is sent once.
    void EndEdit();

    int item() const { return item_; }
    int subItem() const { return subItem_; }
    int rowValue() const { return rowValue_; }
    QString initialText() const { return initialText_; }
    bool cancelled() const { return cancelled_; }
    // For a text longer than the limit: 0 keeps the leftmost characters,
    // 1 the rightmost.
    int truncationMode = 0;

signals:
    // The edit is over: the text, or none when it was cancelled.
    void ended(const QString& text, bool cancelled);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CGridListCtrl* grid_;
    int item_;
    int subItem_;
    int rowValue_;
    QString initialText_;
    bool cancelled_ = false;
    bool ended_ = false;
};
