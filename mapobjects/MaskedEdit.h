#pragma once

#include <QLineEdit>

#include "InputMask.h"

// The masked edit field of a map: typing fills the input positions of its
// mask (InputMask) and skips the literals; with auto-tab the focus moves
// on once the last position is filled.
class CMaskedEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CMaskedEdit(QWidget* parent = nullptr);

    void SetInputMask(const QString& mask);
    void SetPromptSymbol(QChar prompt);
    void SetAutoTab(int on) { autoTab_ = on; }
    void SetAllowSpaces(int on);
    // Moves the caret to the next input position; TRUE when it moved.
    bool NextMaskPosition();
    const InputMask& mask() const { return mask_; }
    QString maskText() const { return maskText_; }

signals:
    // The last input position was filled with auto-tab on.
    void autoTabbed();
    void refused();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();

    InputMask mask_;
    QString maskText_;
    QChar prompt_ = u'_';
    int autoTab_ = 0;
    bool allowSpaces_ = true;
};
