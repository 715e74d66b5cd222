#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A COBOL-style picture clause as the plain edit field follows it. Repeat
// counts ("x(10)") are expanded; a clause with the digit position 9 makes a
// numeric field: 9 and z are digits, "." the decimal point, "+" or "-" a
// leading or trailing sign.
struct PictureClause
{
    // Longest expanded clause: a repeat count never grows it beyond this.
    static constexpr int kMaxLength = 1024;

    QByteArray picture;
    bool numeric = false;
    int signPosition = 0; // 0 none, 1 leading, 2 trailing
    int decimalPosition = -1;
    int integerDigits = 0;
    int fractionDigits = 0;
    char positiveSign = ' ';
    char negativeSign = '-';
    // The clause's faults, in the order found ("picture missing )", ...).
    QList<QByteArray> errors;

    static PictureClause Parse(const QByteArray& clause);
    // The field's text for a value.
    QString Format(double value) const;
};

// What a key or character in a numeric field comes to.
struct PictureEdit
{
    enum Action { Pass, Refuse, Replace, MoveCaret };
    Action action = Pass;
    QString text; // Replace: the new text
    int caret = 0; // Replace, MoveCaret: the caret afterwards
};

// The field's text after a change, reformatted, and where its caret goes
// (the caret keeps its place relative to the decimal point).
PictureEdit ReformatPicture(const PictureClause& clause, const QString& text, int caret);
// A typed character; selection says whether text is selected.
PictureEdit PictureCharacter(const PictureClause& clause, const QString& text, int caret, bool selection, QChar c);
// Left arrow and Delete; caret is the selection start.
PictureEdit PictureKey(const QString& text, int caret, bool left);
// The number at the start of text (a standard decimal parse).
double LeadingNumber(const QString& text);
// The value a numeric field's text stands for: the number left when every
// "-" is removed, negative when there was one.
double SignedValue(const QString& text);
