#pragma once

#include <QList>
#include <QString>

// The input mask of a masked edit field. One character per position:
//
//   #   a digit 0-9
//   9   a digit or a blank
//   ?   a letter
//   A   a letter or a digit
//   &   any character
//   \   the next mask character is shown as it is
//   any other character is shown as it is (a literal)
//
// Input positions start as the prompt symbol; allowSpaces lets a blank go
// into any input position.
class InputMask
{
public:
    InputMask() = default;
    explicit InputMask(const QString& mask, QChar prompt = u' ', bool allowSpaces = true);

    bool IsEmpty() const { return positions_.isEmpty(); }
    int Length() const { return int(positions_.size()); }
    // The empty field: literals and prompts.
    QString EmptyText() const;
    bool IsInputPosition(int at) const;
    // The first input position at or after at; -1 when none is left.
    int NextInputPosition(int at) const;
    int PreviousInputPosition(int at) const;
    // c may stand at the input position at.
    bool Accepts(int at, QChar c) const;
    // The typed characters of a field's text (prompts as blanks), trimmed
    // at the end: what the field holds.
    QString InputOf(const QString& text) const;
    // Places characters into the mask from its first input position on,
    // skipping those that do not fit.
    QString Fill(const QString& input) const;

private:
    struct Position
    {
        QChar mask;
        bool literal;
    };
    QList<Position> positions_;
    QChar prompt_ = u' ';
    bool allowSpaces_ = true;
};
